// Sending messages and images: the task is posted here, the reply comes back to a slot.
#include <exception>

#include "backend/guarded.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/task_arg_for.h"
#include "services/chat/async_tasks.h"
#include "services/chat/dto/link_preview.h"
#include "services/chat/link_preview_json.h"
#include "services/chat/mentions.h"
#include "services/chat/service.h"
#include "services/chat/task_args.h"
#include "services/contacts/service.h"

namespace services::chat {

namespace topics = core::logging::topics;
using core::json::JsonNode;

namespace {

// The fields every send's argument carries, the previews split and every list written.
template <class Arg>
void fillSend(Arg& arg, std::string_view chatId, std::string_view replyTo,
              std::string_view preferredUsername,
              const std::vector<std::shared_ptr<LinkPreview>>& linkPreviews,
              const std::vector<PaymentRequest>& paymentRequests) {
  // Standard and in-app previews travel in separate fields because each kind has its own writer.
  // Empty lists are written too, so the three optional fields hold a value after this call instead
  // of staying unset.
  const SplitLinkPreviews split = splitLinkPreviews(linkPreviews);
  arg.standardLinkPreviews = linkPreviewToJson(split.standard);
  arg.mirvokLinkPreviews = mirvokLinkPreviewToJson(split.inApp);
  arg.paymentRequests = paymentRequestToJson(paymentRequests);
  // The views are copied into owned strings because the task runs after the caller's buffers may
  // be gone.
  arg.chatId = std::string(chatId);
  arg.replyTo = std::string(replyTo);
  arg.preferredUsername = std::string(preferredUsername);
}

}  // namespace

// Hands the filled argument to queueSend under its chat id, wrapped in a callable that starts the
// pool task when it is run. The callable returns true once the task is started, and false when
// starting it raised, by which time failSend has announced the failure. A started task ends in
// onSendDone, which releases the chat through sendAnswered.
template <class Arg>
void Service::queueSendTask(Arg arg, std::string_view logLine) {
  // Taken out first because the capture below moves arg; reading arg.chatId within the same call
  // would depend on the order in which arguments are evaluated.
  const std::string chatId = arg.chatId;
  // logLine is captured as a view, not a copy. The callers pass string literals, which outlive the
  // queued callable; a temporary string would not.
  queueSend(chatId, [this, arg = std::move(arg), logLine] {
    // The callable needs its own guard, since it can run after the guard in sendChatMessage or
    // sendImages has ended.
    return backend::guarded(
        [&] {
          core::tasks::start(*threadpool_, arg, core::tasks::TaskKind::Write);
          return true;
        },
        [&](const std::string& text) {
          failSend(logLine, arg.chatId, text);
          return false;
        });
  });
}

void Service::sendChatMessage(std::string_view chatId, std::string_view msg,
                              std::string_view replyTo, std::int64_t contentType,
                              std::string_view preferredUsername,
                              const std::vector<std::shared_ptr<LinkPreview>>& linkPreviews,
                              const std::vector<PaymentRequest>& paymentRequests) {
  // This guard covers building the argument and queueing it. A failure here is reported through
  // the same failSend as one in the task, so listeners handle a single event.
  backend::guarded(
      [&] {
        // The slot is given by name as text, so renaming onAsyncSendMessageDone means changing
        // this string as well.
        auto arg = dispatch::taskArgFor<AsyncSendMessageTaskArg>(*this, &asyncSendMessageTask,
                                                                 "onAsyncSendMessageDone");
        // Names are replaced here, from the contacts as they are at the time of the call, so the
        // worker receives finished text and needs no contact service.
        arg.processedMsg = replaceNamesWithPubKeys(contactService_->getContacts(), msg);
        fillSend(arg, chatId, replyTo, preferredUsername, linkPreviews, paymentRequests);
        arg.contentType = contentType;
        queueSendTask(std::move(arg), "Error sending message");
      },
      [&](const std::string& text) { failSend("Error sending message", chatId, text); });
}

void Service::sendImages(std::string_view chatId, std::string_view imagePathsJson,
                         std::string_view msg, std::string_view replyTo,
                         std::string_view preferredUsername,
                         const std::vector<std::shared_ptr<LinkPreview>>& linkPreviews,
                         const std::vector<PaymentRequest>& paymentRequests) {
  backend::guarded(
      [&] {
        auto arg = dispatch::taskArgFor<AsyncSendImagesTaskArg>(*this, &asyncSendImagesTask,
                                                                "onAsyncSendImagesDone");
        fillSend(arg, chatId, replyTo, preferredUsername, linkPreviews, paymentRequests);
        arg.imagePathsJson = std::string(imagePathsJson);
        arg.msg = std::string(msg);
        queueSendTask(std::move(arg), "Error sending images");
      },
      [&](const std::string& text) { failSend("Error sending images", chatId, text); });
}

void Service::onAsyncSendMessageDone(const std::string& rpcResponseJson) {
  onSendDone(rpcResponseJson, "Error sending message");
}

void Service::onAsyncSendImagesDone(const std::string& rpcResponseJson) {
  onSendDone(rpcResponseJson, "Error sending images");
}

// Shared end of both kinds of send. An unreadable reply, a non-empty "error", a missing
// "response", a refused RPC reply or a reply without chats or messages all end in failSend with
// the caller's log text.
void Service::onSendDone(const std::string& resultText, std::string_view failureMessage) {
  // Declared outside the guard because the failure handler and the final sendAnswered both read
  // the chat id from it.
  JsonNode result;
  backend::guarded(
      [&] {
        result = backend::readJsonValue(resultText);
        const std::string error = core::json::optText(result, "error");
        // Checked before "response" is required, so the task's own error text is reported rather
        // than a missing member.
        if (!error.empty()) throw backend::RpcException(error);
        const JsonNode& response = core::json::required(result, "response");
        const GroupChatReply reply =
            processMessageUpdateAfterSend(backend::decodeRpcResponse(response.dump()));
        // This check comes after processMessageUpdateAfterSend, so whatever that call applied
        // stays applied even though the send is then announced as failed.
        if (reply.chats.empty() || reply.messages.empty())
          throw backend::RpcException("no chat or message returned");
      },
      [&](const std::string& text) {
        failSend(failureMessage, core::json::optText(result, "chatId"), text);
      });
  // Answered, well or not: the chat's next send goes.
  sendAnswered(core::json::optText(result, "chatId"));
}

void Service::failSend(std::string_view logLine, std::string_view chatId,
                       const std::string& message) {
  LOG_ERROR(topics::chatService, logLine, "msg", message);
  auto failed = std::make_shared<MessageSendingFailureArgs>();
  failed->chatId = std::string(chatId);
  failed->error = message;
  backend::emit(*events_, messageSendingFailed, failed);
}

}  // namespace services::chat
