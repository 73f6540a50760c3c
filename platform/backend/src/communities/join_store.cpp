/*
 * Keeps the profile's join requests and each member's revealed accounts in the community store,
 * and reads the curated directory from it. Filing a request writes the accounts twice, into the
 * request and into the member's own entry, while a later edit touches only that entry. Functions
 * that take the store or session work inside the caller's withStore; curatedDirectory opens the
 * store itself.
 */
#include "communities/join_store.h"

#include <string>

#include "communities/community_store.h"
#include "crypto.h"

namespace standin::communities {

// The pointer aims into the stored list, so adding or erasing requests can invalidate it.
Json* findRequestToJoin(Json& store, std::string_view requestId) {
  for (auto& request : listIn(store, "requestsToJoin"))
    if (stringMember(request, "id") == requestId) return &request;
  return nullptr;
}

Json fileOwnRequest(messenger::Session& session, std::string_view communityId,
                    const Json& accounts) {
  Json& store = session.communities();
  Json& requests = listIn(store, "requestsToJoin");
  // A second request replaces the profile's earlier one that is still open.
  for (auto it = requests.begin(); it != requests.end(); ++it) {
    if (stringMember(*it, "communityId") == communityId &&
        stringMember(*it, "publicKey") == session.ownKey() &&
        it->value("state", 0) == kStatePending) {
      // Erasing invalidates the iterator, so the loop must stop here. One removal is enough, as
      // each filing leaves a single pending request per community.
      requests.erase(it);
      break;
    }
  }
  // Checked after the erase, so replacing a pending request still works when the list is at its
  // limit.
  if (requests.size() >= messenger::kMaxCommunities * 10) throw Failure("the store is full");
  const std::int64_t clock = messenger::nextClock();
  const std::string id(communityId);
  // The clock is part of the hashed id, so repeated requests to one community get different ids as
  // long as their clocks differ.
  Json request = {
      {"id", "0x" + sha256Hex(session.ownKey() + "\n" + id + "\n" + std::to_string(clock))},
      {"publicKey", session.ownKey()},
      {"chatId", ""},
      {"communityId", id},
      {"state", kStatePending},
      {"our", "true"},
      {"clock", clock},
      {"revealedAccounts", accounts}};
  requests.push_back(request);
  setRevealedAccounts(store, communityId, session.ownKey(), accounts);
  return request;
}

void setRevealedAccounts(Json& store, std::string_view communityId, std::string_view memberKey,
                         const Json& accounts) {
  Json& list = listIn(store, "revealedAccounts");
  for (auto& entry : list) {
    if (stringMember(entry, "communityId") == communityId &&
        stringMember(entry, "publicKey") == memberKey) {
      entry["revealedAccounts"] = accounts;
      return;
    }
  }
  // Only a new pair of community and member can hit this limit; replacing an entry has already
  // returned above.
  if (list.size() >= messenger::kMaxCommunities * 10) throw Failure("the store is full");
  list.push_back(Json{{"communityId", std::string(communityId)},
                      {"publicKey", std::string(memberKey)},
                      {"revealedAccounts", accounts}});
}

Json curatedDirectory() {
  return messenger::withStore([](messenger::Session& session) {
    const Json& store = session.peekCommunities();
    const auto it = store.find("curated");
    return it == store.end() ? Json() : *it;
  });
}

bool knownOnlyById(const Json& store, std::string_view communityId) {
  const auto it = store.find("curated");
  if (it == store.end() || !it->is_object()) return false;
  for (const auto& id : listOf(*it, "unknownCommunities"))
    if (id.is_string() && id.get<std::string>() == communityId) return true;
  return false;
}

}  // namespace standin::communities
