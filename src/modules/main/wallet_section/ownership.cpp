/*
 * Turns a JSON array into a list of equal length, with the failure text coming from the parser for
 * broken JSON and from here for any other valid JSON.
 */
#include "modules/main/wallet_section/ownership.h"

#include "core/json/text_parser.h"

namespace modules::main::wallet_section {

std::optional<std::vector<std::string>> ownershipAddresses(std::string_view json,
                                                           std::string& failure) {
  const auto parsed = core::json::parseJsonText(json, &failure);
  if (!parsed) return std::nullopt;
  if (!parsed->is_array()) {
    failure = "not a JSON array";
    return std::nullopt;
  }
  std::vector<std::string> addresses;
  addresses.reserve(parsed->size());
  // Positions are kept: ["a", 5] gives "a" and "".
  for (const auto& element : *parsed)
    addresses.push_back(element.is_string() ? element.get<std::string>() : std::string());
  return addresses;
}

}  // namespace modules::main::wallet_section
