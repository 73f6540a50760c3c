#include "backend/text_patterns.h"

namespace backend {
namespace {

// Byte-wise matching: text that is not UTF-8 is simply not matched, never mis-decoded.
re2::RE2::Options byteOptions() {
  re2::RE2::Options options;
  options.set_encoding(re2::RE2::Options::EncodingLatin1);
  options.set_log_errors(false);
  return options;
}

}  // namespace

const re2::RE2& makeHexRegex() {
  static const re2::RE2 pattern("0x[0-9a-fA-F]+", byteOptions());
  return pattern;
}

const re2::RE2& makeBase64DataUrlRegex() {
  static const re2::RE2 pattern("(?i:data):[^,]*;(?i:base)64,[A-Za-z0-9+/=]+", byteOptions());
  return pattern;
}

bool isHexFormat(std::string_view text) {
  // The pattern above, checked by hand: a login tests a thousand chat keys with it, and the
  // regular expression's set-up for each match cost more than the match.
  if (text.size() < 3 || text[0] != '0' || text[1] != 'x') return false;
  for (const char c : text.substr(2)) {
    const bool digit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!digit) return false;
  }
  return true;
}

bool isBase64DataUrl(std::string_view text) {
  return re2::RE2::FullMatch(re2::StringPiece(text.data(), text.size()), makeBase64DataUrlRegex());
}

bool isUncompressedChatKey(std::string_view text) {
  return text.size() == 132 && isHexFormat(text);
}

}  // namespace backend
