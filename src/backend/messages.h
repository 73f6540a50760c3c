#pragma once

// The backend's calls on single messages: deleting, editing, sending again, reading one, pinning
// and deleting a community member's messages. Synchronous; each raises RpcException when the
// call fails.

#include <string_view>

#include "backend/rpc.h"
#include "core/error.h"

namespace backend {

// A failure a reply reports inside its result ("error"), rather than as a backend error.
MIRVOK_DECLARE_ERROR(CatchableError, core::Error);

// "tevuext_deleteMessageAndSend" with [messageId].
RpcResponse deleteMessageAndSend(std::string_view messageId);
// "tevuext_editMessage" with [{"id", "text"}].
RpcResponse editMessage(std::string_view messageId, std::string_view text);
// "tevuext_reSendChatMessage" with [messageId].
RpcResponse resendChatMessage(std::string_view messageId);
// "tevuext_messageByMessageID" with [messageId].
RpcResponse getMessageByMessageId(std::string_view messageId);
// "tevuext_sendPinMessage" with [{"message_id", "pinned", "chat_id"}].
RpcResponse pinUnpinMessage(std::string_view chatId, std::string_view messageId, bool pin);
// "tevuext_deleteCommunityMemberMessages" with [{"communityId", "memberPubKey", "messages",
// "deleteAll"}]; `messages` is an array of {"id", "chat_id"}.
RpcResponse deleteCommunityMemberMessages(std::string_view communityId,
                                          std::string_view memberPubKey, const JsonNode& messages,
                                          bool deleteAll);

}  // namespace backend
