// Test hooks of simulated peers in chats: a peer's message, its group chats and their changes,
// and pins. Each changes the store and reaches the client as the "messages.new" a second
// client would cause, from the library's thread: the chat first (inactive for a member removed),
// then the messages in this side's form, the peer as a contact when the store had none, and a
// mention or reply notification.
#include <algorithm>

#include "libmirvok.h"
#include "messaging/chat_store.h"
#include "messaging/peer_support.h"

namespace standin {
namespace {

using messenger::Session;
using messenger::withStore;

std::vector<std::string> keysOf(const char* membersJson) {
  // Parsing runs with exceptions off, so malformed text comes back as a discarded value and ends
  // in the same failure as valid JSON that is not an array.
  const Json parsed = Json::parse(arg(membersJson), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_array()) throw Failure("a JSON array of keys expected");
  std::vector<std::string> keys;
  for (const auto& key : parsed) {
    // One bad entry refuses the whole list. The type is tested first because get<std::string>()
    // throws its own exception on anything but a string. An empty array passes and gives an empty
    // list.
    if (!key.is_string() || !messenger::isChatKey(key.get<std::string>()))
      throw Failure("a JSON array of keys expected");
    keys.push_back(key.get<std::string>());
  }
  return keys;
}

std::string nameOf(Session& session, std::string_view peer) {
  return stringMember(peerOf(session, peer), "name");
}

// The chat a peer writes in: its one-to-one chat with the profile (an empty id or the peer's
// key), else a group it is a member of.
Json& peerChat(Session& session, const std::string& peer, const std::string& chatId) {
  // For a peer with key P, both "" and P select the chat held under P, and that chat becomes
  // active whatever it was before. Any other id has to name a group.
  if (chatId.empty() || chatId == peer) {
    Json& chat = session.chat(peer);
    chat["active"] = true;
    return chat;
  }
  Json& chat = messenger::groupChatOf(session, chatId);
  // Finding the group is not enough: a peer outside it fails here, before the caller stores
  // anything in its name.
  if (!messenger::isMember(chat, peer)) throw Failure("the peer is not in the chat");
  return chat;
}

// The event of a peer's change: the chat, its messages, the peer when it is new to the store.
Json chatEvent(const Json& chat, const Json& messages, const Json* newContact) {
  Json event = {{"chats", Json::array({chat})}, {"messages", messages}};
  // The "contacts" key is left out, not sent as an empty array, when there is no new contact.
  if (newContact != nullptr) event["contacts"] = Json::array({*newContact});
  return event;
}

// A notification of a message that mentions or answers the profile.
Json notificationOf(const Json& message, const std::string& peer, int type) {
  // The notification takes over the message's id and timestamp and embeds a full copy of the
  // message as it is now, so a later edit of the stored message does not change the record.
  return Json{{"id", message["id"]}, {"chatId", message["localChatId"]},
              {"author", peer},      {"type", type},
              {"message", message},  {"timestamp", message["timestamp"]},
              {"read", false},       {"accepted", false},
              {"dismissed", false},  {"deleted", false}};
}

// Does all its store work in one withStore step and only returns the event; the exported function
// emits it once that step is over. A failure on the way therefore sends no signal.
Json messageFromPeer(const std::string& peer, const std::string& chatId, const std::string& text,
                     const std::string& responseTo) {
  return withStore([&](Session& session) {
    peerOf(session, peer);
    // Asked before the rest of the step can add the peer, so the answer describes the store as it
    // was before this message. Asked later, it could leave a new contact out of the event.
    const bool knownContact = session.findContact(peer) != nullptr;
    Json& chat = peerChat(session, peer, chatId);
    Json message = messenger::newMessage(chat, peer, text, messenger::kTextMessage);
    message["responseTo"] = responseTo;
    const Json stored = messenger::storeMessage(session, chat, std::move(message));
    // chatEvent takes a pointer, so the contact needs a local that outlives the call. For a known
    // peer it stays null and its address is not passed on.
    const Json contact = knownContact ? Json() : session.contact(peer);
    Json event = chatEvent(chat, Json::array({stored}), knownContact ? nullptr : &contact);
    int notification = 0;
    const auto mentioned = messenger::mentionedKeys(text);
    // A mention wins over a reply: a message that answers the profile and also names its key
    // yields one notification, of the mention type, and the reply branch is not tried.
    if (std::find(mentioned.begin(), mentioned.end(), session.ownKey()) != mentioned.end()) {
      notification = messenger::kMentionNotification;
    } else if (!responseTo.empty()) {
      // Only an answer to a message the profile wrote itself counts. If the answered message is
      // not found or is someone else's, the type stays 0 and the message is stored and sent
      // without a notification.
      const Json* answered = messenger::peekMessage(session, stringMember(chat, "id"), responseTo);
      if (answered != nullptr && stringMember(*answered, "from") == session.ownKey())
        notification = messenger::kReplyNotification;
    }
    if (notification != 0) {
      Json record = notificationOf(stored, peer, notification);
      // The store gets a copy first; the record is then moved into the event and must not be used
      // after that.
      session.notifications().push_back(record);
      event["activityCenterNotifications"] = Json::array({std::move(record)});
    }
    return event;
  });
}

// Hands the new group's id back through groupId, since the return value is the event. The id is
// set inside the store step, so the caller may read it only after a normal return.
Json groupFromPeer(const std::string& peer, const std::string& name,
                   const std::vector<std::string>& members, std::string& groupId) {
  return withStore([&](Session& session) {
    peerOf(session, peer);
    // Checked before addChat, so a refused call leaves no group behind.
    if (std::find(members.begin(), members.end(), session.ownKey()) == members.end())
      throw Failure("the profile must be a member");
    Json& chat = session.addChat(messenger::newGroupChat(peer, name, members));
    groupId = stringMember(chat, "id");
    const Json message = messenger::storeSystemMessage(
        session, chat, peer, nameOf(session, peer) + " created the group " + name);
    return chatEvent(chat, Json::array({message}), nullptr);
  });
}

// A change of a group by a peer that administers it.
template <class Change>
Json groupChangeByPeer(const std::string& peer, const std::string& chatId, Change&& change) {
  // The change runs after the admin check and returns the text of the system message that records
  // it. If it throws, no system message is stored and no event is built. The chat is copied into
  // the event last, so the client sees it with the change applied.
  return withStore([&](Session& session) {
    peerOf(session, peer);
    Json& chat = messenger::groupChatOf(session, chatId);
    messenger::requireAdmin(chat, peer);
    const std::string text = change(session, chat);
    const Json message = messenger::storeSystemMessage(session, chat, peer, text);
    return chatEvent(chat, Json::array({message}), nullptr);
  });
}

Json pinByPeer(const std::string& peer, const std::string& chatId, const std::string& messageId,
               bool pinned) {
  return withStore([&](Session& session) {
    peerOf(session, peer);
    const Json& chat = peerChat(session, peer, chatId);
    const std::string localChatId = stringMember(chat, "id");
    Json* message = messenger::findMessage(session, localChatId, messageId);
    if (message == nullptr) throw Failure("no such message");
    // One clock value serves both the stored message and the update, so the two agree on when the
    // pin happened. Unpinning resets the message to "" and 0, while the update still carries the
    // peer and this clock.
    const std::int64_t clock = messenger::nextClock();
    (*message)["pinned"] = pinned;
    (*message)["pinnedBy"] = pinned ? peer : "";
    (*message)["pinnedAt"] = pinned ? clock : 0;
    // The update has a new id of its own; the message it concerns is named by "message_id". Pin
    // and unpin differ only in the "pinned" flag.
    Json update = {{"id", messenger::newMessageId()},
                   {"chat_id", localChatId},
                   {"message_id", messageId},
                   {"from", peer},
                   {"localChatId", localChatId},
                   {"clock", clock},
                   {"pinned", pinned}};
    return Json{{"pinMessages", Json::array({std::move(update)})}};
  });
}

// A peer's reaction, or its retraction (the stored reaction sent again, marked "retracted").
Json reactionByPeer(const std::string& peer, const std::string& chatId,
                    const std::string& messageId, const std::string& emoji, bool retract) {
  return withStore([&](Session& session) {
    peerOf(session, peer);
    const Json& chat = peerChat(session, peer, chatId);
    const std::string localChatId = stringMember(chat, "id");
    Json reaction;
    if (!retract) {
      reaction = messenger::storeReaction(session, localChatId, peer, messageId, emoji);
    } else {
      // removeReaction wants a reaction id, but the caller knows only the author and the emoji, so
      // the id is searched for among the message's reactions. Both must match: the same emoji from
      // another peer is passed over.
      std::string reactionId;
      for (const auto& stored : messenger::reactionsOf(session, localChatId, messageId))
        if (stringMember(stored, "from") == peer && stringMember(stored, "emoji") == emoji)
          reactionId = stringMember(stored, "id");
      if (reactionId.empty()) throw Failure("no such reaction");
      reaction = messenger::removeReaction(session, reactionId, peer);
      // Set on the copy that goes to the client, after the reaction was taken out of the store.
      reaction["retracted"] = true;
    }
    return Json{{"emojiReactions", Json::array({std::move(reaction)})}};
  });
}

// The peer's own stored message: its chat and the message.
std::pair<Json*, Json*> peerMessage(Session& session, const std::string& peer,
                                    const std::string& messageId) {
  // The caller gives no chat id, so the chats are searched in order and the first one holding the
  // message decides: if someone else wrote it, the search fails there and does not go on. The
  // returned pointers lead into the store, so use them inside the same withStore step and before
  // chats or messages are added or removed.
  for (auto& chat : session.chats()) {
    Json* message = messenger::findMessage(session, stringMember(chat, "id"), messageId);
    if (message == nullptr) continue;
    if (stringMember(*message, "from") != peer) throw Failure("not the peer's message");
    return {&chat, message};
  }
  throw Failure("no such message");
}

Json editByPeer(const std::string& peer, const std::string& messageId, const std::string& text) {
  return withStore([&](Session& session) {
    peerOf(session, peer);
    auto [chat, message] = peerMessage(session, peer, messageId);
    messenger::setMessageText(*message, text);
    (*message)["editedAt"] = messenger::nextClock();
    // Copied after the text and the edit time are set, so the client receives both.
    return chatEvent(*chat, Json::array({*message}), nullptr);
  });
}

Json deleteByPeer(const std::string& peer, const std::string& messageId) {
  return withStore([&](Session& session) {
    peerOf(session, peer);
    auto [chat, message] = peerMessage(session, peer, messageId);
    const std::string chatId = stringMember(*chat, "id");
    Json& messages = session.messages(chatId);
    // The pointer's distance from the first element is its index: for the third message it is 2.
    // This holds because a JSON array keeps its elements contiguously, and only while nothing has
    // been added or removed since the lookup. The pointer is stale after the erase, so the event
    // is built from the ids.
    messages.erase(static_cast<std::size_t>(message - &messages[0]));
    return Json{
        {"removedMessages",
         Json::array({Json{{"chatId", chatId}, {"messageId", messageId}, {"deletedBy", peer}}})}};
  });
}

}  // namespace
}  // namespace standin

using namespace standin;

extern "C" {

// The inner call finishes its store step before emitMessagesNew runs, and an exception from it
// skips the emission. The other hooks here that change a chat follow the same order.
MIRVOK_EXPORT int standin_peer_send_message(const char* peer, const char* chatId, const char* text,
                                            const char* responseTo) {
  return hook([&] {
    emitMessagesNew(messageFromPeer(arg(peer), arg(chatId), arg(text), arg(responseTo)));
  });
}

// Returns the new group's id once the event has been handed over; any exception, such as one for a
// malformed member list, gives null instead.
MIRVOK_EXPORT char* standin_peer_create_group(const char* peer, const char* name,
                                              const char* membersJson) {
  try {
    std::string groupId;
    Json event = groupFromPeer(arg(peer), arg(name), keysOf(membersJson), groupId);
    emitMessagesNew(std::move(event));
    return toCText(groupId);
  } catch (...) {
    return nullptr;
  }
}

MIRVOK_EXPORT int standin_peer_add_members(const char* peer, const char* chatId,
                                           const char* membersJson) {
  return hook([&] {
    // Parsed before the store step begins, so a bad list fails with the group untouched.
    const auto keys = keysOf(membersJson);
    emitMessagesNew(groupChangeByPeer(arg(peer), arg(chatId), [&](Session&, Json& chat) {
      // Keys already in the group are skipped, so an existing member, an admin included, keeps its
      // role and is not reset to kRoleNone.
      for (const auto& key : keys)
        if (!messenger::isMember(chat, key)) messenger::addMember(chat, key, messenger::kRoleNone);
      return std::string("members added");
    }));
  });
}

MIRVOK_EXPORT int standin_peer_remove_member(const char* peer, const char* chatId,
                                             const char* member) {
  return hook([&] {
    const std::string key = arg(member);
    emitMessagesNew(groupChangeByPeer(arg(peer), arg(chatId), [&](Session& session, Json& chat) {
      if (!messenger::isMember(chat, key)) throw Failure("not a member");
      chat["members"].erase(key);
      // Done inside the change, before the event copies the chat, so the client learns from this
      // same event that it is out of the group.
      if (key == session.ownKey()) chat["active"] = false;
      return std::string("member removed");
    }));
  });
}

MIRVOK_EXPORT int standin_peer_rename_group(const char* peer, const char* chatId,
                                            const char* name) {
  return hook([&] {
    const std::string newName = arg(name);
    emitMessagesNew(groupChangeByPeer(arg(peer), arg(chatId), [&](Session&, Json& chat) {
      chat["name"] = newName;
      return "renamed the group to " + newName;
    }));
  });
}

MIRVOK_EXPORT int standin_peer_pin(const char* peer, const char* chatId, const char* messageId,
                                   int pinned) {
  return hook(
      [&] { emitMessagesNew(pinByPeer(arg(peer), arg(chatId), arg(messageId), pinned != 0)); });
}

MIRVOK_EXPORT int standin_peer_react(const char* peer, const char* chatId, const char* messageId,
                                     const char* emoji, int retract) {
  return hook([&] {
    emitMessagesNew(
        reactionByPeer(arg(peer), arg(chatId), arg(messageId), arg(emoji), retract != 0));
  });
}

MIRVOK_EXPORT int standin_peer_edit(const char* peer, const char* messageId, const char* text) {
  return hook([&] { emitMessagesNew(editByPeer(arg(peer), arg(messageId), arg(text))); });
}

MIRVOK_EXPORT int standin_peer_delete(const char* peer, const char* messageId) {
  return hook([&] { emitMessagesNew(deleteByPeer(arg(peer), arg(messageId))); });
}

}  // extern "C"
