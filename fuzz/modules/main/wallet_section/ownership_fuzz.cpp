// Any text as the addresses whose ownership the profile is asked to prove: a JSON array gives
// one address per element (empty for an element that is no text) and no failure; any other
// JSON, or text that is no JSON, gives none and says why. No exception, crash or hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/json/text_parser.h"
#include "fuzz/support/fuzz_check.h"
#include "modules/main/wallet_section/ownership.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    fuzz::quietLogs();
    return true;
  }();
  (void)quiet;
  const std::string_view text = fuzz::asText(data, size);

  std::string failure;
  const auto addresses = modules::main::wallet_section::ownershipAddresses(text, failure);
  const auto parsed = core::json::parseJsonText(text);
  const bool isArray = parsed && parsed->is_array();
  fuzz::check(addresses.has_value() == isArray, "an address list exactly for a JSON array");
  if (!addresses) {
    fuzz::check(!failure.empty(), "a refused text says why");
    return 0;
  }
  fuzz::check(addresses->size() == parsed->size(), "one address per element");
  for (std::size_t i = 0; i < addresses->size(); ++i) {
    const auto& element = (*parsed)[i];
    fuzz::check(element.is_string() ? (*addresses)[i] == element.get<std::string>()
                                    : (*addresses)[i].empty(),
                "an element's text, or empty for one that is no text");
  }
  return 0;
}
