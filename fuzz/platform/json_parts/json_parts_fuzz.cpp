// Any text parsed in parts gives what one parse of the whole gives: the same refusal, or the
// same value written the same (members in order, numbers of the same kind), however many parts.
// An array text cut short anywhere inside gives its elements before the cut, in order: every one
// whose comma came before the cut, and all of them when only the closing bracket is missing.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_check.h"
#include "json_parts.h"

namespace {

// The lengths at which a text of `size` bytes is cut: all of them for a short text, else a
// spread of them and every one near the end.
std::vector<std::size_t> cutLengths(std::size_t from, std::size_t to) {
  std::vector<std::size_t> lengths;
  if (to <= from) return lengths;
  const std::size_t step = to - from > 512 ? (to - from) / 64 : 1;
  for (std::size_t n = from; n < to; n += step) lengths.push_back(n);
  for (std::size_t n = to > from + 16 ? to - 16 : from; n < to; ++n) lengths.push_back(n);
  return lengths;
}

void checkCuts(std::string_view text, const standin::Json& whole) {
  // A NUL byte ends a parse (whatever follows it), so the array need not end the text.
  if (text.find('\0') != std::string_view::npos) return;
  const std::size_t open = text.find_first_not_of(" \t\r\n");
  if (open == std::string_view::npos || text[open] != '[' || !whole.is_array()) return;
  const std::size_t close = text.find_last_of(']');
  // Where each element after the first begins: its comma is the byte before.
  std::vector<std::size_t> commas;
  if (const auto texts = standin::arrayElementTexts(text))
    for (std::size_t i = 1; i < texts->size(); ++i)
      commas.push_back(static_cast<std::size_t>((*texts)[i].data() - text.data()) - 1);
  for (const std::size_t n : cutLengths(open + 1, close)) {
    const std::string_view cut = text.substr(0, n);
    const auto elements = standin::elementsBeforeCut(cut);
    fuzz::check(elements.has_value(), "an array cut inside gives its complete elements");
    fuzz::check(elements->size() <= whole.size(), "no more elements than the array has");
    for (std::size_t i = 0; i < elements->size(); ++i)
      fuzz::check((*elements)[i] == whole[i], "the elements before the cut, in order");
    const auto before = static_cast<std::size_t>(
        std::count_if(commas.begin(), commas.end(), [&](std::size_t at) { return at < n; }));
    fuzz::check(commas.empty() || elements->size() >= before,
                "every element whose comma came before the cut");
  }
  // A number may have gone on: "[1" may have been "[12]".
  if (!std::isdigit(static_cast<unsigned char>(text[close - 1]))) {
    const auto elements = standin::elementsBeforeCut(text.substr(0, close));
    fuzz::check(elements && elements->size() == whole.size(),
                "all elements when only the closing bracket is missing");
  }
}

}  // namespace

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
  // A text that parses is no cut one; what a cut one gives is an array.
  if (const auto elements = standin::elementsBeforeCut(text))
    fuzz::check(whole.is_discarded() && elements->is_array(), "only a cut array gives elements");
  if (!whole.is_discarded()) checkCuts(text, whole);
  return 0;
}
