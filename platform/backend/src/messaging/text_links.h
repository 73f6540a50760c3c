#pragma once

#include <string>
#include <string_view>
#include <vector>

// The web links of a message text, found as a reader would see them: an "http://" or
// "https://" (any letter case) that starts a word or follows punctuation, a bracket or a quote,
// running to the next blank (Unicode blanks included), angle bracket or double quote, without
// its trailing punctuation and without a closing bracket it did not open; a link whose host is
// empty or has no name ("http://.", "http://##") is none.
namespace standin {

std::vector<std::string> linksOf(std::string_view text);

}  // namespace standin
