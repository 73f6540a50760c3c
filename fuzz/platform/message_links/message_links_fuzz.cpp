// Any message text: no crash, no hang, and every link found is a piece of the text that starts
// with its scheme, holds no blank, angle bracket or double quote, no closing bracket it did not
// open, ends in no punctuation, and is found again, alone, in itself.
#include <cstring>
#include <string>

#include "fuzz/support/fuzz_check.h"
#include "messaging/text_links.h"

namespace {

bool startsWithScheme(std::string_view link) {
  auto lower = [](std::string_view text) {
    std::string out(text);
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
  };
  return lower(link.substr(0, 7)) == "http://" || lower(link.substr(0, 8)) == "https://";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  for (const auto& link : standin::linksOf(text)) {
    fuzz::check(text.find(link) != std::string_view::npos, "a link is a piece of the text");
    fuzz::check(startsWithScheme(link), "a link starts with its scheme");
    for (char c : link)
      fuzz::check(c != ' ' && c != '\t' && c != '\n' && c != '<' && c != '>' && c != '"',
                  "a link holds no blank, angle bracket or double quote");
    fuzz::check(std::strchr(".,;:!?'*", link.back()) == nullptr, "no trailing punctuation");
    long round = 0;
    long square = 0;
    for (char c : link) {
      round += c == '(' ? 1 : c == ')' ? -1 : 0;
      square += c == '[' ? 1 : c == ']' ? -1 : 0;
      fuzz::check(round >= 0 && square >= 0, "no closing bracket the link did not open");
    }
    const auto again = standin::linksOf(link);
    fuzz::check(again.size() == 1 && again[0] == link, "a link is found again in itself");
  }
  return 0;
}
