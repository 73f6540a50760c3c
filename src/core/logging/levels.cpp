/*
 * Maps log levels to their names and three-letter labels, and text back to levels. Both tables are
 * indexed by the numeric value of the level, so their order must follow the LogLevel enum. Parsing
 * scans the name table with a loose identifier comparison, and the throwing variant builds on the
 * optional one.
 */
#include "core/logging/levels.h"

#include <array>
#include <string>

#include "core/error.h"

namespace core::logging {
namespace {

constexpr std::array<std::string_view, 8> kNames = {"NONE",   "TRACE", "DEBUG", "INFO",
                                                    "NOTICE", "WARN",  "ERROR", "FATAL"};
constexpr std::array<std::string_view, 8> kLabels = {"TRC", "TRC", "DBG", "INF",
                                                     "NTC", "WRN", "ERR", "FAT"};

// Folds ASCII letters only, so the result doesn't depend on the locale.
char folded(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Identifier comparison: first character exact, then case and underscores ignored.
bool sameIdentifier(std::string_view a, std::string_view b) {
  // Guards the index 0 reads below; an empty text matches only another empty one, hence no level.
  if (a.empty() || b.empty()) return a.empty() && b.empty();
  if (a[0] != b[0]) return false;
  size_t i = 1;
  size_t j = 1;
  // Two cursors advance separately because underscores may sit at different places: "DE_BUG" and
  // "DEBUG_" both match "DEBUG".
  while (true) {
    while (i < a.size() && a[i] == '_') ++i;
    while (j < b.size() && b[j] == '_') ++j;
    // Both must run out together, otherwise "WARNING" would match "WARN".
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    if (folded(a[i]) != folded(b[j])) return false;
    ++i;
    ++j;
  }
}

}  // namespace

std::string_view logLevelName(LogLevel level) {
  const auto i = static_cast<size_t>(level);
  // A value beyond the table, possible through a cast, gives an empty name rather than a read past
  // the end.
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::optional<LogLevel> parseLogLevel(std::string_view text) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (sameIdentifier(text, kNames[i])) return static_cast<LogLevel>(i);
  }
  return std::nullopt;
}

LogLevel logLevelFromText(std::string_view text) {
  if (const auto level = parseLogLevel(text)) return *level;
  throw core::ValueError("Invalid enum value: " + std::string(text));
}

std::string_view levelLabel(LogLevel level) {
  const auto i = static_cast<size_t>(level);
  return i < kLabels.size() ? kLabels[i] : kLabels[0];
}

}  // namespace core::logging
