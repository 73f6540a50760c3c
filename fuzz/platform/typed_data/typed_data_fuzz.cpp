// Any text as typed data: no crash, no failure but the refusal of what EIP-712 refuses, a hash
// of "0x" and 64 hexadecimal digits, the same again; what the legacy form hashes (it refuses
// arrays besides) version 4 hashes alike.
#include <string>

#include "accounts/typed_data.h"
#include "fuzz/support/fuzz_check.h"
#include "text.h"

namespace {

using standin::typed_data::Form;

// The hash, or empty when refused.
std::string hashOrRefusal(std::string_view text, Form form) {
  try {
    const std::string hash = standin::typed_data::hashTypedData(text, form);
    fuzz::check(hash.size() == 66 && hash.starts_with("0x"), "a 32-byte hash");
    return hash;
  } catch (const standin::Failure& failure) {
    fuzz::check(std::string_view(failure.what()).starts_with("invalid typed data: "),
                "a refusal says why");
    return {};
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  const std::string v4 = hashOrRefusal(text, Form::V4);
  const std::string legacy = hashOrRefusal(text, Form::Legacy);
  fuzz::check(hashOrRefusal(text, Form::V4) == v4, "the same hash again");
  if (!legacy.empty()) fuzz::check(legacy == v4, "the legacy form hashes as version 4");
  return 0;
}
