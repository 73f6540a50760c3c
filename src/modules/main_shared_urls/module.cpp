/*
 * Turns one part of a parsed share link into compact JSON text. Each method has the controller
 * parse the whole link again, takes the community, channel or contact from the result and copies
 * its members into a new object. The unsupportedLink flag is not looked at, so the same members
 * are written for a link of another kind.
 */
#include "modules/main_shared_urls/module.h"

#include "core/json/json_node.h"
#include "services/shared_urls/service.h"

namespace modules::main_shared_urls {

using core::json::JsonNode;

// The objects are built member by member so that their order is fixed, whatever the reply's.
std::string Module::parseCommunitySharedUrl(std::string_view url) {
  const auto community = controller_.parseSharedUrl(url).community;
  JsonNode out = JsonNode::object();
  out["displayName"] = community.displayName;
  out["description"] = community.description;
  out["membersCount"] = community.membersCount;
  out["color"] = community.color;
  out["communityId"] = community.communityId;
  return out.dump();
}

std::string Module::parseCommunityChannelSharedUrl(std::string_view url) {
  // The community part of the same parse is left out of this text.
  const auto channel = controller_.parseSharedUrl(url).channel;
  JsonNode out = JsonNode::object();
  out["displayName"] = channel.displayName;
  out["description"] = channel.description;
  out["emoji"] = channel.emoji;
  out["color"] = channel.color;
  out["uuid"] = channel.uuid;
  return out.dump();
}

std::string Module::parseContactSharedUrl(std::string_view url) {
  const auto contact = controller_.parseSharedUrl(url).contact;
  JsonNode out = JsonNode::object();
  out["displayName"] = contact.displayName;
  out["description"] = contact.description;
  out["publicKey"] = contact.publicKey;
  return out.dump();
}

}  // namespace modules::main_shared_urls
