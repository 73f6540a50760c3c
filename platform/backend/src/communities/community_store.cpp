/*
 * Finds and shapes the community records kept in one JSON store. Lookups walk a list from its
 * start and return the first match; pointers and references they return lead into the caller's
 * store, so they hold only until that list changes. Only listIn writes to the store.
 * channelCommunityOf undoes the joining done by fullChatId, testing each stored community id as a
 * prefix of the chat id.
 */
#include "communities/community_store.h"

#include "crypto.h"
#include "methods.h"

namespace standin::communities {

Json& listIn(Json& store, const char* key) {
  Json& list = store[key];
  if (!list.is_array()) list = Json::array();
  return list;
}

Json listOf(const Json& store, const char* key) {
  auto it = store.find(key);
  return it != store.end() && it->is_array() ? *it : Json::array();
}

// Lookups add nothing to the store: a member added to a JSON object moves the object's other
// members, so a reference a caller holds into the store would dangle.
Json* findCommunity(Json& store, std::string_view id) {
  auto list = store.find("communities");
  if (list == store.end() || !list->is_array()) return nullptr;
  for (auto& entry : *list)
    if (stringMember(entry, "id") == id) return &entry;
  return nullptr;
}

Json& community(Json& store, std::string_view id) {
  Json* found = findCommunity(store, id);
  if (found == nullptr) throw RpcFailure(-32000, "community not found");
  return *found;
}

std::string communityIdFor(std::string_view name) {
  // The id depends on the name alone, so changing the fixed prefix text would give every name a
  // new id and stored ids would no longer match.
  return "0x02" + sha256Hex("mirvok-standin-community\n" + std::string(name));
}

Json settingsOf(const Json& store, std::string_view id) {
  auto list = store.find("settings");
  if (list != store.end() && list->is_array())
    for (const auto& settings : *list)
      if (stringMember(settings, "communityId") == id) return settings;
  // These defaults are built for the caller and are not written to the store.
  return Json{{"communityId", std::string(id)}, {"historyArchiveSupportEnabled", false}};
}

bool managedByProfile(const Json& community) {
  const int role = community.value("memberRole", 0);
  return role == kRoleOwner || role == kRoleAdmin;
}

bool joinedOrOwned(const Json& community) {
  return community.value("joined", false) || community.value("memberRole", 0) == kRoleOwner ||
         community.value("isControlNode", false);
}

const Json* channelCommunityOf(const Json& store, std::string_view chatId, std::string* channelId) {
  const auto list = store.find("communities");
  if (list == store.end() || !list->is_array()) return nullptr;
  for (const auto& entry : *list) {
    const auto id = entry.find("id");
    if (id == entry.end() || !id->is_string()) continue;
    const std::string& communityId = id->get_ref<const std::string&>();
    // An empty id is a prefix of every chat id, so it is skipped. With id "0x02ab" and chat id
    // "0x02abc1", the channel looked for is "c1".
    if (communityId.empty() || !chatId.starts_with(communityId) || !joinedOrOwned(entry)) continue;
    const auto chats = entry.find("chats");
    const std::string channel(chatId.substr(communityId.size()));
    if (chats == entry.end() || !chats->is_object() || !chats->contains(channel)) continue;
    if (channelId != nullptr) *channelId = channel;
    return &entry;
  }
  return nullptr;
}

std::string fullChatId(std::string_view communityId, std::string_view channelId) {
  return std::string(communityId) + std::string(channelId);
}

}  // namespace standin::communities
