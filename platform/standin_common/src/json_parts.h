#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "text.h"

// A long JSON array text (a store file of records) parsed in parts on several threads, with the
// very value and verdict of one parse of the whole text; the records of one cut short.
namespace standin {

// The texts of the elements of a JSON array text, in order, as the top-level commas part them;
// nothing when the text is no array this scan can part (another kind, or text that is no JSON:
// the caller then parses it whole). An element's text is not checked: its parse is.
std::optional<std::vector<std::string_view>> arrayElementTexts(std::string_view text);

// The complete elements of a JSON array text cut short, as a write that ended part way leaves it:
// an array (perhaps empty) when the text is the start of an array and ends inside it, be it
// inside its last element or after it; nothing for any other text (one that parses whole, one
// whose parse fails before its end).
std::optional<Json> elementsBeforeCut(std::string_view text);

// Json::parse(text, nullptr, false): an array's elements in up to `parts` runs, all but the first
// on threads of their own; any other text, or one an element of which does not parse alone, in
// one parse of the whole.
Json parseInParts(std::string_view text, std::size_t parts);

}  // namespace standin
