#pragma once

#include <cstddef>
#include <string_view>

namespace core::json {

// How many elements an array holds, counted over its text without reading it: the separators
// at its own level, strings and nested values stepped over. `rest` starts after the array's
// opening bracket. Counting stops at `cap`. A text that ends before the array closes counts 0.
// Only a hint for the room a list takes: the text is not checked, the reading does that.
std::size_t countArrayElements(std::string_view rest, std::size_t cap);

}  // namespace core::json
