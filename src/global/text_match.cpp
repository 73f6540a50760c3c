#include "global/text_match.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace global {

std::string lowerCased(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t at = 0;
  while (at < length) {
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
  return out;
}

bool containsIgnoringCase(std::string_view text, std::string_view term) {
  if (term.empty()) return true;
  return lowerCased(text).find(lowerCased(term)) != std::string::npos;
}

}  // namespace global
