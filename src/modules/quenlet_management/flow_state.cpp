/*
 * Converts between JSON texts and the values the card flows work with. Two readers take account
 * lists and metadata paths in; one writer gives the card's wallet list out for the view.
 */
#include "modules/quenlet_management/flow_state.h"

#include "core/json/json_node.h"
#include "core/json/text_parser.h"
#include "core/json/writer.h"

namespace modules::quenlet_management {

using core::json::JsonNode;

std::vector<AccountData> readAccountsJson(std::string_view json) {
  return core::json::records::decodeAccountDataList(json);
}

std::string parseMetadataAccountPaths(std::string_view json, std::vector<std::string>& paths) {
  std::string failure;
  const auto value = core::json::parseJsonText(json, &failure);
  // Only text that does not parse is an error, and `paths` then keeps what it held. Valid JSON of
  // another shape, such as {}, passes as success.
  if (!value) return "failed to parse quenlet metadata accounts json: " + failure;
  if (!value->is_array()) return {};
  for (const auto& element : *value) {
    if (!element.is_object()) continue;
    const auto path = element.find("path");
    // For [{"path":"m/1"},{"path":5},7] only "m/1" is appended.
    if (path != element.end() && path->is_string()) paths.push_back(path->get<std::string>());
  }
  return {};
}

std::string walletAccountsJson(const services::quenlet_v2::QuenletMetadata& metadata) {
  // Made an array from the start, so a card without wallets gives [].
  JsonNode list = JsonNode::array();
  for (const auto& wallet : metadata.walletAccounts) {
    JsonNode entry = JsonNode::object();
    entry["path"] = wallet.path;
    entry["address"] = wallet.address;
    entry["publicKey"] = wallet.publicKey;
    list.push_back(std::move(entry));
  }
  return core::json::compactText(list);
}

}  // namespace modules::quenlet_management
