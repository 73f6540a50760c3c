// Changes to single messages of the logged-in profile's store: deleting (the sender or a group
// admin), editing (own messages), sending again, reading one, pinning; the read state of a
// chat's messages; a member's messages in a community; and the text search.
#include <algorithm>

#include "ascii_case.h"
#include "communities/community_channel_checks.h"
#include "communities/community_store.h"
#include "messaging/chat_store.h"
#include "messaging/notification_store.h"
#include "methods.h"

namespace standin {
namespace {

using messenger::Session;
using messenger::withStore;

// Answers requests that read, change or search stored messages. A handler takes its parameters
// first and then works on the Session inside a withStore callback, so malformed parameters fail
// before the store is touched. Requests that carry just a message id find its chat through locate;
// the pin and read-state requests name the chat, and chatOf resolves it. A failed lookup or a
// missing right ends in an RpcFailure, except in messageById, which answers null.
// addMessageEditMethods registers the handlers.
constexpr int kPinnedSystemMessage = 14;

// A stored message: its chat's id and where it sits in the chat's list.
struct Located {
  // A position rather than a pointer, so it can be found through peekMessages and then applied to
  // the list from session.messages. It holds only until that list is changed, so use it within the
  // same callback.
  std::string chatId;
  std::size_t index = 0;
};

// Scans the chats one after another and stops at the first match, so the cost grows with the
// number of stored messages.
std::optional<Located> locate(Session& session, std::string_view messageId) {
  for (const auto& [chatId, communityId] : messenger::chatIdsOf(session)) {
    const Json& messages = session.peekMessages(chatId);
    for (std::size_t i = 0; i < messages.size(); ++i)
      if (stringMember(messages[i], "id") == messageId) return Located{chatId, i};
  }
  return std::nullopt;
}

Located requireMessage(Session& session, std::string_view messageId) {
  auto found = locate(session, messageId);
  if (!found) throw RpcFailure(-32000, "message not found: " + std::string(messageId));
  return *found;
}

// Whether the chat is a channel of a community the profile owns or administers.
bool managesChannel(Session& session, const Json& chat) {
  // Settles other chat types before any community is looked up; a record without "chatType" counts
  // as type 0.
  if (chat.value("chatType", 0) != messenger::kCommunityChat) return false;
  const Json* community =
      communities::channelCommunityOf(session.peekCommunities(), stringMember(chat, "id"));
  return community != nullptr && communities::managedByProfile(*community);
}

Json deleteMessage(const Json& params) {
  const std::string messageId = textParam(params, 0);
  return withStore([&](Session& session) {
    const Located at = requireMessage(session, messageId);
    Json& chat = messenger::chatOf(session, at.chatId);
    Json& messages = session.messages(at.chatId);
    // Ownership is read from the stored message, not from the request. One of three grounds is
    // enough: being the sender, being an admin of the chat, or managing the community of the
    // channel.
    const bool own = stringMember(messages[at.index], "from") == session.ownKey();
    if (!own && !messenger::isAdmin(chat, session.ownKey()) && !managesChannel(session, chat))
      throw RpcFailure(-32000, "only the sender or a group admin can delete a message");
    messages.erase(at.index);
    // Built from the located chat id and the requested message id, since the message itself is
    // gone after the erase.
    return Json{{"removedMessages", Json::array({Json{{"chatId", at.chatId},
                                                      {"messageId", messageId},
                                                      {"deletedBy", session.ownKey()}}})}};
  });
}

Json editMessage(const Json& params) {
  const Json& request = objectParam(params, 0);
  const std::string messageId = stringMember(request, "id");
  const std::string text = stringMember(request, "text");
  return withStore([&](Session& session) {
    const Located at = requireMessage(session, messageId);
    // A reference into the stored list, so the edit happens in place and the message keeps its id
    // and position. The reply carries a copy of the edited message.
    Json& message = session.messages(at.chatId)[at.index];
    // Stricter than deletion: an admin or community owner may remove another user's message but
    // not change its words.
    if (stringMember(message, "from") != session.ownKey())
      throw RpcFailure(-32000, "only the sender can edit a message");
    messenger::setMessageText(message, text);
    message["editedAt"] = messenger::nextClock();
    return Json{{"messages", Json::array({message})}};
  });
}

Json resendMessage(const Json& params) {
  const std::string messageId = textParam(params, 0);
  return withStore([&](Session& session) {
    const Located at = requireMessage(session, messageId);
    Json& message = session.messages(at.chatId)[at.index];
    if (stringMember(message, "from") != session.ownKey())
      throw RpcFailure(-32000, "only the sender can send a message again");
    // Sending again changes just the status of the stored message; no second copy is added, so
    // repeating the call has no further effect.
    message["outgoingStatus"] = "sent";
    return Json();
  });
}

Json messageById(const Json& params) {
  const std::string messageId = textParam(params, 0);
  return withStore([&](Session& session) -> Json {
    const auto at = locate(session, messageId);
    // Uses locate instead of requireMessage so that an unknown id is an ordinary null answer and
    // not a failure.
    if (!at) return nullptr;
    return session.peekMessages(at->chatId)[at->index];
  });
}

// The pin entry without "pinned" when unpinning; a pin also leaves a system message.
Json sendPin(const Json& params) {
  const Json& request = objectParam(params, 0);
  const std::string messageId = stringMember(request, "message_id");
  const std::string chatId = stringMember(request, "chat_id");
  // A request without "pinned" is taken as unpinning.
  const bool pinned = request.value("pinned", false);
  return withStore([&](Session& session) {
    Json& chat = messenger::chatOf(session, chatId);
    // The steps below use the id from the chat record and not the requested one, so the message
    // lookup, the entry and the reply agree on one id.
    const std::string localChatId = stringMember(chat, "id");
    Json* message = messenger::findMessage(session, localChatId, messageId);
    if (message == nullptr) throw RpcFailure(-32000, "message not found: " + messageId);
    // One clock value goes into both the message and the pin entry, so the two agree. Keep the
    // writes through message ahead of storeMessage: a JSON array that grows can move its elements
    // and leave the pointer dangling.
    const std::int64_t clock = messenger::nextClock();
    (*message)["pinned"] = pinned;
    (*message)["pinnedBy"] = pinned ? session.ownKey() : "";
    (*message)["pinnedAt"] = pinned ? clock : 0;
    Json entry = {{"id", messenger::newMessageId()}, {"chat_id", localChatId},
                  {"message_id", messageId},         {"from", session.ownKey()},
                  {"localChatId", localChatId},      {"clock", clock}};
    if (pinned) entry["pinned"] = true;
    // Stays an empty array when unpinning, so the reply has the "messages" member in both cases.
    Json messages = Json::array();
    if (pinned) {
      Json system =
          messenger::newMessage(chat, session.ownKey(), "pinned a message", kPinnedSystemMessage);
      system["responseTo"] = messageId;
      messages.push_back(messenger::storeMessage(session, chat, std::move(system)));
    }
    // The chat is rendered after storeMessage has received it, so the reply shows the chat as it
    // stands once the system message is stored.
    return Json{{"pinMessages", Json::array({std::move(entry)})},
                {"chats", Json::array({chatForClient(session.peekCommunities(), chat)})},
                {"messages", std::move(messages)}};
  });
}

// The read-state reply: the chat's real change and the notifications it settled.
Json readStateReply(Session& session, const std::string& chatId,
                    const messenger::SeenChange& change, const std::vector<std::string>* ids) {
  // Callers run markSeen while building the arguments, so the messages are marked before the
  // notifications are settled here. A null ids pointer stands for the whole chat.
  Json reply = {{"seenAndUnseenMessages", Json::array({messenger::seenEntry(chatId, change)})}};
  Json settled = notifications::markChatRead(session, chatId, ids);
  // The member is left out when no notification was settled, so a reader must not expect it in the
  // reply.
  if (!settled.empty()) reply["activityCenterNotifications"] = std::move(settled);
  return reply;
}

Json markAllRead(const Json& params) {
  const std::string chatId = textParam(params, 0);
  return withStore([&](Session& session) {
    Json& chat = messenger::chatOf(session, chatId);
    const std::string localChatId = stringMember(chat, "id");
    return readStateReply(session, localChatId, messenger::markSeen(session, chat, nullptr),
                          nullptr);
  });
}

Json markMessagesRead(const Json& params) {
  const std::string chatId = textParam(params, 0);
  const std::vector<std::string> ids = textsParam(params, 1);
  return withStore([&](Session& session) {
    Json& chat = messenger::chatOf(session, chatId);
    const std::string localChatId = stringMember(chat, "id");
    // The same ids go to both calls, so messages and notifications cover one selection. An empty
    // list is still a non-null pointer and thus differs from what markAllRead passes.
    return readStateReply(session, localChatId, messenger::markSeen(session, chat, &ids), &ids);
  });
}

// The message and every later one from others become unseen again; the counters of the reply
// are the chat's own afterwards, which is what the client stores.
Json markMessageAsUnread(const Json& params) {
  const std::string chatId = textParam(params, 0);
  const std::string messageId = textParam(params, 1);
  return withStore([&](Session& session) {
    Json& chat = messenger::chatOf(session, chatId);
    const std::string localChatId = stringMember(chat, "id");
    Json& messages = session.messages(localChatId);
    // Turns true at the requested message and stays true, so "later" means later in the stored
    // list; clocks are not compared.
    bool from = false;
    messenger::SeenChange unseen;
    for (auto& message : messages) {
      // Tested before own messages are skipped, so the profile's own message can be the starting
      // point although it is not counted itself.
      from = from || stringMember(message, "id") == messageId;
      if (stringMember(message, "from") == session.ownKey()) continue;
      if (from) message["seen"] = false;
      // Unseen messages before the starting point count too, because the result is the chat's
      // total. With A seen, B seen, C unseen and D seen, all from others, marking B skips A and
      // counts B, C and D: 3.
      if (message.value("seen", false)) continue;
      ++unseen.count;
      const auto keys = messenger::mentionedKeys(stringMember(message, "text"));
      if (std::find(keys.begin(), keys.end(), session.ownKey()) != keys.end())
        ++unseen.countWithMentions;
    }
    // Without a match the loop has changed no message, and the throw comes before the counters are
    // written, so an unknown id leaves the chat as it was.
    if (!from) throw RpcFailure(-32000, "message not found: " + messageId);
    chat["unviewedMessagesCount"] = unseen.count;
    chat["unviewedMentionsCount"] = unseen.countWithMentions;
    Json entry = messenger::seenEntry(localChatId, unseen);
    entry["seen"] = false;
    return Json{{"seenAndUnseenMessages", Json::array({std::move(entry)})}};
  });
}

Json memberMessages(const Json& params) {
  const Json& request = objectParam(params, 0);
  const std::string communityId = stringMember(request, "communityId");
  const std::string member = stringMember(request, "memberPublicKey");
  return withStore([&](Session& session) {
    Json out = Json::array();
    std::vector<std::string> chatIds;
    // An empty community id selects nothing; without that test it could match chats that belong to
    // no community.
    for (const auto& chat : session.chats())
      if (!communityId.empty() && stringMember(chat, "communityId") == communityId)
        chatIds.push_back(stringMember(chat, "id"));
    // The community's channels hold their messages without a chat record of their own.
    if (Json* stored = communityId.empty()
                           ? nullptr
                           : communities::findCommunity(session.communities(), communityId))
      if (const auto chats = stored->find("chats"); chats != stored->end() && chats->is_object())
        for (const auto& [channelId, channel] : chats->items()) {
          // Channels are keyed by their short id inside the community, while messages are stored
          // under the full one. The search in chatIds keeps a channel that also has a chat record
          // from being listed twice, which would repeat its messages.
          const std::string full = communities::fullChatId(communityId, channelId);
          if (std::find(chatIds.begin(), chatIds.end(), full) == chatIds.end())
            chatIds.push_back(full);
        }
    // Messages come out chat by chat in stored order, not merged by time.
    for (const auto& chatId : chatIds)
      for (const auto& message : session.peekMessages(chatId))
        if (stringMember(message, "from") == member) out.push_back(message);
    return out;
  });
}

// A plain substring test, ASCII letter case aside unless asked.
Json search(const Json& params) {
  const std::vector<std::string> communityIds = textsParam(params, 0);
  const std::vector<std::string> chatIds = textsParam(params, 1);
  const std::string term = textParam(params, 2);
  const Json& caseSensitive = param(params, 3);
  if (!caseSensitive.is_boolean()) throw RpcFailure(-32602, "invalid params: a boolean expected");
  const bool exact = caseSensitive.get<bool>();
  // The term is lowered once here and each text in the loop below: "Hello" finds "say HELLO"
  // unless the request is case-sensitive.
  const std::string needle = exact ? term : lower(term);
  return withStore([&](Session& session) {
    std::vector<std::string> searched;
    for (const auto& [id, community] : messenger::chatIdsOf(session)) {
      const bool named = std::find(chatIds.begin(), chatIds.end(), id) != chatIds.end();
      const bool inCommunity =
          !community.empty() &&
          std::find(communityIds.begin(), communityIds.end(), community) != communityIds.end();
      // A chat named directly and through its community is added once. With both lists empty
      // nothing is searched, and the reply holds an empty array.
      if (named || inCommunity) searched.push_back(id);
    }
    Json found = Json::array();
    for (const auto& chatId : searched) {
      for (const auto& message : session.peekMessages(chatId)) {
        const std::string text = stringMember(message, "text");
        // An empty term finds nothing; without this test it would match any text, as an empty
        // string is found everywhere.
        if (!needle.empty() && (exact ? text : lower(text)).find(needle) != std::string::npos)
          found.push_back(message);
      }
    }
    return Json{{"messages", std::move(found)}};
  });
}

}  // namespace

// The functions are stored directly because they take just the parameters and open the store
// themselves. Assigning replaces a handler already registered under the same name.
void addMessageEditMethods(MethodTable& table) {
  table["tevuext_deleteMessageAndSend"] = deleteMessage;
  table["tevuext_editMessage"] = editMessage;
  table["tevuext_reSendChatMessage"] = resendMessage;
  table["tevuext_messageByMessageID"] = messageById;
  table["tevuext_sendPinMessage"] = sendPin;
  table["tevuext_markAllRead"] = markAllRead;
  table["tevuext_markMessagesRead"] = markMessagesRead;
  table["tevuext_markMessageAsUnread"] = markMessageAsUnread;
  table["tevuext_getCommunityMemberAllMessages"] = memberMessages;
  table["tevuext_allMessagesFromChatsAndCommunitiesWhichMatchTerm"] = search;
}

}  // namespace standin
