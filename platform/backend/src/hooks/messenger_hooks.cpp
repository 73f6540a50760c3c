// Test hooks of the messenger: seeding the logged-in profile's store, the ENS table, profile
// showcases, and simulated peers, other users whose actions change the store and reach the
// client as the signals a second client would cause, from the library's own thread.
#include <limits>
#include <optional>

#include "communities/community_methods.h"
#include "libmirvok.h"
#include "messaging/chat_keys.h"
#include "messaging/ens_names.h"
#include "messaging/messenger_store.h"
#include "messaging/peer_support.h"
#include "worker.h"

namespace standin {
namespace {

using messenger::Session;
using messenger::withStore;

// Notifications have no limit here: the store keeps the latest when it writes them.
constexpr std::size_t kTrimmedLater = std::numeric_limits<std::size_t>::max();

// Records are matched by id. A match is replaced whole, not merged, and works even in a full list,
// because the limit is checked only when a record would be added.
void replaceOrAdd(Json& list, const Json& record, std::size_t limit) {
  const std::string id = stringMember(record, "id");
  for (auto& entry : list) {
    if (stringMember(entry, "id") == id) {
      entry = record;
      return;
    }
  }
  if (list.size() >= limit) throw Failure("the store is full");
  list.push_back(record);
}

// Fills the store in one session and sends no signal, so the client sees the data when it next
// asks for it.
void seed(const Json& seeded) {
  // A list that is missing or no array is read as empty, so a seed may name just the parts it
  // needs.
  auto listOf = [&](const char* key) {
    auto it = seeded.find(key);
    return it != seeded.end() && it->is_array() ? *it : Json::array();
  };
  withStore([&](Session& session) {
    // A seeded contact gets the members the backend derives from its key (alias, short key,
    // colour, emoji hash) unless the seed names them.
    for (const auto& contact : listOf("contacts")) {
      const std::string key = stringMember(contact, "id");
      // Without a real chat key there is nothing to derive from, so the contact is stored exactly
      // as given.
      if (!messenger::isChatKey(key)) {
        replaceOrAdd(session.contacts(), contact, messenger::kMaxContacts);
        continue;
      }
      Json complete = messenger::newContactRecord(key, stringMember(contact, "displayName"));
      // The seed is laid over the derived record, so a member present in both keeps the seed's
      // value.
      complete.update(contact);
      replaceOrAdd(session.contacts(), complete, messenger::kMaxContacts);
    }
    for (const auto& chat : listOf("chats")) {
      // The assignment replaces the whole chat record. Chats therefore come before the messages:
      // in the other order, anything an append had changed in the chat would be lost.
      Json& stored = session.chat(stringMember(chat, "id"));
      stored = chat;
    }
    for (const auto& message : listOf("messages"))
      session.appendMessage(stringMember(message, "chatId"), message);
    for (const auto& notification : listOf("notifications"))
      replaceOrAdd(session.notifications(), notification, kTrimmedLater);
    for (const auto& reaction : listOf("reactions"))
      session.appendReaction(stringMember(reaction, "chatId"), reaction);
    seedCommunities(session, seeded);
  });
}

// The limit holds for new keys only, so a profile that already has a showcase can replace it when
// the store is full.
void storeShowcase(Session& session, const std::string& key, Json showcase) {
  Json& showcases = session.showcases();
  if (!showcases.contains(key) && showcases.size() >= messenger::kMaxShowcases)
    throw Failure("too many showcases");
  showcases[key] = std::move(showcase);
}

// The event a peer's change of the relation causes: the contact and the message concerned.
Json relationEvent(Session& session, const std::string& key, const Json* message) {
  // The contact has to be in the store already, as the pointer isn't checked here. The callers
  // obtain the contact before they call this.
  Json event = {{"contacts", Json::array({*session.findContact(key)})}};
  if (message != nullptr) {
    event["chats"] = Json::array({session.chat(key)});
    event["messages"] = Json::array({*message});
  }
  return event;
}

// Plays a peer's contact request. If the profile hasn't added the peer, the request is left for
// the user to answer and a notification goes with it. If it has, the two requests meet: both
// become accepted and no notification is made.
Json sendRequestFromPeer(const std::string& key, const std::string& text) {
  return withStore([&](Session& session) {
    peerOf(session, key);
    Json& contact = session.contact(key);
    contact["hasAddedUs"] = true;
    // A new request undoes an earlier removal of the contact.
    contact["Removed"] = false;
    // Has to follow the change of hasAddedUs, so that the relation is worked out from the new
    // value.
    messenger::refreshRelation(contact);
    const bool mutual = contact.value("added", false);
    if (mutual) {
      if (Json* ours = session.latestRequest(key, false, messenger::kRequestPending))
        (*ours)["contactRequestState"] = messenger::kRequestAccepted;
    }
    Json& message = session.addMessage(key, key, text, messenger::kContactRequestMessage);
    if (mutual) message["contactRequestState"] = messenger::kRequestAccepted;
    // Copied after the state is set, so the event and the notification both show an accepted
    // request as accepted. The copy also stays valid while the store is used further.
    const Json request = message;
    Json event = relationEvent(session, key, &request);
    if (!mutual) {
      // The notification takes the message's id, which links the two and lets replaceOrAdd replace
      // an entry instead of doubling it.
      Json notification = {{"id", request["id"]}, {"chatId", key},
                           {"author", key},       {"type", messenger::kContactRequestNotification},
                           {"message", request},  {"timestamp", request["timestamp"]},
                           {"read", false},       {"accepted", false},
                           {"dismissed", false},  {"deleted", false}};
      replaceOrAdd(session.notifications(), notification, kTrimmedLater);
      event["activityCenterNotifications"] = Json::array({notification});
    }
    return event;
  });
}

// Plays the peer's yes to a request of the profile. It needs the contact to be marked as added by
// the profile; without that there is nothing to accept and it throws.
Json acceptRequestAsPeer(const std::string& key) {
  return withStore([&](Session& session) {
    peerOf(session, key);
    Json* contact = session.findContact(key);
    if (contact == nullptr || !contact->value("added", false))
      throw Failure("no contact request was sent to this peer");
    (*contact)["hasAddedUs"] = true;
    messenger::refreshRelation(*contact);
    // Stays empty when no request is pending, for example when the peer accepts a second time. The
    // event then has the contact alone, without chat or message.
    std::optional<Json> accepted;
    if (Json* ours = session.latestRequest(key, false, messenger::kRequestPending)) {
      (*ours)["contactRequestState"] = messenger::kRequestAccepted;
      accepted = *ours;
    }
    return relationEvent(session, key, accepted ? &*accepted : nullptr);
  });
}

// Clears only the peer's side of the relation. Whether the profile itself has added the peer is
// left as it was.
Json removeAsPeer(const std::string& key) {
  return withStore([&](Session& session) {
    peerOf(session, key);
    Json* contact = session.findContact(key);
    if (contact == nullptr) throw Failure("the peer is no contact");
    (*contact)["hasAddedUs"] = false;
    messenger::refreshRelation(*contact);
    return relationEvent(session, key, nullptr);
  });
}

}  // namespace

// Stops a test from acting as a user it never created. Several hooks call it just for the
// exception and ignore the result; the reference points into the session's store, so it shouldn't
// outlive the session.
const Json& peerOf(Session& session, std::string_view key) {
  const Json* peer = session.findPeer(key);
  if (peer == nullptr) throw Failure("not a peer: " + std::string(key));
  return *peer;
}

void emitMessagesNew(Json event) {
  // The event is moved into the envelope, and the signal is passed on as text.
  worker().emitSignal(Json{{"type", "messages.new"}, {"event", std::move(event)}}.dump());
}

}  // namespace standin

using namespace standin;

extern "C" {

MIRVOK_EXPORT int standin_seed_messenger(const char* seedJson) {
  return hook([&] {
    Json seeded = parseObject(arg(seedJson));
    seed(seeded);
  });
}

MIRVOK_EXPORT void standin_set_ens_name(const char* name, const char* publicKey,
                                        const char* address) {
  hook([&] { setEnsName(arg(name), arg(publicKey), arg(address)); });
}

MIRVOK_EXPORT void standin_set_ens_owner(const char* name, const char* address) {
  hook([&] { setEnsOwner(arg(name), arg(address)); });
}

// Unlike the hook that updates a peer's showcase, this takes a key that needn't belong to a peer,
// and it sends no signal.
MIRVOK_EXPORT int standin_set_showcase(const char* publicKey, const char* showcaseJson) {
  return hook([&] {
    Json showcase = Json::parse(arg(showcaseJson));
    withStore(
        [&](Session& session) { storeShowcase(session, arg(publicKey), std::move(showcase)); });
  });
}

// Returns the key that the other peer hooks expect as their peer argument, or null for an empty
// name or a failure.
MIRVOK_EXPORT char* standin_peer_create(const char* name) {
  try {
    const std::string peerName = arg(name);
    if (peerName.empty()) return nullptr;
    const std::string key = messenger::peerKey(peerName);
    shortChatKey(key);
    withStore([&](Session& session) {
      // Leaves the lambda only, so creating a peer that exists adds nothing and still returns its
      // key. The limit isn't checked in that case.
      if (session.findPeer(key) != nullptr) return;
      Json& peers = session.peers();
      if (peers.size() >= messenger::kMaxPeers) throw Failure("too many peers");
      peers.push_back(Json{{"name", peerName}, {"publicKey", key}});
    });
    return toCText(key);
  } catch (...) {
    return nullptr;
  }
}

MIRVOK_EXPORT int standin_peer_send_contact_request(const char* peer, const char* message) {
  return hook([&] { emitMessagesNew(sendRequestFromPeer(arg(peer), arg(message))); });
}

MIRVOK_EXPORT int standin_peer_accept_contact_request(const char* peer) {
  return hook([&] { emitMessagesNew(acceptRequestAsPeer(arg(peer))); });
}

MIRVOK_EXPORT int standin_peer_remove_contact(const char* peer) {
  return hook([&] { emitMessagesNew(removeAsPeer(arg(peer))); });
}

MIRVOK_EXPORT int standin_peer_set_status(const char* peer, int statusType, int timedOut) {
  return hook([&] {
    const std::string key = arg(peer);
    // Only checks that the peer exists; the status itself isn't stored. An unknown peer throws
    // here, before a signal is sent.
    withStore([&](Session& session) { peerOf(session, key); });
    Json updates = Json::array({Json{{"publicKey", key},
                                     {"statusType", statusType},
                                     {"clock", messenger::nextClock() / 1000},
                                     {"text", ""}}});
    // The two signals differ in shape: a timed-out status sends the array itself as the event,
    // while a normal update wraps it in a statusUpdates member of messages.new.
    if (timedOut != 0) {
      worker().emitSignal(Json{{"type", "status.updates.timedout"}, {"event", updates}}.dump());
    } else {
      emitMessagesNew(Json{{"statusUpdates", updates}});
    }
  });
}

MIRVOK_EXPORT int standin_peer_update_showcase(const char* peer, const char* showcaseJson) {
  return hook([&] {
    const std::string key = arg(peer);
    Json showcase = parseObject(arg(showcaseJson));
    // Stored before the signal, which names only the peer's key. A client that reacts by asking
    // for the showcase then gets the new one.
    withStore([&](Session& session) {
      peerOf(session, key);
      storeShowcase(session, key, std::move(showcase));
    });
    emitMessagesNew(Json{{"updatedProfileShowcaseContactIDs", Json::array({key})}});
  });
}

}  // extern "C"
