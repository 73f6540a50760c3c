#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// Unicode upper case of a UTF-8 text (bytes that are not UTF-8 stay as they are).
std::string toUpperUtf8(std::string_view text);

// The first `count` characters (code points) of a UTF-8 text, the whole text when it is
// shorter; a byte that is not UTF-8 counts as one character.
std::string_view firstCodePoints(std::string_view text, std::size_t count);

}  // namespace core
