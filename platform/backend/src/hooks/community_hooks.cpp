// Test hooks of communities: seeding one the profile owns or is a member of, and what the
// other users of a community do (a peer's request to join, the owner's changes, a removal or
// ban, history archives, a permission re-evaluation), each reaching the client as the signals
// a second client would cause, from the library's own thread.
#include <string>
#include <vector>

#include "communities/community_channel_checks.h"
#include "communities/community_store.h"
#include "crypto.h"
#include "libmirvok.h"
#include "messaging/messenger_store.h"
#include "messaging/peer_support.h"
#include "wallet/token_balances.h"
#include "worker.h"

namespace standin {
namespace {

using messenger::Session;
using messenger::withStore;
using namespace communities;

// Makes sure the key holds an object: a missing key is created, and a value of another type is
// discarded for an empty object. The reference points into the record, so writes through it change
// the record itself.
Json& objectIn(Json& record, const char* key) {
  Json& value = record[key];
  if (!value.is_object()) value = Json::object();
  return value;
}

// Completes the seed in its own copy and stores it under its id, which it returns. The membership
// fields follow from the role and overwrite what the seed says, while the seed's other members,
// chats and permissions are kept.
std::string seedCommunity(Json seeded, const std::string& role) {
  if (!seeded.is_object()) throw Failure("a community object expected");
  if (role != "owner" && role != "member") throw Failure("the role is owner or member");
  return withStore([&](Session& session) {
    // The id has to be settled before the lookup below, which decides between replacing and
    // adding.
    if (stringMember(seeded, "id").empty())
      seeded["id"] = communityIdFor(stringMember(seeded, "name"));
    const std::string id = stringMember(seeded, "id");
    const bool owner = role == "owner";
    seeded["joined"] = true;
    seeded["isMember"] = true;
    seeded["spectated"] = false;
    // For "owner" the profile gets kRoleOwner here and in its member entry, and is the control
    // node. For "member" it gets 0, an empty role list and no control.
    seeded["memberRole"] = owner ? kRoleOwner : 0;
    seeded["isControlNode"] = owner;
    Json& members = objectIn(seeded, "members");
    members[session.ownKey()] = Json{{"roles", owner ? Json::array({kRoleOwner}) : Json::array()}};
    objectIn(seeded, "chats");
    objectIn(seeded, "categories");
    objectIn(seeded, "tokenPermissions");
    objectIn(seeded, "pendingAndBannedMembers");
    if (!seeded.contains("tags")) seeded["tags"] = Json::array();
    Json& store = session.communities();
    // Seeding a known id replaces the whole record without merging, and the size limit does not
    // apply because the list does not grow.
    if (Json* known = findCommunity(store, id)) {
      *known = seeded;
    } else {
      Json& list = listIn(store, "communities");
      if (list.size() >= messenger::kMaxCommunities) throw Failure("too many communities");
      list.push_back(seeded);
    }
    return id;
  });
}

// The changed community as the client hears of it.
Json communityEvent(Session& session, const Json& community, std::vector<std::string> removed) {
  const std::string id = stringMember(community, "id");
  Json event = {
      {"communities", Json::array({communityForClient(session.peekCommunities(), community)})},
      {"communitiesSettings", Json::array({settingsOf(session.communities(), id)})}};
  // Sent only when there are chats to drop; otherwise the key is absent.
  if (!removed.empty()) event["removedChats"] = removed;
  return event;
}

// Merges a patch object into one of the community's objects: a member set to null is removed.
void mergeMembers(Json& target, const Json& patch, std::vector<std::string>* removed,
                  std::string_view communityId) {
  // With {"a": 1, "b": 2} as target, the patch {"a": null, "c": 3} leaves {"b": 2, "c": 3}.
  // Merging goes one level deep: a member that is already there is replaced whole, so a patch must
  // bring all of its fields.
  for (const auto& [key, value] : patch.items()) {
    if (value.is_null()) {
      // erase returns how many members it removed, so a null for an unknown key changes nothing
      // and is not reported as a removed chat.
      if (target.erase(key) > 0 && removed != nullptr)
        removed->push_back(fullChatId(communityId, key));
    } else {
      target[key] = value;
    }
  }
}

// Takes the owner role from every member before giving it to one, so exactly one owner remains.
// From A with [owner] and B with [r] it makes A [] and B [r, owner]. Naming the current owner
// again is harmless to the list: the role is removed and added back once.
void changeOwner(Session& session, Json& community, const std::string& newOwner) {
  Json& members = objectIn(community, "members");
  for (auto& [key, member] : members.items()) {
    Json roles = Json::array();
    for (const auto& role : listOf(member, "roles"))
      if (role != kRoleOwner) roles.push_back(role);
    member["roles"] = roles;
  }
  // The new owner need not be a member yet: indexing creates a null entry, which the next line
  // turns into an object.
  Json& owner = members[newOwner];
  if (!owner.is_object()) owner = Json::object();
  Json roles = listOf(owner, "roles");
  roles.push_back(kRoleOwner);
  owner["roles"] = roles;
  // The community also keeps the profile's own standing outside the member list, and it has to
  // follow the change in both directions.
  const bool mine = newOwner == session.ownKey();
  community["memberRole"] = mine ? kRoleOwner : 0;
  community["isControlNode"] = mine;
}

Json updateCommunity(const std::string& id, const Json& patch) {
  return withStore([&](Session& session) {
    Json& target = community(session.communities(), id);
    std::vector<std::string> removed;
    for (const auto& [key, value] : patch.items()) {
      if (key == "owner") {
        changeOwner(session, target, value.get<std::string>());
      } else if (value.is_object() &&
                 (key == "chats" || key == "categories" || key == "tokenPermissions" ||
                  key == "members" || key == "pendingAndBannedMembers")) {
        // Only "chats" passes the list of removed ids, since the event reports removals for chats
        // alone; the other four objects lose members silently.
        mergeMembers(objectIn(target, key.c_str()), value, key == "chats" ? &removed : nullptr, id);
      } else if (key != "id") {
        // Everything else is replaced whole, including one of the five objects above when the
        // patch gives it a value that is not an object. The id is skipped, so the community stays
        // under the id it was found by.
        target[key] = value;
      }
    }
    return communityEvent(session, target, removed);
  });
}

// A member removed by the control node, banned too for a state of 0 or more.
Json kick(const std::string& id, const std::string& memberKey, int banState) {
  return withStore([&](Session& session) {
    Json& target = community(session.communities(), id);
    objectIn(target, "members").erase(memberKey);
    // A negative state, such as -1, only removes the member; 0 already writes an entry.
    if (banState >= 0) objectIn(target, "pendingAndBannedMembers")[memberKey] = banState;
    // When the profile itself is removed, the community stays in the store and only the profile's
    // standing is cleared, so the event can still carry the record.
    if (memberKey == session.ownKey()) {
      target["joined"] = false;
      target["isMember"] = false;
      target["spectated"] = false;
      target["memberRole"] = 0;
    }
    return communityEvent(session, target, {});
  });
}

Json requestToJoin(const std::string& peer, const std::string& id, const Json& addresses) {
  return withStore([&](Session& session) {
    peerOf(session, peer);
    Json& store = session.communities();
    // Present before the community is looked up: a member added to the store moves it.
    Json& requests = listIn(store, "requestsToJoin");
    const Json& target = community(store, id);
    if (!managedByProfile(target)) throw Failure("the profile does not control the community");
    Json accounts = Json::array();
    bool first = true;
    // The first usable address becomes the airdrop address. Entries that are not strings are
    // skipped before the flag is spent: [5, "0xa", "0xb"] marks "0xa".
    for (const auto& address : addresses) {
      if (!address.is_string()) continue;
      accounts.push_back(
          Json{{"address", address}, {"chain_ids", Json::array({1})}, {"isAirdropAddress", first}});
      first = false;
    }
    const std::int64_t clock = messenger::nextClock();
    // The clock is part of the hashed text, so a second request by the same peer to the same
    // community gets another id as long as the clock has moved on.
    Json request = {{"id", "0x" + sha256Hex(peer + "\n" + id + "\n" + std::to_string(clock))},
                    {"publicKey", peer},
                    {"chatId", ""},
                    {"communityId", id},
                    {"state", kStatePending},
                    {"our", ""},
                    {"clock", clock},
                    {"revealedAccounts", accounts}};
    // Checked before either record is added, so a full store gets neither the request nor its
    // notification.
    if (requests.size() >= messenger::kMaxCommunities * 10) throw Failure("the store is full");
    requests.push_back(request);
    // The notification shares the request's id and clock, which ties the two together.
    Json notification = {{"id", request["id"]},   {"author", peer},
                         {"communityId", id},     {"type", kMembershipRequestNotification},
                         {"membershipStatus", 1}, {"timestamp", clock},
                         {"read", false},         {"deleted", false}};
    session.notifications().push_back(notification);
    return Json{{"requestsToJoinCommunity", Json::array({request})},
                {"activityCenterNotifications", Json::array({notification})}};
  });
}

void emitCommunitySignal(const char* type, Json event) {
  worker().emitSignal(Json{{"type", type}, {"event", std::move(event)}}.dump());
}

}  // namespace

}  // namespace standin

using namespace standin;

extern "C" {

// Only fills the store and emits no signal itself. Malformed JSON or an unknown role ends in null.
MIRVOK_EXPORT char* standin_seed_community(const char* communityJson, const char* role) {
  try {
    return toCText(seedCommunity(Json::parse(arg(communityJson)), arg(role)));
  } catch (...) {
    return nullptr;
  }
}

MIRVOK_EXPORT int standin_peer_request_to_join(const char* peer, const char* communityId,
                                               const char* addressesJson) {
  return hook([&] {
    const Json addresses = Json::parse(arg(addressesJson));
    emitMessagesNew(requestToJoin(arg(peer), arg(communityId), addresses));
  });
}

MIRVOK_EXPORT int standin_community_update(const char* communityId, const char* patchJson) {
  return hook(
      [&] { emitMessagesNew(updateCommunity(arg(communityId), parseObject(arg(patchJson)))); });
}

MIRVOK_EXPORT int standin_peer_kick(const char* communityId, const char* memberKey, int banState) {
  return hook([&] { emitMessagesNew(kick(arg(communityId), arg(memberKey), banState)); });
}

MIRVOK_EXPORT int standin_community_archive(const char* communityId) {
  return hook([&] {
    // Both signals carry the same event and are emitted in the order start, then finish; the store
    // is not touched.
    const Json event = {{"communityId", arg(communityId)}};
    emitCommunitySignal("community.importingHistoryArchiveMessages", event);
    emitCommunitySignal("community.downloadingHistoryArchivesFinished", event);
  });
}

MIRVOK_EXPORT int standin_community_reevaluate(const char* communityId) {
  return hook([&] {
    // Emits status 1 and then 2 in one call, without evaluating any permission or changing the
    // store.
    for (int status : {1, 2})
      emitCommunitySignal("community.memberReevaluationStatus",
                          Json{{"communityId", arg(communityId)}, {"status", status}});
  });
}

MIRVOK_EXPORT void standin_set_token_balance(const char* address, int64_t chainId,
                                             const char* contract, const char* amount) {
  hook([&] { setTokenBalance(arg(address), chainId, arg(contract), arg(amount)); });
}

}  // extern "C"
