// Any text QML hands to a route request (`extraParamsJson`, the slippage) or as a formatted
// address: no crash, no hang, no leak; a pack id always leaves as "0x" and hexadecimal digits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/fuzz_check.h"
#include "modules/main/wallet_section/send/route_request.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace send = modules::main::wallet_section::send;
  const std::string_view text = fuzz::asText(data, size);
  for (const auto& [key, value] : send::extraParamsTable(text)) {
    if (key != "packID") continue;
    fuzz::check(value.starts_with("0x") && value.size() > 2, "a pack id is 0x and digits");
    fuzz::check(value.find_first_not_of("0123456789abcdef", 2) == std::string::npos,
                "a pack id is lower-case hexadecimal");
  }
  (void)send::slippagePercentage(backend::SendType::Swap, text);
  std::size_t length = 0;
  const auto parts = send::colonSplit(text);
  for (const auto& part : parts) length += part.size();
  fuzz::check(length + parts.size() - 1 == text.size(), "the parts and separators are the text");
  return 0;
}
