#include "core/json/enum_text_match.h"

namespace core::json {

std::string normalizedEnumText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (i > 0) {
      if (c == '_') continue;
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    out.push_back(c);
  }
  return out;
}

bool sameEnumText(std::string_view a, std::string_view b) {
  return normalizedEnumText(a) == normalizedEnumText(b);
}

}  // namespace core::json
