// Share links of the product as the backend makes and reads them, and the fetch of one community
// by id: "c#<community id>" or "c/<data>#<community id>", "cc/<channel uuid>#<community id>" or
// "cc/<data>#<community id>" (the data naming the channel's uuid) and "u/<data>#<key>" (or
// "u#<key>") under the share-link base give the stored community's, channel's or user's data;
// any other text is "not a mirvok shared url". Links are made for stored communities and
// channels only. The fetch answers a stored community the profile has not joined, and null for
// the others.
#include <string>
#include <string_view>

#include "communities/community_admin.h"
#include "communities/community_channel_checks.h"
#include "communities/join_store.h"
#include "communities/share_link_text.h"
#include "messaging/messenger_store.h"
#include "methods.h"
#include "worker.h"

namespace standin {
namespace {

using messenger::Session;
using messenger::withStore;

const Json* storedCommunity(const Json& store, std::string_view id) {
  auto list = store.find("communities");
  if (list == store.end() || !list->is_array()) return nullptr;
  for (const auto& community : *list)
    if (stringMember(community, "id") == id) return &community;
  return nullptr;
}

// A channel of the community by its uuid: "chats" is keyed by uuid, or a list with "id"s.
const Json* storedChannel(const Json& community, std::string_view uuid) {
  auto chats = community.find("chats");
  if (chats == community.end()) return nullptr;
  if (chats->is_object()) {
    auto found = chats->find(std::string(uuid));
    return found != chats->end() && found->is_object() ? &*found : nullptr;
  }
  if (chats->is_array())
    for (const auto& chat : *chats)
      if (stringMember(chat, "id") == uuid) return &chat;
  return nullptr;
}

Json communityPart(const Json* community, std::string_view id) {
  Json part = {{"displayName", ""},           {"description", ""},
               {"membersCount", 0},           {"color", ""},
               {"tagIndices", Json::array()}, {"communityId", std::string(id)}};
  if (community == nullptr) return part;
  part["displayName"] = stringMember(*community, "name");
  part["description"] = stringMember(*community, "description");
  auto members = community->find("members");
  if (members != community->end() && (members->is_object() || members->is_array()))
    part["membersCount"] = members->size();
  part["color"] = stringMember(*community, "color");
  return part;
}

Json channelPart(const Json* channel, std::string_view uuid) {
  Json part = {{"emoji", ""},
               {"displayName", ""},
               {"description", ""},
               {"color", ""},
               {"channelUuid", std::string(uuid)}};
  if (channel == nullptr) return part;
  part["emoji"] = stringMember(*channel, "emoji");
  part["displayName"] = stringMember(*channel, "name");
  part["description"] = stringMember(*channel, "description");
  part["color"] = stringMember(*channel, "color");
  return part;
}

// The data of a channel link names the uuid; any other text is the uuid itself.
std::string channelUuidOf(std::string_view segment) {
  if (const auto bytes = fromBase64Url(segment)) {
    const Json data = Json::parse(*bytes, nullptr, false);
    if (data.is_object()) {
      const std::string uuid = stringMember(data, "channelUuid");
      if (!uuid.empty()) return uuid;
    }
  }
  return std::string(segment);
}

// A link to a stored community, or to one of its channels when a chat id is the second param.
Json shareLink(const Json& params, bool channelLink, bool withData) {
  const std::string id = textParam(params, 0);
  const std::string chatId = channelLink ? textParam(params, 1) : std::string();
  return withStore([&](Session& session) -> Json {
    const Json* community = storedCommunity(session.peekCommunities(), id);
    if (community == nullptr) throw RpcFailure(-32000, "community not found");
    const std::string base(kShareLinkBase);
    if (!channelLink) {
      if (!withData) return base + "c#" + id;
      const Json data = {{"displayName", stringMember(*community, "name")},
                         {"description", stringMember(*community, "description")},
                         {"color", stringMember(*community, "color")}};
      return base + "c/" + base64Url(data.dump()) + "#" + id;
    }
    const std::string uuid = communities::channelKey(id, chatId);
    const Json* channel = storedChannel(*community, uuid);
    if (channel == nullptr) throw RpcFailure(-32000, "channel not found");
    if (!withData) return base + "cc/" + uuid + "#" + id;
    const Json data = {{"channelUuid", uuid},
                       {"displayName", stringMember(*channel, "name")},
                       {"emoji", stringMember(*channel, "emoji")},
                       {"color", stringMember(*channel, "color")}};
    return base + "cc/" + base64Url(data.dump()) + "#" + id;
  });
}

Json parseSharedUrl(const Json& params) {
  const std::string url = textParam(params, 0);
  const auto fail = [] { return RpcFailure(-32000, "not a mirvok shared url"); };
  if (!std::string_view(url).starts_with(kShareLinkBase)) throw fail();
  const std::string_view rest = std::string_view(url).substr(kShareLinkBase.size());
  const auto hash = rest.find('#');
  if (hash == std::string_view::npos || hash + 1 == rest.size()) throw fail();
  const std::string_view path = rest.substr(0, hash);
  const std::string fragment(rest.substr(hash + 1));
  return withStore([&](Session& session) -> Json {
    const Json& store = session.peekCommunities();
    if (path == "c" || path.starts_with("c/"))
      return {{"community", communityPart(storedCommunity(store, fragment), fragment)}};
    if (path.starts_with("cc/") && path.size() > 3) {
      const std::string uuid = channelUuidOf(path.substr(3));
      const Json* community = storedCommunity(store, fragment);
      return {
          {"community", communityPart(community, fragment)},
          {"channel", channelPart(community ? storedChannel(*community, uuid) : nullptr, uuid)}};
    }
    if (path == "u" || path.starts_with("u/")) {
      std::string name;
      if (const Json* contact = session.findContact(fragment))
        name = stringMember(*contact, "displayName");
      return {{"contact", {{"displayName", name}, {"description", ""}, {"publicKey", fragment}}}};
    }
    throw fail();
  });
}

Json fetchCommunity(const Json& params) {
  const Json& request = param(params, 0);
  if (!request.is_object() || !request.value("communityKey", Json()).is_string())
    throw RpcFailure(-32602, "invalid params: {\"communityKey\"} expected");
  const std::string id = request["communityKey"].get<std::string>();
  return withStore([&](Session& session) -> Json {
    const Json& store = session.peekCommunities();
    const Json* community = storedCommunity(store, id);
    if (community == nullptr || community->value("joined", false)) return Json();
    // A directory entry known only by id: its description is found too.
    const Json shown = communityForClient(store, *community);
    if (communities::knownOnlyById(store, id))
      worker().emitSignal(Json{{"type", "community.found"}, {"event", shown}}.dump());
    return shown;
  });
}

}  // namespace

void addShareLinkMethods(MethodTable& table) {
  table["sharedurls_parseSharedURL"] = parseSharedUrl;
  table["sharedurls_shareCommunityURLWithChatKey"] = [](const Json& params) {
    return shareLink(params, false, false);
  };
  table["sharedurls_shareCommunityURLWithData"] = [](const Json& params) {
    return shareLink(params, false, true);
  };
  table["sharedurls_shareCommunityChannelURLWithChatKey"] = [](const Json& params) {
    return shareLink(params, true, false);
  };
  table["sharedurls_shareCommunityChannelURLWithData"] = [](const Json& params) {
    return shareLink(params, true, true);
  };
  table["tevuext_fetchCommunity"] = fetchCommunity;
}

}  // namespace standin
