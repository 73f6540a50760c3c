#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "messaging/message_order.h"
#include "messaging/messenger_store.h"

// Chats, group chats and the messages in them, on the profile's messenger store. Records are in
// the backend's reply form: a chat with "members" {key: {"joined", "role"}}, a message with
// "chatId" and "localChatId" (this side's chat id), "parsedText" (paragraphs whose children are
// texts and mentions) and "links".
namespace standin::messenger {

inline constexpr int kOneToOneChat = 1;
inline constexpr int kPrivateGroupChat = 3;
inline constexpr int kCommunityChat = 6;
inline constexpr int kTextMessage = 1;
inline constexpr int kSystemMessageGroup = 6;
inline constexpr int kImageMessage = 7;
inline constexpr int kRoleNone = 0;
inline constexpr int kRoleOwner = 1;
inline constexpr int kRoleAdmin = 4;
inline constexpr int kMentionNotification = 3;
inline constexpr int kReplyNotification = 4;
inline constexpr std::size_t kMaxGroupMembers = 1000;

// The chat of that id, or the failure "chat not found". A chat key names its one-to-one chat,
// made when absent; a channel of a community the profile joined or owns (the community id and
// the channel id) names the channel's chat record, made when absent.
Json& chatOf(Session& session, std::string_view chatId);
// The chat record of a community channel, made when absent: what the store keeps of a channel
// beside the community (its last message and counters, chat type 6, "communityId").
Json& channelChatOf(Session& session, std::string_view chatId, std::string_view communityId,
                    const Json& channel);
// A chat that may hold messages, by id, with its community ("" for none).
struct ChatRef {
  std::string id;
  std::string communityId;
};
// The stored chats, then the channels of the communities the profile joined or owns that have
// no record yet, each once.
std::vector<ChatRef> chatIdsOf(Session& session);
// The group chat of that id, or a failure.
Json& groupChatOf(Session& session, std::string_view chatId);

bool isMember(const Json& chat, std::string_view key);
// Owner or admin of a group chat.
bool isAdmin(const Json& chat, std::string_view key);
// The failure a group change by someone else than an admin gets.
void requireAdmin(const Json& chat, std::string_view key);
void addMember(Json& chat, std::string_view key, int role);
// A group chat made by `creator` (its owner) with the other members given.
Json newGroupChat(std::string_view creator, std::string_view name,
                  const std::vector<std::string>& members);
// Whether the chat has someone besides `ownKey` who receives what is sent to it.
bool hasOtherMember(const Json& chat, std::string_view ownKey);

// A message from `from` in the chat, not stored yet: a fresh id, a clock after the chat's last
// one and never before now, the parsed text with its mentions, the links of the text.
Json newMessage(const Json& chat, std::string_view from, std::string_view text, int contentType);
// Stores a message at the end of its chat; it becomes the chat's last message, and one from
// someone else counts as unviewed (with a mention of `ownKey`, as a mention too). A reply
// ("responseTo" naming a message of the chat) carries that message as its "quotedMessage".
Json& storeMessage(Session& session, Json& chat, Json message);
// A group's system message, stored.
Json& storeSystemMessage(Session& session, Json& chat, std::string_view from,
                         std::string_view text);
// The stored message of that id in the chat, or null; `findMessage` to change it.
const Json* peekMessage(Session& session, std::string_view chatId, std::string_view messageId);
Json* findMessage(Session& session, std::string_view chatId, std::string_view messageId);

// A reaction of `from` to a stored message of the chat, stored (oldest first); the failure
// "message not found" when the chat lacks the message. "localChatId" is this side's chat id.
Json storeReaction(Session& session, std::string_view chatId, std::string_view from,
                   std::string_view messageId, std::string_view emoji);
// The reactions of one message, in stored order.
Json reactionsOf(Session& session, std::string_view chatId, std::string_view messageId);
// Takes a stored reaction back (made by `from`) and answers it; the failure "reaction not
// found" for an id no chat holds.
Json removeReaction(Session& session, std::string_view reactionId, std::string_view from);

std::vector<std::string> mentionedKeys(std::string_view text);

// What a change of read state really changed in one chat.
struct SeenChange {
  std::int64_t count = 0;
  std::int64_t countWithMentions = 0;
};
// Marks the chat's unseen messages from others seen (those of `ids`, or all without a list) and
// lowers the chat's counters by as many.
SeenChange markSeen(Session& session, Json& chat, const std::vector<std::string>* ids);
// One element of "seenAndUnseenMessages".
Json seenEntry(std::string_view chatId, const SeenChange& change);
// The message's text, parsed text and links made anew from `text`.
void setMessageText(Json& message, std::string_view text);

// One page of messages older than `cursor` (all for ""), newest first, and the cursor of the
// next page ("" when nothing older remains). The messages are in cursor order, as the store
// keeps them: the page is found by bisection and costs its own length, not the history's.
struct Page {
  std::vector<const Json*> messages;
  std::string cursor;
};
Page pageOf(const Json& messages, std::string_view cursor, std::int64_t limit);
// The same over some of a chat's messages, in cursor order.
Page pageOf(const std::vector<const Json*>& messages, std::string_view cursor, std::int64_t limit);

}  // namespace standin::messenger
