#pragma once

#include <string>
#include <string_view>

namespace core {

// Unicode upper case of a UTF-8 text (bytes that are not UTF-8 stay as they are).
std::string toUpperUtf8(std::string_view text);

}  // namespace core
