/*
 * Builds chat messages as JSON objects and sends them to the backend in one synchronous RPC call.
 * A single message has its sticker pack turned from text into a number first, while images become
 * one object per path, sent together as one list. No state is kept between calls.
 */
#include "backend/chat.h"

#include <charconv>

namespace backend {

namespace {

constexpr std::int64_t kImageContentType = 7;

// Accepts the text only when all of it is one 64-bit decimal: "12" gives 12 and "-1" gives -1,
// while "12a", " 12" and "+12" raise.
std::int64_t decimalPack(std::string_view text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [at, failure] = std::from_chars(text.data(), end, value);
  // from_chars reports success once it has read some digits, so the end position is compared too:
  // "12a" yields 12 with `at` on the "a".
  if (text.empty() || failure != std::errc() || at != end)
    throw core::ValueError("invalid sticker pack: \"" + std::string(text) + "\"");
  return value;
}

}  // namespace

RpcResponse sendChatMessage(std::string_view chatId, std::string_view text,
                            std::string_view replyTo, std::int64_t contentType,
                            std::string_view preferredUsername,
                            const JsonNode& standardLinkPreviews,
                            const JsonNode& mirvokLinkPreviews, const JsonNode& paymentRequests,
                            std::string_view communityId, std::string_view stickerHash,
                            std::string_view stickerPack) {
  // Runs for every content type, so even a plain text message needs a number here, such as "0".
  const std::int64_t pack = decimalPack(stickerPack);
  JsonNode message = JsonNode::object();
  message["chatId"] = chatId;
  message["text"] = text;
  message["responseTo"] = replyTo;
  message["ensName"] = preferredUsername;
  message["sticker"] = {{"hash", stickerHash}, {"pack", pack}};
  message["contentType"] = contentType;
  message["communityId"] = communityId;
  message["linkPreviews"] = standardLinkPreviews;
  message["mirvokLinkPreviews"] = mirvokLinkPreviews;
  message["paymentRequests"] = paymentRequests;
  return callPrivateRPC("tevuext_sendChatMessage", JsonNode::array({std::move(message)}));
}

RpcResponse sendImages(std::string_view chatId, const std::vector<std::string>& imagePaths,
                       std::string_view caption, std::string_view replyTo,
                       std::string_view preferredUsername, const JsonNode& standardLinkPreviews,
                       const JsonNode& mirvokLinkPreviews, const JsonNode& paymentRequests) {
  JsonNode messages = JsonNode::array();
  for (const auto& path : imagePaths) {
    JsonNode message = JsonNode::object();
    message["chatId"] = chatId;
    message["contentType"] = kImageContentType;
    message["imagePath"] = path;
    message["ensName"] = preferredUsername;
    message["text"] = caption;
    message["responseTo"] = replyTo;
    message["linkPreviews"] = standardLinkPreviews;
    message["mirvokLinkPreviews"] = mirvokLinkPreviews;
    message["paymentRequests"] = paymentRequests;
    messages.push_back(std::move(message));
  }
  // The outer array is the parameter list: two images go out as [[m1, m2]], one argument holding
  // both. Without paths the call is still made, with [[]].
  return callPrivateRPC("tevuext_sendChatMessages", JsonNode::array({std::move(messages)}));
}

}  // namespace backend
