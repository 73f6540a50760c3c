#include "global/text_match.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace global {

namespace {

void appendLowerCased(std::string_view text, std::string& out) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t at = 0;
  while (at < length) {
    // ASCII maps to ASCII, only A to Z changing: most names need no case table.
    if (bytes[at] < 0x80) {
      const char c = static_cast<char>(bytes[at++]);
      out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
      continue;
    }
    const std::int32_t start = at;
    UChar32 c = 0;
    U8_NEXT(bytes, at, length, c);
    if (c < 0) {
      // Not UTF-8 here: the bytes stay as they are.
      out.append(
          text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start)));
      continue;
    }
    std::uint8_t encoded[U8_MAX_LENGTH];
    std::int32_t size = 0;
    UBool failed = false;
    U8_APPEND(encoded, size, U8_MAX_LENGTH, u_tolower(c), failed);
    // A lower-case code point always fits four bytes.
    (void)failed;
    out.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(size));
  }
}

}  // namespace

std::string lowerCased(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendLowerCased(text, out);
  return out;
}

bool TermMatcher::foundIn(std::string_view text) {
  if (term_.empty()) return true;
  text_.clear();
  appendLowerCased(text, text_);
  return text_.find(term_) != std::string::npos;
}

bool containsIgnoringCase(std::string_view text, std::string_view term) {
  return TermMatcher(term).foundIn(text);
}

}  // namespace global
