#pragma once

// ASCII letter case for the stand-in's names, addresses and searches; other bytes stay as they
// are, whatever the C locale.

#include <string>
#include <string_view>

namespace standin {

char lowerAscii(char c);
std::string lower(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace standin
