#include "communities/community_channel_checks.h"

#include <algorithm>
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

// Whether the permission names the channel (by its id or its full chat id).
bool names(const Json& community, const Json& permission, std::string_view channelId) {
  for (const auto& chat : listOf(permission, "chat_ids"))
    if (chat.is_string() &&
        (chat.get<std::string>() == channelId ||
         chat.get<std::string>() == fullChatId(stringMember(community, "id"), channelId)))
      return true;
  return false;
}

// The permissions of a kind that name the channel; none means the channel is open.
Json checkOf(const Json& community, std::string_view channelId, int type, const Json& addresses) {
  Json permissions = Json::object();
  bool any = false;
  bool satisfied = false;
  const auto stored = community.find("tokenPermissions");
  if (stored != community.end() && stored->is_object()) {
    for (const auto& [id, permission] : stored->items()) {
      if (permission.value("type", 0) != type) continue;
      if (!names(community, permission, channelId)) continue;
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
  if (!member.is_object()) return 0;
  const auto roles = member.find("roles");
  if (roles == member.end() || !roles->is_array()) return 0;
  for (int role : {1, 4, 2, 3, 5})
    if (std::find(roles->begin(), roles->end(), Json(role)) != roles->end()) return role;
  return 0;
}

std::string ownKey() {
  return stringMember(storedSettings(loggedInKeyUid()), "public-key");
}

// The gating of one community's channels for one answer. What it needs is found once, at the
// first gated channel: the profile's wallet addresses and key, the members with their roles and
// the addresses each revealed to the community (one walk over the revealed accounts), and
// whether a member's addresses meet a permission is weighed once per permission. So the gated
// channels cost their members, not their square.
class Gating {
 public:
  Gating(const Json& store, const Json& community)
      : store_(store), community_(community), managed_(managedByProfile(community)) {}

  // A channel that a view or view-and-post permission names: "tokenGated", "canView",
  // "canPost" and the "members" who may view it. Other channels keep what they hold.
  void apply(std::string_view channelId, Json& channel) {
    const auto gates = gatesOf(community_, channelId);
    if (gates.empty() || !channel.is_object()) return;
    prepare();
    const bool viewOnly = std::none_of(gates.begin(), gates.end(), [](const Json* gate) {
      return gate->value("type", 0) == kViewAndPost;
    });
    const bool canView = managed_ || meets(gates, addresses_, 0);
    channel["tokenGated"] = true;
    channel["canView"] = canView;
    channel["canPost"] = managed_ || (!viewOnly && meets(gates, addresses_, kViewAndPost));
    Json members = Json::object();
    // The community's member keys are distinct: appended without a look for the same key, which
    // an ordered object makes along all of its members.
    auto& entries = static_cast<Json::object_t::Container&>(members.get_ref<Json::object_t&>());
    entries.reserve(members_.size());
    for (std::size_t i = 0; i < members_.size(); ++i) {
      const Member& member = members_[i];
      const bool privileged = member.role == 1 || member.role == 4 || member.role == 5;
      const bool admitted = *member.key == own_ ? canView : admits(gates, i);
      if (privileged || admitted) entries.emplace_back(*member.key, entryOf(member.role));
    }
    channel["members"] = std::move(members);
  }

 private:
  struct Member {
    const std::string* key = nullptr;
    int role = 0;
    const Json* revealed = nullptr;
  };

  void prepare() {
    if (prepared_) return;
    prepared_ = true;
    addresses_ = walletAddresses();
    own_ = ownKey();
    const std::string communityId = stringMember(community_, "id");
    std::unordered_map<std::string, Json> revealed;
    const auto entries = store_.find("revealedAccounts");
    if (entries != store_.end() && entries->is_array())
      for (const auto& entry : *entries) {
        if (!entry.is_object() || stringMember(entry, "communityId") != communityId) continue;
        Json& addresses = revealed[stringMember(entry, "publicKey")];
        if (!addresses.is_array()) addresses = Json::array();
        const auto accounts = entry.find("revealedAccounts");
        if (accounts == entry.end() || !accounts->is_array()) continue;
        for (const auto& account : *accounts)
          if (account.is_object()) addresses.push_back(stringMember(account, "address"));
      }
    revealed_ = std::move(revealed);
    const auto members = community_.find("members");
    if (members == community_.end() || !members->is_object()) return;
    for (const auto& [key, member] : members->get_ref<const Json::object_t&>()) {
      const auto found = revealed_.find(key);
      members_.push_back(
          {&key, channelRole(member), found == revealed_.end() ? &kNone : &found->second});
    }
  }

  // A channel member's entry, {"joined": true, "role": role}, made once per role.
  const Json& entryOf(int role) {
    auto& entry = entries_[role];
    if (entry.is_null()) entry = Json{{"joined", true}, {"role", role}};
    return entry;
  }

  // Whether the member's revealed addresses meet one of the gates.
  bool admits(const std::vector<const Json*>& gates, std::size_t member) {
    return std::any_of(gates.begin(), gates.end(), [&](const Json* gate) {
      auto& known = met_[gate];
      if (known.empty()) known.assign(members_.size(), -1);
      if (known[member] < 0) known[member] = permissionMet(*gate, *members_[member].revealed);
      return known[member] == 1;
    });
  }

  static inline const Json kNone = Json::array();
  const Json& store_;
  const Json& community_;
  const bool managed_;
  bool prepared_ = false;
  Json addresses_;
  std::string own_;
  std::unordered_map<std::string, Json> revealed_;
  std::vector<Member> members_;
  std::unordered_map<const Json*, std::vector<signed char>> met_;
  std::unordered_map<int, Json> entries_;
};

// A channel as the active chats list it: chat type 6, the full chat id, the community's id,
// active; the records the store keeps of the chat add what they hold.
Json channelChat(const std::string& communityId, std::string_view channelId, Json chat,
                 const std::vector<const Json*>& stored) {
  chat["id"] = fullChatId(communityId, channelId);
  chat["chatType"] = kCommunityChat;
  chat["communityId"] = communityId;
  chat["active"] = true;
  for (const Json* record : stored) chat.update(*record);
  return chat;
}

}  // namespace

Json communityForClient(const Json& store, const Json& community) {
  Json out = community;
  const auto chats = out.find("chats");
  if (chats == out.end() || !chats->is_object()) return out;
  Gating gating(store, community);
  for (auto& [channelId, channel] : chats->items()) gating.apply(channelId, channel);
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
  const auto communities = store.find("communities");
  if (communities == store.end() || !communities->is_array()) return out;
  for (const auto& community : *communities) {
    if (!community.is_object() || !joinedOrOwned(community)) continue;
    const std::string communityId = stringMember(community, "id");
    const auto chats = community.find("chats");
    if (chats == community.end() || !chats->is_object()) continue;
    Gating gating(store, community);
    for (const auto& [channelId, stored] : chats->items()) {
      if (!stored.is_object()) continue;
      Json channel = stored;
      gating.apply(channelId, channel);
      const auto found = storedById.find(fullChatId(communityId, channelId));
      out.push_back(
          channelChat(communityId, channelId, std::move(channel),
                      found == storedById.end() ? std::vector<const Json*>{} : found->second));
    }
  }
  return out;
}

Json chatForClient(const Json& store, const Json& chat) {
  if (!chat.is_object() || chat.value("chatType", 0) != kCommunityChat) return chat;
  std::string channelId;
  const Json* community = channelCommunityOf(store, stringMember(chat, "id"), &channelId);
  if (community == nullptr) return chat;
  Json channel = community->at("chats").at(channelId);
  Gating(store, *community).apply(channelId, channel);
  return channelChat(stringMember(*community, "id"), channelId, std::move(channel), {&chat});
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
