/*
 * Turns message operations into private RPC calls: each function packs its arguments into a JSON
 * array and returns what `callPrivateRPC` gives, without looking at the reply. Calls that need
 * only a message id send it as the bare element through `textParams`, while the others send one
 * object with named members.
 */
#include "backend/messages.h"

#include <string>

namespace backend {

namespace {

// The parameters are positional, so even a single text is wrapped in an array: "0x1" becomes
// ["0x1"].
JsonNode textParams(std::string_view text) {
  return JsonNode::array({std::string(text)});
}

}  // namespace

RpcResponse deleteMessageAndSend(std::string_view messageId) {
  return callPrivateRPC("tevuext_deleteMessageAndSend", textParams(messageId));
}

RpcResponse editMessage(std::string_view messageId, std::string_view text) {
  JsonNode edit = JsonNode::object();
  edit["id"] = std::string(messageId);
  edit["text"] = std::string(text);
  // `edit` is moved into the array and must not be used after this line.
  return callPrivateRPC("tevuext_editMessage", JsonNode::array({std::move(edit)}));
}

RpcResponse resendChatMessage(std::string_view messageId) {
  return callPrivateRPC("tevuext_reSendChatMessage", textParams(messageId));
}

RpcResponse getMessageByMessageId(std::string_view messageId) {
  return callPrivateRPC("tevuext_messageByMessageID", textParams(messageId));
}

RpcResponse pinUnpinMessage(std::string_view chatId, std::string_view messageId, bool pin) {
  JsonNode request = JsonNode::object();
  request["message_id"] = std::string(messageId);
  // One method serves both directions: true pins, false unpins.
  request["pinned"] = pin;
  request["chat_id"] = std::string(chatId);
  return callPrivateRPC("tevuext_sendPinMessage", JsonNode::array({std::move(request)}));
}

RpcResponse deleteCommunityMemberMessages(std::string_view communityId,
                                          std::string_view memberPubKey, const JsonNode& messages,
                                          bool deleteAll) {
  JsonNode request = JsonNode::object();
  request["communityId"] = std::string(communityId);
  request["memberPubKey"] = std::string(memberPubKey);
  // Copies the caller's array, which stays unchanged when `request` is moved below.
  request["messages"] = messages;
  request["deleteAll"] = deleteAll;
  return callPrivateRPC("tevuext_deleteCommunityMemberMessages",
                        JsonNode::array({std::move(request)}));
}

}  // namespace backend
