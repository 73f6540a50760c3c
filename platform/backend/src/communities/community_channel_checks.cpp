#include "communities/community_channel_checks.h"

#include <string>

#include "communities/community_store.h"
#include "wallet/token_balances.h"
#include "wallet/wallet_accounts.h"

namespace standin {
namespace {

using messenger::Session;
using messenger::withStore;
using namespace communities;

constexpr int kView = 3;
constexpr int kViewAndPost = 4;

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

}  // namespace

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
