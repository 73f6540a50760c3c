#include "core/json/element_count.h"

#include <algorithm>
#include <cstring>

namespace core::json {

namespace {

// After the string whose opening quote was just passed: the closing quote is one not preceded
// by an odd run of backslashes. nullptr when the text ends first.
const char* afterString(const char* at, const char* end) {
  for (;;) {
    const auto* quote =
        static_cast<const char*>(std::memchr(at, '"', static_cast<std::size_t>(end - at)));
    if (quote == nullptr) return nullptr;
    std::size_t slashes = 0;
    for (const char* p = quote; p > at && p[-1] == '\\'; --p) ++slashes;
    at = quote + 1;
    if (slashes % 2 == 0) return at;
  }
}

}  // namespace

std::size_t countArrayElements(std::string_view rest, std::size_t cap) {
  const char* at = rest.data();
  const char* const end = at + rest.size();
  std::size_t separators = 0;
  std::size_t depth = 0;
  bool any = false;
  while (at < end) {
    const char c = *at++;
    switch (c) {
      case ' ':
      case '\t':
      case '\n':
      case '\r':
        continue;
      case '"':
        at = afterString(at, end);
        if (at == nullptr) return 0;
        break;
      case '[':
      case '{':
        ++depth;
        break;
      case ']':
      case '}':
        if (depth == 0) return any ? std::min(separators + 1, cap) : 0;
        --depth;
        break;
      case ',':
        if (depth == 0 && ++separators >= cap) return cap;
        break;
      default:
        break;
    }
    any = true;
  }
  return 0;
}

}  // namespace core::json
