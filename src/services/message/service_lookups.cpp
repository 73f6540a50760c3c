// Single lookups: one message by id, the reactions of one message, a member's messages.
#include <exception>
#include <utility>

#include "backend/guarded.h"
#include "backend/uuid.h"
#include "core/json/kept_list.h"
#include "core/json/reading.h"
#include "services/message/dto/message_replies.h"
#include "services/message/service.h"
#include "services/message/slot_support.h"

namespace services::message {

namespace topics = core::logging::topics;
using core::json::JsonNode;
using core::json::member;
using core::json::optText;
using core::json::required;

// Sends one getMessageFinished event whether the reply could be read or not; a listener tells the
// cases apart by `error`. The fields are collected in locals and put into the result together at
// the end.
void Service::onAsyncGetMessageById(const std::string& response) {
  auto args = std::make_shared<GetMessageResult>();
  backend::guarded(
      [&] {
        const JsonNode result = backend::readJsonValue(response);
        if (!result.is_object())
          throw backend::RpcException("getMessageById response is not an json object");
        MessageByIdReply reply = toMessageByIdReply(result);
        // The request id travels as text through the task and is turned back here into the value
        // asyncGetMessageById returned, which lets a listener match the event to its request. Text
        // that doesn't parse ends in the failure branch.
        const backend::Uuid requestId = backend::parseUuid(reply.requestId);
        std::string messageId = std::move(reply.messageId);
        std::string error = std::move(reply.error);
        chat::MessageDto message;
        // The message is demanded only when the reply has no error, because otherwise a missing
        // "message" member would replace the backend's own error text with one about the reply's
        // shape.
        if (error.empty()) message = chat::toMessageDto(required(result, "message"));
        // A backend error is kept as it came; only a reply with neither says the message is
        // missing.
        if (error.empty() && message.id.empty()) error = "message doesn't exist";
        args->requestId = requestId;
        args->messageId = std::move(messageId);
        args->message = std::move(message);
        args->error = std::move(error);
      },
      [&](const std::string& kind, const std::string& text) {
        LOG_ERROR(topics::messagesService, "response processing failed", "procName",
                  "asyncGetMessageByMessageId", "errName", kind, "errDesription", text);
        // Starts from a fresh result, so the event after a failure carries the error text and
        // nothing from the reply.
        args = std::make_shared<GetMessageResult>();
        args->error = text;
      });
  backend::emit(*events_, getMessageFinished, args);
}

// A failure is logged and nothing is sent, so listeners of signalReactionsForMessageLoaded hear
// about successful loads only.
void Service::onAsyncLoadReactionsForMessage(const std::string& response) {
  backend::guardedLog(topics::messagesService, "Error load reactions for message async", [&] {
    const JsonNode result = backend::readJsonValue(response);
    if (!result.is_object())
      throw backend::RpcException("load reactions for message response is not a json object");
    // Checked before the conversion, so a backend error is reported as such and not as reactions
    // that could not be read.
    detail::throwIfError(result);
    ReactionsReply reply = toReactionsReply(result);
    auto args = std::make_shared<ReactionsLoadedArgs>();
    args->chatId = std::move(reply.chatId);
    args->messageId = std::move(reply.messageId);
    args->reactions = std::move(reply.reactions);
    backend::emit(*events_, signalReactionsForMessageLoaded, args);
  });
}

// Turns the reply into one event with the member's messages, after resolving mentions and checking
// payment requests. A failure on the way is logged and sends no event.
void Service::onAsyncLoadCommunityMemberAllMessages(const std::string& response) {
  backend::guardedSlot(topics::messagesService, "onAsyncLoadCommunityMemberAllMessages", [&] {
    const JsonNode result = backend::readJsonValue(response);
    detail::throwIfError(result);
    const JsonNode* messages = member(result, "messages");
    // A missing or null list ends without an event, while an empty array goes on and sends one
    // with no messages. Another type, such as an object, is treated as a failure on the next line.
    if (messages == nullptr || messages->is_null()) return;
    if (!messages->is_array()) throw backend::RpcException("invalid messages type in response");
    auto args = std::make_shared<CommunityMemberMessagesArgs>();
    args->communityId = optText(result, "communityId");
    core::json::readKeptList(*messages, args->messages,
                             {topics::messagesService, "getCommunityMemberAllMessages", "messages"},
                             chat::readMessageDto);
    if (!args->messages.empty()) {
      // Mentions are replaced for the whole list in one call, whereas payment requests are checked
      // message by message.
      replaceMentionsInMessages(args->messages);
      for (auto& message : args->messages) checkPaymentRequestsInMessage(message);
    }
    backend::emit(*events_, communityMemberAllMessages, args);
  });
}

}  // namespace services::message
