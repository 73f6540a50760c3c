#pragma once

// The backend's message sends: one message (text, sticker or any content type) and a batch of
// images. Synchronous; run on a worker by the send tasks.

#include <string>
#include <string_view>
#include <vector>

#include "backend/rpc.h"

namespace backend {

// "tevuext_sendChatMessage" with one object: "chatId", "text", "responseTo", "ensName",
// "sticker" {"hash", "pack"}, "contentType", "communityId", "linkPreviews",
// "mirvokLinkPreviews", "paymentRequests". A sticker pack that is not a decimal integer fails
// with ValueError before anything is sent; a failed call raises RpcException.
RpcResponse sendChatMessage(std::string_view chatId, std::string_view text,
                            std::string_view replyTo, std::int64_t contentType,
                            std::string_view preferredUsername,
                            const JsonNode& standardLinkPreviews,
                            const JsonNode& mirvokLinkPreviews, const JsonNode& paymentRequests,
                            std::string_view communityId, std::string_view stickerHash,
                            std::string_view stickerPack);

// "tevuext_sendChatMessages" with one array: an image message (content type 7) per path, in
// order, each with the same caption, reply and arrays.
RpcResponse sendImages(std::string_view chatId, const std::vector<std::string>& imagePaths,
                       std::string_view caption, std::string_view replyTo,
                       std::string_view preferredUsername, const JsonNode& standardLinkPreviews,
                       const JsonNode& mirvokLinkPreviews, const JsonNode& paymentRequests);

}  // namespace backend
