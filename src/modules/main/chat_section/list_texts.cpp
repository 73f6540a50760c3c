/*
 * Turns two textual list forms into vectors of strings: JSON is parsed as a whole, while
 * comma-joined text is cut piece by piece from the left.
 */
#include "modules/main/chat_section/list_texts.h"

#include "core/json/reading.h"
#include "core/json/text_parser.h"
#include "core/logging/log.h"

namespace modules::main::chat_section {

std::vector<std::string> jsonTextList(std::string_view json) {
  std::string failure;
  const auto parsed = core::json::parseJsonText(json, &failure);
  if (!parsed) {
    LOG_WARN(core::logging::topics::chatSectionModule, "a list of texts expected", "msg", failure);
    return {};
  }
  return core::json::textListIfArray(*parsed);
}

std::vector<std::string> splitAtCommas(std::string_view text) {
  std::vector<std::string> pieces;
  while (true) {
    const auto comma = text.find(',');
    // After the last comma, find gives npos and substr takes the whole rest: "a,,b" gives "a", ""
    // and "b".
    pieces.emplace_back(text.substr(0, comma));
    if (comma == std::string_view::npos) return pieces;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace modules::main::chat_section
