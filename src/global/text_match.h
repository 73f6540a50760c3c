#pragma once

// Text matching that ignores letter case the way Unicode maps it, code point by code point, so
// "ÄRGER" finds "ärger" as readily as "ABC" finds "abc". Text that is not valid UTF-8 keeps its
// bytes where they fail.

#include <string>
#include <string_view>

namespace global {

// Every code point lower-cased by its simple Unicode case mapping.
std::string lowerCased(std::string_view text);
// Whether the lower-cased text contains the lower-cased term; an empty term is in every text.
bool containsIgnoringCase(std::string_view text, std::string_view term);

}  // namespace global
