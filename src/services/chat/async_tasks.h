#pragma once

#include <string_view>

// The chat service's task procedures; each runs on a pool worker with its argument's text,
// touches nothing but the backend (and the bridge's image writer), and always finishes unless
// the application quits.
namespace services::chat {

// "tevuext_activeChats": {"chats": the result, "error": the reply's error or null}, or
// {"error": message}.
void asyncGetActiveChatsTask(std::string_view argEncoded);
// {"response": the reply, "chatId", "error": ""}, or {"error": message, "chatId"}.
void asyncSendMessageTask(std::string_view argEncoded);
// Data URLs are written to files first (an entry the bridge cannot write is left out); the
// result as for a message.
void asyncSendImagesTask(std::string_view argEncoded);
// {"response": the result as received, "communityId", "chatId", "error": ""}, or
// {"communityId", "chatId", "error": message}.
void asyncCheckChannelPermissionsTask(std::string_view argEncoded);
// {"response": {"channels": what the reader understood}, "communityId", "error": ""}, or
// {"communityId", "error": message}.
void asyncCheckAllChannelsPermissionsTask(std::string_view argEncoded);

}  // namespace services::chat
