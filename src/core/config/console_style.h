#pragma once

#include <ostream>
#include <string_view>

namespace core::config {

// Console colours as ANSI sequences; every styled piece is followed by a reset.
enum class Style { Yellow, BrightYellow, Bright, Cyan, Blue, BrightBlue };

inline std::string_view styleSequence(Style style) {
  switch (style) {
    case Style::Yellow:
      return "\x1b[33m";
    case Style::BrightYellow:
      return "\x1b[1;33m";
    case Style::Bright:
      return "\x1b[1m";
    case Style::Cyan:
      return "\x1b[36m";
    case Style::Blue:
      return "\x1b[34m";
    case Style::BrightBlue:
      return "\x1b[1;34m";
  }
  return "";
}

inline constexpr std::string_view kResetSequence = "\x1b[0m";

inline void setStyle(std::ostream& out, bool colors, Style style) {
  if (colors) {
    out << styleSequence(style);
  }
}

inline void resetStyle(std::ostream& out, bool colors) {
  if (colors) {
    out << kResetSequence;
  }
}

inline void writeStyled(std::ostream& out, bool colors, Style style, std::string_view text) {
  setStyle(out, colors, style);
  out << text;
  resetStyle(out, colors);
}

}  // namespace core::config
