/*
 * Reads JSON texts that carry passwords, phrases and PINs into a FlowData or a single string. A
 * text is parsed to an object, then the helpers check that each required member is there and of
 * the right kind. Once the members are read, the strings of the parsed tree are wiped; the copies
 * in a FlowData last until its destructor wipes them.
 */
#include "modules/onboarding/flow_data.h"

#include <string>

#include "core/error.h"
#include "core/json/text_parser.h"
#include "core/wipe.h"

namespace modules::onboarding {

namespace {

using core::json::JsonNode;

JsonNode parseObject(std::string_view text) {
  std::optional<JsonNode> parsed = core::json::parseJsonText(text);
  // Text that does not parse and valid JSON of another kind, such as [1], end in the same error,
  // which quotes nothing of the input.
  if (!parsed || !parsed->is_object()) throw core::ValueError("the data is not a JSON object");
  return std::move(*parsed);
}

const JsonNode& requireMember(const JsonNode& object, std::string_view member) {
  const auto found = object.find(std::string(member));
  if (found == object.end())
    throw core::ValueError("missing member \"" + std::string(member) + "\"");
  // The reference points into the given object and is good only while that object lives unchanged.
  return *found;
}

std::string requireText(const JsonNode& object, std::string_view member) {
  const JsonNode& value = requireMember(object, member);
  if (!value.is_string())
    throw core::ValueError("member \"" + std::string(member) + "\" is not a string");
  return value.get<std::string>();
}

bool requireBool(const JsonNode& object, std::string_view member) {
  const JsonNode& value = requireMember(object, member);
  if (!value.is_boolean())
    throw core::ValueError("member \"" + std::string(member) + "\" is not a boolean");
  return value.get<bool>();
}

void wipeStrings(JsonNode& node) noexcept {
  if (node.is_string()) {
    // get_ref reaches the string stored in the node; a plain get would return a copy, and the wipe
    // would miss the original.
    core::wipeText(node.get_ref<std::string&>());
  } else if (node.is_structured()) {
    for (auto& child : node) wipeStrings(child);
  }
}

}  // namespace

FlowData::~FlowData() {
  core::wipeText(password);
  core::wipeText(seedphrase);
  core::wipeText(quenletPin);
  if (quenletPayload) wipeStrings(*quenletPayload);
}

void readFlowData(std::string_view text, FlowData& out) {
  JsonNode root = parseObject(text);
  // The members are written to out in this order, so when one is missing or of the wrong kind, out
  // keeps those read before it.
  out.password = requireText(root, "password");
  out.seedphrase = requireText(root, "seedphrase");
  out.quenletPin = requireText(root, "quenletPin");
  out.keyUid = requireText(root, "keyUid");
  out.enableBiometrics = requireBool(root, "enableBiometrics");
  out.backupImportFileUrl = requireText(root, "backupImportFileUrl");
  out.thirdpartyServicesEnabled = requireBool(root, "thirdpartyServicesEnabled");
  out.selectedProfileKeyUid = optionalText(root, "selectedProfileKeyUid");
  const auto payload = root.find("quenletPayload");
  // A payload of another kind is ignored rather than refused. Moving it out of root keeps its
  // strings from the wipe below.
  if (payload != root.end() && payload->is_object()) out.quenletPayload = std::move(*payload);
  wipeStrings(root);
}

std::string readLoginSecret(std::string_view text, std::string_view member) {
  JsonNode root = parseObject(text);
  // This is a separate copy, so wiping the tree leaves it intact for the caller, who owns it.
  std::string secret = requireText(root, member);
  wipeStrings(root);
  return secret;
}

std::string optionalText(const JsonNode& object, std::string_view member) {
  const auto found = object.find(std::string(member));
  // An absent member and an empty string look the same to the caller, but a member that is present
  // as null raises the error below.
  if (found == object.end()) return {};
  if (!found->is_string())
    throw core::ValueError("member \"" + std::string(member) + "\" is not a string");
  return found->get<std::string>();
}

}  // namespace modules::onboarding
