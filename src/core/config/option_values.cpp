#include "core/config/option_values.h"

#include <limits>

#include "core/error.h"

namespace core::config {

namespace {

char lowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

void skipUnderscores(std::string_view text, std::size_t& i) {
  while (i < text.size() && text[i] == '_') {
    ++i;
  }
}

}  // namespace

bool parseBoolValue(std::string_view text) {
  if (text.empty()) {
    return true;
  }
  std::string normal;
  for (char c : text) {
    if (c != '_') {
      normal += lowerAscii(c);
    }
  }
  for (std::string_view yes : {"true", "yes", "y", "on", "1"}) {
    if (normal == yes) {
      return true;
    }
  }
  for (std::string_view no : {"false", "no", "n", "off", "0"}) {
    if (normal == no) {
      return false;
    }
  }
  throw ValueError("'" + std::string(text) +
                   "' is not a valid boolean value. Supported values are on/off, yes/no, "
                   "true/false or 1/0");
}

std::int64_t parseIntValue(std::string_view text) {
  const auto invalid = [&] { return ValueError("invalid integer: " + std::string(text)); };
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i >= text.size() || !isDigit(text[i])) {
    throw invalid();
  }
  // Accumulated as a negative number so that the lowest value fits.
  constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
  std::int64_t value = 0;
  bool outOfRange = false;
  while (i < text.size() && isDigit(text[i])) {
    const int digit = text[i] - '0';
    if (value < (lowest + digit) / 10) {
      outOfRange = true;
    } else {
      value = value * 10 - digit;
    }
    ++i;
    skipUnderscores(text, i);
  }
  if (i != text.size()) {
    throw invalid();
  }
  if (outOfRange || (!negative && value == lowest)) {
    throw ValueError("Parsed integer outside of valid range");
  }
  return negative ? value : -value;
}

std::string envVarName(std::string_view optionName) {
  std::string name = "MIRVOK_RUNTIME_";
  for (char c : optionName) {
    if (c == '-' || c == ' ') {
      name += '_';
    } else if (c >= 'a' && c <= 'z') {
      name += static_cast<char>(c - 'a' + 'A');
    } else {
      name += c;
    }
  }
  return name;
}

std::vector<std::string> noCompletions(std::string_view) {
  return {};
}

bool equalsIgnoringStyle(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (true) {
    skipUnderscores(a, i);
    skipUnderscores(b, j);
    if (i == a.size() || j == b.size()) {
      return i == a.size() && j == b.size();
    }
    if (lowerAscii(a[i]) != lowerAscii(b[j])) {
      return false;
    }
    ++i;
    ++j;
  }
}

bool startsWithIgnoringStyle(std::string_view text, std::string_view prefix) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (true) {
    skipUnderscores(text, i);
    skipUnderscores(prefix, j);
    if (j == prefix.size()) {
      return true;
    }
    if (i == text.size() || lowerAscii(text[i]) != lowerAscii(prefix[j])) {
      return false;
    }
    ++i;
    ++j;
  }
}

}  // namespace core::config
