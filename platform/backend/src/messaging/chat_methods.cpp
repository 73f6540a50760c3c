// Chats of the logged-in profile, answered from its messenger store (chat_store.h): the active
// chats, sending messages and images, the pages of messages, pinned messages and reactions, the
// group chats and the chat operations. A change answers the chats and messages it touched in
// the form the client reads them: "chat" for a group change, "chats" and "messages" for a send
// and for leaving. Sends report "envelope.sent" and, when someone receives them,
// "message.delivered" from the library's thread.
#include <algorithm>
#include <mutex>
#include <unordered_set>
#include <utility>

#include "communities/community_channel_checks.h"
#include "communities/community_store.h"
#include "libmirvok.h"
#include "messaging/chat_store.h"
#include "methods.h"
#include "worker.h"

namespace standin {
namespace {

using messenger::Session;
using messenger::withStore;

// Reads an array of strings and refuses the whole list when one element is of another type. An
// empty array is accepted, and the keys' format is not checked here.
std::vector<std::string> keysParam(const Json& params, std::size_t index) {
  const Json& value = param(params, index);
  if (!value.is_array()) throw RpcFailure(-32602, "invalid params: an array of keys expected");
  std::vector<std::string> keys;
  for (const auto& key : value) {
    if (!key.is_string()) throw RpcFailure(-32602, "invalid params: an array of keys expected");
    keys.push_back(key.get<std::string>());
  }
  return keys;
}

// The params of a page: [chatId, cursor, limit].
struct PageRequest {
  std::string chatId;
  std::string cursor;
  std::int64_t limit = 0;
};

PageRequest pageRequest(const Json& params) {
  const Json& limit = param(params, 2);
  if (!limit.is_number_integer()) throw RpcFailure(-32602, "invalid params: a limit expected");
  // The limit is clamped rather than refused: 5000 becomes 1000 and -3 becomes 0. The cursor is
  // passed on as the client sent it.
  return {textParam(params, 0), textParam(params, 1),
          std::clamp<std::int64_t>(limit.get<std::int64_t>(), 0, 1000)};
}

// A list of previews as the store keeps them: every standard preview has a "type".
Json withTypes(const Json* previews) {
  Json out = Json::array();
  if (previews == nullptr || !previews->is_array()) return out;
  // Each preview is taken by value, so adding the type leaves the request untouched. A type
  // already given is kept, and elements that are not objects pass through unchanged.
  for (Json preview : *previews) {
    if (preview.is_object() && !preview.contains("type")) preview["type"] = 0;
    out.push_back(std::move(preview));
  }
  return out;
}

// Gives null for an absent key, which lets callers tell "missing" from an empty value. The pointer
// refers into `object` and is good only while that object lives unchanged.
const Json* memberOf(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

// The user's message as sent, in the chat's form; the previews and requests as given.
Json outgoingMessage(Session& session, const Json& chat, const Json& request, int contentType) {
  Json message =
      messenger::newMessage(chat, session.ownKey(), stringMember(request, "text"), contentType);
  message["responseTo"] = stringMember(request, "responseTo");
  message["ensName"] = stringMember(request, "ensName");
  message["linkPreviews"] = withTypes(memberOf(request, "linkPreviews"));
  message["mirvokLinkPreviews"] = withTypes(memberOf(request, "mirvokLinkPreviews"));
  const Json* requests = memberOf(request, "paymentRequests");
  message["paymentRequests"] =
      requests != nullptr && requests->is_array() ? *requests : Json::array();
  // The sticker and image members are added only where they apply, while the lists above are
  // always present, if empty.
  if (const Json* sticker = memberOf(request, "sticker")) message["sticker"] = *sticker;
  if (contentType == messenger::kImageMessage)
    message["image"] = stringMember(request, "imagePath");
  return message;
}

// Stores the requests' messages in their chat; the reply and whether anyone receives them.
Json sendMessages(const std::vector<Json>& requests, bool& delivered) {
  // Handles all requests within one store call, one after the other, so each message is stored on
  // top of the chat state the previous one left. Any refused request throws, and the caller gets
  // no reply for the batch.
  return withStore([&](Session& session) {
    Json messages = Json::array();
    Json chats = Json::array();
    for (const auto& request : requests) {
      if (!request.is_object()) throw RpcFailure(-32602, "invalid params: a message expected");
      Json& chat = messenger::chatOf(session, stringMember(request, "chatId"));
      const Json& store = session.peekCommunities();
      // Membership is decided by the kind of chat: a channel needs its community, a one-to-one
      // chat needs no member list, and other chats must list the profile's own key among their
      // members.
      const bool channel = chat.value("chatType", 0) == messenger::kCommunityChat;
      // A channel takes posts while its community is joined or owned.
      const bool inChat =
          channel ? communities::channelCommunityOf(store, stringMember(chat, "id")) != nullptr
                  : chat.value("chatType", 0) == messenger::kOneToOneChat ||
                        messenger::isMember(chat, session.ownKey());
      // Both conditions count: a deactivated one-to-one chat passes the membership test above but
      // is still refused here.
      if (!chat.value("active", false) || !inChat)
        throw RpcFailure(-32000, "cannot send to a chat the profile is not in");
      // Asked only for channels, and on the client's form of the chat, where the posting right is
      // looked up; when "canPost" is absent, posting is allowed.
      if (channel && !chatForClient(store, chat).value("canPost", true))
        throw RpcFailure(-32000, "the profile may not post in this channel");
      const int contentType = request.value("contentType", messenger::kTextMessage);
      const Json& stored = messenger::storeMessage(
          session, chat, outgoingMessage(session, chat, request, contentType));
      messages.push_back(stored);
      // Stays true once one chat has another member, whatever the later requests say.
      delivered = delivered || messenger::hasOtherMember(chat, session.ownKey());
      // Assigned rather than appended: five images sent to one chat give a single chat in the
      // reply, in its state after the fifth.
      chats = Json::array({chatForClient(store, chat)});
    }
    return Json{{"chats", chats}, {"messages", messages}};
  });
}

// Deliveries a test holds back (standin_hold_deliveries), in the order they happened.
constexpr std::size_t kMaxHeldDeliveries = 1000;

// The mutex guards both the flag and the queue, since sends and the hold switch may come from
// different threads.
struct HeldDeliveries {
  std::mutex mutex;
  bool holding = false;
  std::vector<std::string> signals;
};

HeldDeliveries& heldDeliveries() {
  static auto* held = new HeldDeliveries;
  return *held;
}

// Queues the signal while deliveries are held and otherwise passes it to the worker. The lock ends
// with the inner block, so the worker is not called with the mutex taken.
void reportDelivered(std::string signal) {
  auto& held = heldDeliveries();
  {
    std::lock_guard lock(held.mutex);
    if (held.holding) {
      // A full queue drops further signals: with 1000 waiting, the next one is lost, but it is not
      // emitted early either.
      if (held.signals.size() < kMaxHeldDeliveries) held.signals.push_back(std::move(signal));
      return;
    }
  }
  worker().emitSignal(signal);
}

// One "envelope.sent" names all ids together, while deliveries are reported per message: three
// messages with a receiver give one signal and then three more. Holding affects only the
// deliveries.
void reportSent(const Json& reply, bool delivered) {
  Json ids = Json::array();
  for (const auto& message : reply["messages"]) ids.push_back(message["id"]);
  worker().emitSignal(Json{{"type", "envelope.sent"}, {"event", {{"ids", ids}}}}.dump());
  if (!delivered) return;
  for (const auto& message : reply["messages"]) {
    reportDelivered(
        Json{{"type", "message.delivered"},
             {"event", {{"chatID", message["localChatId"]}, {"messageID", message["id"]}}}}
            .dump());
  }
}

Json send(const std::vector<Json>& requests) {
  bool delivered = false;
  // Storing comes first and outside the reporting, so a request that throws produces no signals,
  // and signals are raised after the store call has ended.
  Json reply = sendMessages(requests, delivered);
  reportSent(reply, delivered);
  return reply;
}

// A group change by the profile: the chat ("chat", or "chats" when `listed`) and the system
// message saying what happened.
template <class Change>
Json changeGroup(const std::string& chatId, Change&& change, bool listed = false) {
  return withStore([&](Session& session) {
    Json& chat = messenger::groupChatOf(session, chatId);
    // The right is checked before `change` runs, so a profile that is no admin leaves the group
    // untouched.
    messenger::requireAdmin(chat, session.ownKey());
    // `change` edits the chat in place and returns the text of the system message. If it throws,
    // no system message is stored.
    const std::string text = change(chat);
    const Json message = messenger::storeSystemMessage(session, chat, session.ownKey(), text);
    // The reply is built last, so its copy of the chat holds the change as well as what storing
    // the system message did to it.
    Json reply = Json::object();
    if (listed) {
      reply["chats"] = Json::array({chat});
    } else {
      reply["chat"] = chat;
    }
    reply["messages"] = Json::array({message});
    return reply;
  });
}

// One page of the chat's messages, newest first, with the cursor of the next.
Json messagesPage(const Json& params) {
  const PageRequest request = pageRequest(params);
  return withStore([&](Session& session) {
    const auto page =
        messenger::pageOf(session.peekMessages(request.chatId), request.cursor, request.limit);
    Json messages = Json::array();
    // The page holds pointers into the session's list, so the messages are copied into the reply
    // before the store call ends.
    for (const Json* message : page.messages) messages.push_back(*message);
    return Json{{"messages", messages}, {"cursor", page.cursor}};
  });
}

// The reactions to the messages of the same page, in stored order.
Json pageReactions(const Json& params) {
  const PageRequest request = pageRequest(params);
  return withStore([&](Session& session) {
    // Uses the same cursor and limit as `messagesPage`, so both calls with equal params speak of
    // the same messages as long as the chat did not change in between.
    const auto page =
        messenger::pageOf(session.peekMessages(request.chatId), request.cursor, request.limit);
    Json out = Json::array();
    if (page.messages.empty()) return out;
    std::unordered_set<std::string> onPage;
    for (const Json* message : page.messages) onPage.insert(stringMember(*message, "id"));
    // One look per reaction of the chat (bounded), without a copy of its text.
    for (const auto& reaction : session.peekReactions(request.chatId)) {
      // A reaction whose "messageId" is missing or not a string is passed over; the type test must
      // precede `get_ref`, which throws on another type.
      const auto messageId = reaction.find("messageId");
      if (messageId != reaction.end() && messageId->is_string() &&
          onPage.contains(messageId->get_ref<const std::string&>()))
        out.push_back(reaction);
    }
    return out;
  });
}

Json pinnedPage(const Json& params) {
  const PageRequest request = pageRequest(params);
  return withStore([&](Session& session) {
    // Filtering comes before paging, so the limit counts pinned messages only: 500 messages with 3
    // pinned and a limit of 20 give all 3 on the first page. The pointers need the session's list
    // to stay unchanged until the reply is built.
    std::vector<const Json*> pinnedOnly;
    for (const auto& message : session.peekMessages(request.chatId)) {
      const auto pinned = message.find("pinned");
      if (pinned != message.end() && pinned->is_boolean() && pinned->get<bool>())
        pinnedOnly.push_back(&message);
    }
    const auto page = messenger::pageOf(pinnedOnly, request.cursor, request.limit);
    Json pinned = Json::array();
    for (const Json* message : page.messages) {
      pinned.push_back(Json{{"pinnedAt", message->value("pinnedAt", std::int64_t{0})},
                            {"pinnedBy", stringMember(*message, "pinnedBy")},
                            {"message", *message}});
    }
    return Json{{"pinnedMessages", pinned}, {"cursor", page.cursor}};
  });
}

Json leaveGroup(const Json& params) {
  const std::string chatId = textParam(params, 0);
  return withStore([&](Session& session) {
    Json& chat = messenger::groupChatOf(session, chatId);
    // Stored while the profile is still a member; the removal and the deactivation follow, and the
    // reply's copy of the chat shows both. Unlike the changes made through `changeGroup`, leaving
    // needs no admin right.
    const Json message = messenger::storeSystemMessage(
        session, chat, session.ownKey(), session.ownDisplayName() + " left the group");
    chat["members"].erase(session.ownKey());
    // From here on sends to the group are refused, and the list of active chats leaves it out.
    chat["active"] = false;
    return Json{{"chats", Json::array({chat})}, {"messages", Json::array({message})}};
  });
}

Json deactivate(const Json& params) {
  const Json& request = objectParam(params, 0);
  const std::string chatId = stringMember(request, "ID");
  // History is dropped unless the client asks to keep it: a request without this member counts as
  // false.
  const bool preserveHistory = request.value("preserveHistory", false);
  return withStore([&](Session& session) {
    Json& chat = messenger::chatOf(session, chatId);
    chat["active"] = false;
    if (!preserveHistory) {
      session.messages(chatId) = Json::array();
      // The preview of the last message must go with the messages, or the chat would still show
      // one that no longer exists. Erasing an absent key does nothing.
      chat.erase("lastMessage");
    }
    return Json{{"chats", Json::array({chatForClient(session.peekCommunities(), chat)})}};
  });
}

Json setMuted(const std::string& chatId, bool muted) {
  return withStore([&](Session& session) {
    Json& chat = messenger::chatOf(session, chatId);
    chat["muted"] = muted;
    // Only the flag is stored with the chat. The reply is one fixed text per state, and no
    // duration is taken from the request.
    return Json(muted ? "0001-01-01T00:00:00Z" : "");
  });
}

}  // namespace

void addChatMethods(MethodTable& table) {
  // The stored chats, then the channels of the communities the profile joined or owns.
  table["tevuext_activeChats"] = [](const Json&) {
    return messenger::readStore([](messenger::StoreReader& store) {
      const Json& chats = store.peekChats();
      Json channels = communityChannelChats(store.peekCommunities(), chats);
      // Collects the ids of the computed channels, so that a stored record with the same id is not
      // listed a second time.
      std::unordered_set<std::string> channelIds;
      for (const auto& channel : channels) channelIds.insert(stringMember(channel, "id"));
      // Written from the kept chats, not from a copy of them.
      std::string active = "[";
      auto add = [&active](const Json& chat) {
        // A text longer than the opening bracket means that a chat was already written, so the
        // comma goes between entries only; with no chats the result is "[]".
        if (active.size() > 1) active += ',';
        active += chat.dump();
      };
      // A channel's record whose community was left or is gone is no chat of the profile's.
      for (const auto& chat : chats)
        if (chat.value("active", false) && channelIds.count(stringMember(chat, "id")) == 0 &&
            chat.value("chatType", 0) != messenger::kCommunityChat)
          add(chat);
      // Channels are written from their computed form, after the stored chats, and must be active
      // as well.
      for (const auto& channel : channels)
        if (channel.value("active", false)) add(channel);
      active += ']';
      return MethodResult::written(std::move(active));
    });
  };
  table["tevuext_sendChatMessage"] = [](const Json& params) {
    // A single message goes through the same path as a batch; its content type is the one it
    // names, or text when it names none.
    return send({objectParam(params, 0)});
  };
  table["tevuext_sendChatMessages"] = [](const Json& params) {
    const Json& list = param(params, 0);
    if (!list.is_array()) throw RpcFailure(-32602, "invalid params: an array of messages expected");
    std::vector<Json> requests;
    for (const auto& request : list) {
      Json image = request;
      // Every message of a batch is sent as an image, whatever type it came with. An element that
      // is not an object is passed on as it is and refused in `sendMessages`.
      if (image.is_object()) image["contentType"] = messenger::kImageMessage;
      requests.push_back(std::move(image));
    }
    return send(requests);
  };
  table["tevuext_chatMessages"] = messagesPage;
  table["tevuext_emojiReactionsByChatID"] = pageReactions;
  table["tevuext_chatPinnedMessages"] = pinnedPage;
  table["tevuext_emojiReactionsByChatIDMessageID"] = [](const Json& params) {
    const std::string chatId = textParam(params, 0);
    const std::string messageId = textParam(params, 1);
    return withStore([&](Session& session) {
      Json out = Json::array();
      // Looks through all reactions of the chat without paging; a message without reactions gives
      // an empty array.
      for (const auto& reaction : session.peekReactions(chatId))
        if (stringMember(reaction, "messageId") == messageId) out.push_back(reaction);
      return out;
    });
  };
  table["tevuext_firstUnseenMessageID"] = [](const Json& params) {
    const std::string chatId = textParam(params, 0);
    return withStore([&](Session& session) {
      // Returns the first match in list order. The profile's own messages never count as unseen,
      // and a message without a "seen" member counts as unseen. When nothing is left, the answer
      // is null.
      for (const auto& message : session.peekMessages(chatId)) {
        const bool incoming = stringMember(message, "from") != session.ownKey();
        if (incoming && !message.value("seen", false)) return Json(stringMember(message, "id"));
      }
      return Json();
    });
  };
  table["tevuext_checkCommunityChannelPermissions"] = [](const Json& params) {
    const Json& request = objectParam(params, 0);
    return channelPermissionsCheck(stringMember(request, "communityId"),
                                   stringMember(request, "chatId"));
  };
  table["tevuext_checkAllCommunityChannelsPermissions"] = [](const Json& params) {
    const Json& request = objectParam(params, 0);
    // The addresses are optional: when absent or not an array, the check gets an empty array.
    const auto addresses = request.find("addresses");
    return allChannelsPermissionsCheck(
        stringMember(request, "communityId"),
        addresses != request.end() && addresses->is_array() ? *addresses : Json::array());
  };

  table["chat_createOneToOneChat"] = [](const Json& params) {
    const std::string key = textParam(params, 1);
    return withStore([&](Session& session) {
      // The key is validated before the chat is touched, so neither a malformed key nor the
      // profile's own leaves a chat behind.
      if (!messenger::isChatKey(key)) throw RpcFailure(-32602, "invalid public key: " + key);
      if (key == session.ownKey()) throw RpcFailure(-32000, "cannot chat with yourself");
      Json& chat = session.chat(key);
      // The other side's key is the chat's id, so a chat deactivated earlier becomes active again
      // here.
      chat["active"] = true;
      return Json{{"chat", chat}};
    });
  };
  table["chat_createGroupChat"] = [](const Json& params) {
    const std::string name = textParam(params, 1);
    const std::vector<std::string> keys = keysParam(params, 2);
    return withStore([&](Session& session) {
      // The chat is added first because the system message needs the stored record; the reply then
      // copies the chat as that message left it.
      Json& chat = session.addChat(messenger::newGroupChat(session.ownKey(), name, keys));
      const Json message = messenger::storeSystemMessage(
          session, chat, session.ownKey(), session.ownDisplayName() + " created the group " + name);
      return Json{{"chat", chat}, {"messages", Json::array({message})}};
    });
  };
  table["chat_addMembers"] = [](const Json& params) {
    const std::vector<std::string> keys = keysParam(params, 2);
    return changeGroup(textParam(params, 1), [&](Json& chat) {
      for (const auto& key : keys)
        if (!messenger::isMember(chat, key)) messenger::addMember(chat, key, messenger::kRoleNone);
      return std::string("members added");
    });
  };
  table["chat_removeMember"] = [](const Json& params) {
    const std::string key = textParam(params, 2);
    return changeGroup(textParam(params, 1), [&](Json& chat) {
      // Thrown before the erase, so a failed removal is reported and leaves no "member removed"
      // message in the chat.
      if (!messenger::isMember(chat, key)) throw RpcFailure(-32000, "not a member: " + key);
      chat["members"].erase(key);
      return std::string("member removed");
    });
  };
  table["chat_renameChat"] = [](const Json& params) {
    const std::string name = textParam(params, 2);
    return changeGroup(textParam(params, 1), [&](Json& chat) {
      chat["name"] = name;
      // This text, with the new name, becomes the system message of the group.
      return "renamed the group to " + name;
    });
  };
  table["chat_editChat"] = [](const Json& params) {
    const std::string name = textParam(params, 2);
    const std::string color = textParam(params, 3);
    const Json& image = objectParam(params, 4);
    return changeGroup(
        textParam(params, 1),
        [&](Json& chat) {
          chat["name"] = name;
          chat["color"] = color;
          // All three values are overwritten together: an image object without "imagePath" does
          // not keep the old picture but goes through as what `stringMember` gives for a missing
          // member.
          chat["image"] = stringMember(image, "imagePath");
          return std::string("edited the group");
        },
        true);
  };
  table["chat_makeAdmin"] = [](const Json& params) {
    const std::string key = textParam(params, 2);
    return changeGroup(textParam(params, 1), [&](Json& chat) {
      // Needed before the assignment below, since indexing a missing key would create a member
      // with nothing but a role.
      if (!messenger::isMember(chat, key)) throw RpcFailure(-32000, "not a member: " + key);
      chat["members"][key]["role"] = messenger::kRoleAdmin;
      return std::string("made an admin");
    });
  };

  table["tevuext_leaveGroupChat"] = leaveGroup;
  table["tevuext_deactivateChat"] = deactivate;
  table["tevuext_muteChatV2"] = [](const Json& params) {
    // Muting takes an object holding the chat id, while unmuting takes the id itself as the first
    // param.
    return setMuted(stringMember(objectParam(params, 0), "chatId"), true);
  };
  table["tevuext_unmuteChat"] = [](const Json& params) {
    return setMuted(textParam(params, 0), false);
  };
  table["tevuext_clearHistory"] = [](const Json& params) {
    const std::string chatId = stringMember(objectParam(params, 0), "id");
    return withStore([&](Session& session) {
      Json& chat = messenger::chatOf(session, chatId);
      // Messages and reactions are emptied together, since a reaction refers to its message by id.
      // The last message and both counters follow, so the chat shows nothing of what was cleared;
      // it stays active.
      session.messages(chatId) = Json::array();
      session.reactions(chatId) = Json::array();
      chat.erase("lastMessage");
      chat["unviewedMessagesCount"] = 0;
      chat["unviewedMentionsCount"] = 0;
      return Json{{"chats", Json::array({chatForClient(session.peekCommunities(), chat)})}};
    });
  };
}

void holdDeliveries(bool hold) {
  std::vector<std::string> released;
  {
    auto& held = heldDeliveries();
    std::lock_guard lock(held.mutex);
    held.holding = hold;
    // Releasing takes the queue out under the lock and leaves it empty, so no signal goes out
    // twice; emitting follows without the lock, in the order the deliveries happened. Turning
    // holding on again keeps what is already queued.
    if (!hold) released.swap(held.signals);
  }
  for (const auto& signal : released) worker().emitSignal(signal);
}

void resetDeliveries() {
  auto& held = heldDeliveries();
  std::lock_guard lock(held.mutex);
  held.holding = false;
  // Held signals are discarded here, whereas `holdDeliveries(false)` would still emit them.
  held.signals.clear();
}

}  // namespace standin

extern "C" {

// Any nonzero value holds deliveries back; zero releases them.
MIRVOK_EXPORT void standin_hold_deliveries(int hold) {
  standin::holdDeliveries(hold != 0);
}

}  // extern "C"
