// A read one byte past a heap block on purpose, for the sanitize build's test that expects
// AddressSanitizer to report it and end the program.

#include <cstdio>
#include <memory>

int main() {
  constexpr int kSize = 16;
  const auto block = std::make_unique<char[]>(kSize);
  const volatile char* bytes = block.get();
  std::printf("%d\n", bytes[kSize]);
  return 0;
}
