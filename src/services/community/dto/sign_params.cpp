/*
 * Copies signing requests out of a JSON node by hand, a single one or an array of them.
 */
#include "services/community/dto/sign_params.h"

namespace services::community {

namespace {

std::string textMember(const core::json::JsonNode& node, const char* key) {
  const auto it = node.find(key);
  return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

SignParams toSignParams(const core::json::JsonNode& node) {
  if (!node.is_object()) return {};
  return {textMember(node, "data"), textMember(node, "account")};
}

std::vector<SignParams> toSignParamsList(const core::json::JsonNode& node) {
  std::vector<SignParams> list;
  if (!node.is_array()) return list;
  // An element that is no object still adds an empty record, so list positions match array
  // positions: [1, {...}] gives two.
  for (const auto& element : node) list.push_back(toSignParams(element));
  return list;
}

}  // namespace services::community
