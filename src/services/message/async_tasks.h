#pragma once

#include <string_view>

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
// "tevuext_firstUnseenMessageID": {"chatId", "messageId", "error"}.
void asyncGetFirstUnseenMessageIdForTask(std::string_view argEncoded);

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
