#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "core/json/json_node.h"

// The message service's task procedures of its first share; each runs on a pool worker with
// its argument's text, touches nothing but the backend, and always finishes unless the
// application quits.
namespace services::message {

// "tevuext_chatMessages", then "tevuext_emojiReactionsByChatID" with the same params:
// {"chatId", "messages", "messagesCursor", "reactions"}, or {"chatId", "error"}.
void asyncFetchChatMessagesTask(std::string_view argEncoded);
// "tevuext_chatPinnedMessages", then "tevuext_emojiReactionsByChatIDMessageID" per pinned
// message in order: {"chatId", "pinnedMessages", "pinnedMessagesCursor", "reactions"}, or
// {"chatId", "error"}.
void asyncFetchPinnedChatMessagesTask(std::string_view argEncoded);
// "tevuext_firstUnseenMessageID": {"messageId", "chatId", "error"}.
void asyncGetFirstUnseenMessageIdForTask(std::string_view argEncoded);

// "tevuext_markAllRead": {"chatId", "activityCenterNotifications", "error"}, or {"chatId",
// "error"}.
void asyncMarkAllMessagesReadTask(std::string_view argEncoded);
// "tevuext_markMessagesRead": {"chatId", "messagesIds", "count", "countWithMentions",
// "activityCenterNotifications", "error"} ("no message has updated" for a zero count), or
// {"chatId", "messagesIds", "error"}.
void asyncMarkCertainMessagesReadTask(std::string_view argEncoded);
// "tevuext_markMessageAsUnread": {"chatId", "messageId", "messagesCount",
// "messagesWithMentionsCount", "error", "activityCenterNotifications"}.
void asyncMarkMessageAsUnreadTask(std::string_view argEncoded);

// "tevuext_emojiReactionsByChatIDMessageID": {"chatId", "messageId", "reactions"}, or
// {"chatId", "error"}.
void asyncFetchReactionsForMessageTask(std::string_view argEncoded);
// "tevuext_messageByMessageID": {"error", "message", "requestId", "messageId"}.
void asyncGetMessageByMessageIdTask(std::string_view argEncoded);
// "tevuext_getCommunityMemberAllMessages": {"communityId", "error", "messages"}.
void asyncLoadCommunityMemberAllMessagesTask(std::string_view argEncoded);
// "tevuext_allMessagesFromChatsAndCommunitiesWhichMatchTerm": {"communityIds", "chatIds",
// "messages", "error"}, or the two lists and "error".
void asyncSearchMessagesInChatsAndCommunitiesTask(std::string_view argEncoded);

// The read counters of the chat in a "seenAndUnseenMessages" array: those of the first element
// naming the chat exactly, else (0, 0).
std::pair<std::int64_t, std::int64_t> findSeenUnseenCounts(std::string_view chatId,
                                                           const core::json::JsonNode& node);

// "tevuext_sendEmojiReaction": {"chatId", "messageId", "emoji", "error", "emojiReactions"}
// ("emojiReactions" when the reply holds it), or the three texts and "error".
void asyncAddReactionTask(std::string_view argEncoded);
// "tevuext_sendEmojiReactionRetraction": {"reactionId", "chatId", "messageId", "emoji", "error"}.
void asyncRemoveReactionTask(std::string_view argEncoded);

// "linkpreview_getTextURLsToUnfurl": {"error", "response", "requestUuid"}.
void asyncGetTextURLsToUnfurlTask(std::string_view argEncoded);
// "linkpreview_unfurlURLs": {"error", "response", "requestedUrls", "requestUuid"}.
void unfurlUrlsTask(std::string_view argEncoded);

}  // namespace services::message
