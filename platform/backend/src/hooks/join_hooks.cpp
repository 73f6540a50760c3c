// Test hooks of communities peers own: a peer makes one, answers the profile's request to
// join as its owner's client would, and writes in its channels; and the curated directory.
// Each answer reaches the client from the library's own thread.
#include <string>

#include "communities/community_channel_checks.h"
#include "communities/community_store.h"
#include "communities/join_store.h"
#include "libmirvok.h"
#include "messaging/chat_store.h"
#include "messaging/messenger_store.h"
#include "messaging/peer_support.h"

namespace standin {
namespace {

using messenger::Session;
using messenger::withStore;
using namespace communities;

// These go into a notification's membershipStatus, which is kept apart from the state of the
// request itself (kStateAccepted, kStateDeclined).
constexpr int kMembershipAccepted = 2;
constexpr int kMembershipDeclined = 3;

// Indexing adds a null for a missing key, so a missing member and one of the wrong type both
// become an empty object, while an existing object is left alone. The reference holds only until
// the record gains another key.
Json& objectIn(Json& record, const char* key) {
  Json& value = record[key];
  if (!value.is_object()) value = Json::object();
  return value;
}

// Takes the community as the test describes it, but overwrites the members that tell the profile's
// own relation to it, so the profile starts outside whatever the JSON says. No signal is sent; the
// caller gets the id.
std::string createPeerCommunity(const std::string& owner, Json made) {
  if (!made.is_object()) throw Failure("a community object expected");
  return withStore([&](Session& session) {
    // Called for its check alone: it throws unless the owner was made a peer before.
    peerOf(session, owner);
    if (stringMember(made, "id").empty()) made["id"] = communityIdFor(stringMember(made, "name"));
    const std::string id = stringMember(made, "id");
    made["joined"] = false;
    made["isMember"] = false;
    made["spectated"] = false;
    made["memberRole"] = 0;
    made["isControlNode"] = false;
    // Replaces any members in the JSON, so the owner is the only one at the start. Others come in
    // through an accepted request.
    made["members"] = Json{{owner, {{"roles", Json::array({kRoleOwner})}}}};
    objectIn(made, "chats");
    objectIn(made, "categories");
    objectIn(made, "tokenPermissions");
    objectIn(made, "pendingAndBannedMembers");
    if (!made.contains("tags")) made["tags"] = Json::array();
    Json& store = session.communities();
    // Both checks come before the push, so a refused community leaves the list as it was.
    if (findCommunity(store, id) != nullptr) throw Failure("the community exists");
    Json& list = listIn(store, "communities");
    if (list.size() >= messenger::kMaxCommunities) throw Failure("too many communities");
    list.push_back(made);
    return id;
  });
}

// The owner's answer to the member's pending request: for an accept the member joins.
Json answerRequest(const std::string& id, const std::string& memberKey, bool accept) {
  // Changes the request, the community and the notification in one session, then builds the event
  // from the changed records, so the client sees one consistent state.
  return withStore([&](Session& session) {
    Json& store = session.communities();
    // Present before references are taken: a member added to the store would move them.
    listIn(store, "requestsToJoin");
    listIn(store, "settings");
    Json& target = community(store, id);
    // A peer can answer only for a community the profile doesn't control.
    if (managedByProfile(target)) throw Failure("the profile controls the community");
    // Only a pending request matches, so answering the same request twice fails the second time.
    // With several pending requests of one member the last in the list is answered.
    Json* request = nullptr;
    for (auto& entry : listIn(store, "requestsToJoin"))
      if (stringMember(entry, "communityId") == id &&
          stringMember(entry, "publicKey") == memberKey && entry.value("state", 0) == kStatePending)
        request = &entry;
    if (request == nullptr) throw Failure("no pending request of that member");
    (*request)["state"] = accept ? kStateAccepted : kStateDeclined;
    if (accept) {
      // The new member has no roles, unlike the owner, who is stored with kRoleOwner.
      objectIn(target, "members")[memberKey] = Json{{"roles", Json::array()}};
      // The member may be someone other than the profile. Then only the member list changes, and
      // the profile's own flags stay as they are.
      if (memberKey == session.ownKey()) {
        target["joined"] = true;
        target["isMember"] = true;
        target["spectated"] = false;
      }
    }
    Json event = {{"communities", Json::array({communityForClient(store, target)})},
                  {"communitiesSettings", Json::array({settingsOf(store, id)})},
                  {"requestsToJoinCommunity", Json::array({*request})}};
    // The notification is found under the request's own id. If there is none, the event goes out
    // without that member and the answer still counts.
    if (memberKey == session.ownKey()) {
      if (Json* kept = session.findNotification(stringMember(*request, "id"))) {
        (*kept)["membershipStatus"] = accept ? kMembershipAccepted : kMembershipDeclined;
        event["activityCenterNotifications"] = Json::array({*kept});
      }
    }
    return event;
  });
}

// A member's message in one of the community's channels, by the channel's full chat id; the
// channel's record keeps it as the profile's own sends do.
Json channelMessage(const std::string& peer, const std::string& chatId, const std::string& text) {
  // A full chat id isn't split into its parts. Instead the id of each stored channel is built from
  // its community and channel ids and compared with the one given.
  return withStore([&](Session& session) {
    peerOf(session, peer);
    const Json& store = session.peekCommunities();
    const auto list = store.find("communities");
    if (list == store.end() || !list->is_array()) throw Failure("no such channel");
    for (const auto& stored : *list) {
      // Records of an unexpected shape are skipped, so one of them doesn't keep the search from
      // reaching the right channel.
      if (!stored.is_object()) continue;
      const std::string id = stringMember(stored, "id");
      const auto chats = stored.find("chats");
      if (chats == stored.end() || !chats->is_object()) continue;
      for (const auto& [channelId, channel] : chats->items()) {
        if (fullChatId(id, channelId) != chatId) continue;
        // Checked only once the channel is found, so a peer outside the community gets a different
        // error from the one for an unknown channel.
        const auto members = stored.find("members");
        if (members == stored.end() || !members->is_object() || !members->contains(peer))
          throw Failure("the peer is not a member of the community");
        Json& chat = messenger::channelChatOf(session, chatId, id, channel);
        const Json message = messenger::storeMessage(
            session, chat, messenger::newMessage(chat, peer, text, messenger::kTextMessage));
        // Built after the message is stored, so the chat in the event has whatever storing the
        // message changed in it.
        return Json{{"chats", Json::array({chatForClient(store, chat)})},
                    {"messages", Json::array({message})}};
      }
    }
    throw Failure("no such channel");
  });
}

}  // namespace
}  // namespace standin

using namespace standin;

extern "C" {

// Returns the new community's id, or null on any failure, malformed JSON included, since the parse
// throws inside the try.
MIRVOK_EXPORT char* standin_create_peer_community(const char* owner, const char* communityJson) {
  try {
    return toCText(createPeerCommunity(arg(owner), Json::parse(arg(communityJson))));
  } catch (...) {
    return nullptr;
  }
}

MIRVOK_EXPORT int standin_peer_accept_request_to_join(const char* communityId,
                                                      const char* memberKey) {
  return hook([&] { emitMessagesNew(answerRequest(arg(communityId), arg(memberKey), true)); });
}

MIRVOK_EXPORT int standin_peer_decline_request_to_join(const char* communityId,
                                                       const char* memberKey) {
  return hook([&] { emitMessagesNew(answerRequest(arg(communityId), arg(memberKey), false)); });
}

MIRVOK_EXPORT int standin_peer_send_channel_message(const char* peer, const char* chatId,
                                                    const char* text) {
  return hook([&] { emitMessagesNew(channelMessage(arg(peer), arg(chatId), arg(text))); });
}

MIRVOK_EXPORT int standin_set_curated(const char* directoryJson) {
  return hook([&] {
    const Json directory = parseObject(arg(directoryJson));
    // The size is that of the parsed directory written out again, so spaces between the members in
    // the caller's text don't count. Exactly 1000000 bytes still pass.
    if (directory.dump().size() > 1000000) throw Failure("the directory is too large");
    // Replaces the whole earlier directory; nothing is merged. No signal is sent.
    withStore([&](Session& session) { session.communities()["curated"] = directory; });
  });
}

}  // extern "C"
