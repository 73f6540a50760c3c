#include "communities/community_channel_checks.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "communities/community_store.h"
#include "methods.h"
#include "store.h"
#include "wallet/token_balances.h"
#include "wallet/wallet_accounts.h"

namespace standin {
namespace {

using messenger::Session;
using messenger::withStore;
using namespace communities;

constexpr int kView = 3;
constexpr int kViewAndPost = 4;
constexpr int kCommunityChat = 6;

// The permissions of a kind that name the channel; none means the channel is open.
Json checkOf(const Json& community, std::string_view channelId, int type, const Json& addresses) {
  Json permissions = Json::object();
  bool any = false;
  bool satisfied = false;
  const auto stored = community.find("tokenPermissions");
  if (stored != community.end() && stored->is_object()) {
    for (const auto& [id, permission] : stored->items()) {
      if (permission.value("type", 0) != type) continue;
      bool names = false;
      for (const auto& chat : listOf(permission, "chat_ids"))
        names = names ||
                (chat.is_string() &&
                 (chat.get<std::string>() == channelId ||
                  chat.get<std::string>() == fullChatId(stringMember(community, "id"), channelId)));
      if (!names) continue;
      any = true;
      const bool met = permissionMet(permission, addresses);
      satisfied = satisfied || met;
      Json criteria = Json::array();
      for (std::size_t i = 0; i < listOf(permission, "token_criteria").size(); ++i)
        criteria.push_back(met);
      permissions[id] = Json{{"criteria", criteria}};
    }
  }
  return Json{{"satisfied", !any || satisfied}, {"permissions", permissions}};
}

Json channelCheck(const Json& community, std::string_view channelId, const Json& addresses) {
  return Json{{"viewOnlyPermissions", checkOf(community, channelId, kView, addresses)},
              {"viewAndPostPermissions", checkOf(community, channelId, kViewAndPost, addresses)}};
}

// The channel id of a chat id: without the community id in front.
std::string channelIdOf(std::string_view communityId, std::string_view chatId) {
  return chatId.starts_with(communityId) ? std::string(chatId.substr(communityId.size()))
                                         : std::string(chatId);
}

Json walletAddresses() {
  Json addresses = Json::array();
  // The wallet is a copy: held here, so the loop does not walk a destroyed temporary.
  const Json wallet = loggedInWallet();
  for (const auto& keypair : keypairsOf(wallet))
    for (const auto& account : listOf(keypair, "accounts"))
      addresses.push_back(stringMember(account, "address"));
  return addresses;
}

// Whether a permission of the kind names the channel.
bool names(const Json& community, const Json& permission, std::string_view channelId) {
  for (const auto& chat : listOf(permission, "chat_ids"))
    if (chat.is_string() &&
        (chat.get<std::string>() == channelId ||
         chat.get<std::string>() == fullChatId(stringMember(community, "id"), channelId)))
      return true;
  return false;
}

// The view (3) and view-and-post (4) permissions naming the channel.
std::vector<const Json*> gatesOf(const Json& community, std::string_view channelId) {
  std::vector<const Json*> gates;
  const auto stored = community.find("tokenPermissions");
  if (stored == community.end() || !stored->is_object()) return gates;
  for (const auto& [id, permission] : stored->items()) {
    const int type = permission.value("type", 0);
    if ((type == kView || type == kViewAndPost) && names(community, permission, channelId))
      gates.push_back(&permission);
  }
  return gates;
}

// Whether the addresses meet one of the gates (of the kind, or of either for 0).
bool meets(const std::vector<const Json*>& gates, const Json& addresses, int kind) {
  return std::any_of(gates.begin(), gates.end(), [&](const Json* gate) {
    return (kind == 0 || gate->value("type", 0) == kind) && permissionMet(*gate, addresses);
  });
}

// The member's role for a channel's member list: the first of Owner, Admin, ManageUsers,
// ModerateContent, TokenMaster its roles hold.
int channelRole(const Json& member) {
  const Json roles = listOf(member, "roles");
  for (int role : {1, 4, 2, 3, 5})
    if (std::find(roles.begin(), roles.end(), Json(role)) != roles.end()) return role;
  return 0;
}

Json revealedAddresses(const Json& store, std::string_view communityId, std::string_view key) {
  Json addresses = Json::array();
  for (const auto& entry : listOf(store, "revealedAccounts"))
    if (stringMember(entry, "communityId") == communityId &&
        stringMember(entry, "publicKey") == key)
      for (const auto& account : listOf(entry, "revealedAccounts"))
        addresses.push_back(stringMember(account, "address"));
  return addresses;
}

std::string ownKey() {
  return stringMember(storedSettings(loggedInKeyUid()), "public-key");
}

}  // namespace

Json communityForClient(const Json& store, const Json& community) {
  Json out = community;
  const auto chats = out.find("chats");
  if (chats == out.end() || !chats->is_object()) return out;
  const std::string communityId = stringMember(community, "id");
  const bool managed = managedByProfile(community);
  std::optional<Json> addresses;
  std::optional<std::string> own;
  for (auto& [channelId, channel] : chats->items()) {
    const auto gates = gatesOf(community, channelId);
    if (gates.empty() || !channel.is_object()) continue;
    if (!addresses) {
      addresses = walletAddresses();
      own = ownKey();
    }
    const bool viewOnly = std::none_of(gates.begin(), gates.end(), [](const Json* gate) {
      return gate->value("type", 0) == kViewAndPost;
    });
    const bool canView = managed || meets(gates, *addresses, 0);
    channel["tokenGated"] = true;
    channel["canView"] = canView;
    channel["canPost"] = managed || (!viewOnly && meets(gates, *addresses, kViewAndPost));
    Json members = Json::object();
    const auto communityMembers = community.find("members");
    if (communityMembers != community.end() && communityMembers->is_object())
      for (const auto& [key, member] : communityMembers->items()) {
        const int role = channelRole(member);
        const bool privileged = role == 1 || role == 4 || role == 5;
        const bool admitted =
            key == *own ? canView : meets(gates, revealedAddresses(store, communityId, key), 0);
        if (privileged || admitted) members[key] = Json{{"joined", true}, {"role", role}};
      }
    channel["members"] = std::move(members);
  }
  return out;
}

Json communityChannelChats(const Json& store, const Json& storedChats) {
  Json out = Json::array();
  // The stored chats by id, each id's records in stored order: a channel takes every record
  // of its id, as a walk over all of them would, without the walk per channel.
  std::unordered_map<std::string, std::vector<const Json*>> storedById;
  if (storedChats.is_array())
    for (const auto& stored : storedChats)
      storedById[stringMember(stored, "id")].push_back(&stored);
  for (const auto& community : listOf(store, "communities")) {
    const bool owned =
        community.value("memberRole", 0) == kRoleOwner || community.value("isControlNode", false);
    if (!community.value("joined", false) && !owned) continue;
    const std::string communityId = stringMember(community, "id");
    const Json shown = communityForClient(store, community);
    const auto chats = shown.find("chats");
    if (chats == shown.end() || !chats->is_object()) continue;
    for (const auto& [channelId, channel] : chats->items()) {
      if (!channel.is_object()) continue;
      Json chat = channel;
      chat["id"] = fullChatId(communityId, channelId);
      chat["chatType"] = kCommunityChat;
      chat["communityId"] = communityId;
      chat["active"] = true;
      if (const auto found = storedById.find(stringMember(chat, "id")); found != storedById.end())
        for (const Json* stored : found->second) chat.update(*stored);
      out.push_back(std::move(chat));
    }
  }
  return out;
}

Json channelPermissionsCheck(std::string_view communityId, std::string_view chatId) {
  const Json addresses = walletAddresses();
  return withStore([&](Session& session) {
    Json* found = findCommunity(session.communities(), communityId);
    if (found == nullptr) return channelCheck(Json::object(), "", addresses);
    return channelCheck(*found, channelIdOf(communityId, chatId), addresses);
  });
}

Json allChannelsPermissionsCheck(std::string_view communityId, const Json& addresses) {
  return withStore([&](Session& session) {
    Json channels = Json::object();
    Json* found = findCommunity(session.communities(), communityId);
    if (found == nullptr) return Json{{"channels", channels}};
    const auto chats = found->find("chats");
    if (chats != found->end() && chats->is_object())
      for (const auto& [channelId, chat] : chats->items())
        channels[fullChatId(communityId, channelId)] = channelCheck(*found, channelId, addresses);
    return Json{{"channels", channels}};
  });
}

}  // namespace standin
