// Any text parsed in parts gives what one parse of the whole gives: the same refusal, or the
// same value written the same (members in order, numbers of the same kind), however many parts.
#include <string>

#include "fuzz/support/fuzz_check.h"
#include "json_parts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  const standin::Json whole = standin::Json::parse(text.begin(), text.end(), nullptr, false);
  for (std::size_t parts : {1u, 2u, 3u, 8u}) {
    const standin::Json inParts = standin::parseInParts(text, parts);
    fuzz::check(inParts.is_discarded() == whole.is_discarded(), "the same verdict");
    if (!whole.is_discarded())
      fuzz::check(inParts.dump() == whole.dump(), "the same value, written the same");
  }
  // The parted elements, when any, are the whole array's.
  if (const auto texts = standin::arrayElementTexts(text); texts && !whole.is_discarded())
    fuzz::check(whole.is_array() && whole.size() == texts->size(), "an element per part");
  return 0;
}
