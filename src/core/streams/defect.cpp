/*
 * Ends the program on a failed assertion after flushing its text to stderr, and turns overflow in
 * signed addition into a thrown OverflowDefect.
 */
#include "core/streams/defect.h"

#include <cstdio>
#include <cstdlib>

namespace core::streams {

void assertionFailed(std::string_view text) noexcept {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  std::abort();
}

long long checkedAdd(long long a, long long b) {
  long long sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) throw OverflowDefect("over- or underflow");
  return sum;
}

}  // namespace core::streams
