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

// One term matched against many texts, as `containsIgnoringCase` matches: the term is
// lower-cased once, and each text into a buffer kept from one text to the next, so that a walk
// over thousands of names makes no string per name.
class TermMatcher {
 public:
  explicit TermMatcher(std::string_view term) : term_(lowerCased(term)) {}
  bool foundIn(std::string_view text);

 private:
  std::string term_;
  std::string text_;
};

}  // namespace global
