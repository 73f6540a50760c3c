/*
 * Upper-cases or shortens UTF-8 text one code point at a time. Both public functions walk the text
 * with the decoder, which moves the index itself: past a whole sequence, or by one byte when the
 * bytes do not form one. Upper-casing encodes each result anew, so the output can differ in length
 * from the input.
 */
#include "core/utf8_case.h"

#include <locale.h>
#include <wctype.h>

namespace core {
namespace {

// Decodes one UTF-8 sequence at `i`; invalid bytes come back as themselves
// with `valid` false.
char32_t decodeUtf8(std::string_view text, std::size_t& i, bool& valid) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
  // continuation byte such as 0x80 gives 0.
  std::size_t length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
  // Checked before the loop reads on, so a sequence cut off by the end of the text is not read
  // past it.
  valid = length != 0 && i + length <= text.size();
  for (std::size_t k = 1; valid && k < length; ++k) valid = (byte(i + k) & 0xC0) == 0x80;
  if (!valid) {
    ++i;
    return lead;
  }
  // For 0xC3 0xA9 the mask is 0x1F, which leaves 3; then (3 << 6) | 0x29 gives 0xE9.
  char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
  i += length;
  return cp;
}

void encodeUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

locale_t utf8Locale() {
  // Created once and kept; null if creation fails, and then only ASCII letters change case.
  static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return locale;
}

}  // namespace

std::string_view firstCodePoints(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t taken = 0; taken < count && end < text.size(); ++taken) {
    bool valid = false;
    decodeUtf8(text, end, valid);
  }
  return text.substr(0, end);
}

std::string toUpperUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const locale_t locale = utf8Locale();
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    bool valid = false;
    const char32_t cp = decodeUtf8(text, i, valid);
    if (!valid) {
      // Copied raw, because encoding a lone 0xFF would turn it into two bytes.
      out += text[start];
      continue;
    }
    char32_t upper = cp;
    if (cp >= 'a' && cp <= 'z') {
      upper = cp - 'a' + 'A';
    } else if (cp >= 0x80 && locale != static_cast<locale_t>(0)) {
      upper = static_cast<char32_t>(::towupper_l(static_cast<wint_t>(cp), locale));
    }
    encodeUtf8(upper, out);
  }
  return out;
}

}  // namespace core
