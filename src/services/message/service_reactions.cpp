// Reactions: adding and taking back an emoji on a message, each on the pool.
#include <exception>
#include <utility>

#include "backend/guarded.h"
#include "core/json/reading.h"
#include "core/tasks/start.h"
#include "dispatch/task_arg_for.h"
#include "services/message/async_tasks.h"
#include "services/message/dto/message_replies.h"
#include "services/message/service.h"
#include "services/message/slot_support.h"
#include "services/message/task_args.h"

namespace services::message {

namespace topics = core::logging::topics;
using core::json::JsonNode;

namespace {

// Each text serves both the log record and the error in the failure event, so the two stay the
// same.
constexpr std::string_view kEmptyAddArgument = "empty chat id, message id or emoji";
constexpr std::string_view kEmptyRemoveArgument = "empty reaction id, chat id, message id or emoji";

}  // namespace

// The one way failures of both actions reach listeners, used by the argument checks as well as by
// the result slots. `addAction` is true for adding and false for removing, and an add passes an
// empty reaction id. The strings are taken by value and moved on into the event.
void Service::emitReactionFailed(std::string chatId, std::string messageId, std::string emoji,
                                 std::string reactionId, bool addAction, std::string error) {
  auto args = std::make_shared<MessageReactionActionFailedArgs>();
  args->chatId = std::move(chatId);
  args->messageId = std::move(messageId);
  args->emoji = std::move(emoji);
  args->reactionId = std::move(reactionId);
  args->addAction = addAction;
  args->error = std::move(error);
  backend::emit(*events_, messageReactionActionFailed, args);
}

// Returns before the backend has answered. The outcome arrives later as messageReactionAdded or
// messageReactionActionFailed, sent by onAsyncAddReaction.
void Service::addReactionAsync(std::string_view chatId, std::string_view messageId,
                               std::string_view emoji) {
  if (chatId.empty() || messageId.empty() || emoji.empty()) {
    LOG_ERROR(topics::messagesService, "error adding a reaction", "err", kEmptyAddArgument,
              "procName", "addReactionAsync");
    // The failure event goes out during this call, before it returns, and carries the arguments as
    // given, empty ones included. No task is started.
    emitReactionFailed(std::string(chatId), std::string(messageId), std::string(emoji), "", true,
                       std::string(kEmptyAddArgument));
    return;
  }
  auto arg = dispatch::taskArgFor<AsyncAddReactionTaskArg>(*this, &asyncAddReactionTask,
                                                           "onAsyncAddReaction");
  // The arguments are views that may end with the caller's strings, so the task, which can run
  // after this method has returned, gets copies of its own.
  arg.chatId = std::string(chatId);
  arg.messageId = std::string(messageId);
  arg.emoji = std::string(emoji);
  core::tasks::start(*threadpool_, arg, core::tasks::TaskKind::Write);
}

// Mirrors addReactionAsync, with the reaction id as a fourth value that must not be empty, since
// it names the reaction to take back.
void Service::removeReactionAsync(std::string_view reactionId, std::string_view chatId,
                                  std::string_view messageId, std::string_view emoji) {
  if (reactionId.empty() || chatId.empty() || messageId.empty() || emoji.empty()) {
    LOG_ERROR(topics::messagesService, "error removing a reaction", "err", kEmptyRemoveArgument,
              "procName", "removeReactionAsync");
    emitReactionFailed(std::string(chatId), std::string(messageId), std::string(emoji),
                       std::string(reactionId), false, std::string(kEmptyRemoveArgument));
    return;
  }
  auto arg = dispatch::taskArgFor<AsyncRemoveReactionTaskArg>(*this, &asyncRemoveReactionTask,
                                                              "onAsyncRemoveReaction");
  arg.reactionId = std::string(reactionId);
  arg.chatId = std::string(chatId);
  arg.messageId = std::string(messageId);
  arg.emoji = std::string(emoji);
  core::tasks::start(*threadpool_, arg, core::tasks::TaskKind::Write);
}

// Ends in exactly one of two events when the reply is processed normally or fails while being
// read: the reaction was added, or the action failed.
void Service::onAsyncAddReaction(const std::string& response) {
  // Created outside the guarded work because the failure branch reads from it whatever was filled
  // in before the throw.
  auto args = std::make_shared<MessageAddRemoveReactionArgs>();
  backend::guarded(
      [&] {
        const JsonNode result = backend::readJsonValue(response);
        if (!result.is_object())
          throw backend::RpcException("add reaction response is not a json object");
        // The ids and the emoji are taken over before throwIfError, and this order matters: a
        // reply with an error for chat "c1" then gives a failure event that names "c1". With the
        // check first, those fields would be empty. They do stay empty when the reply is not a
        // JSON object.
        ReactionChangeReply reply = toReactionChangeReply(result);
        args->chatId = std::move(reply.chatId);
        args->messageId = std::move(reply.messageId);
        args->emoji = std::move(reply.emoji);
        detail::throwIfError(result);
        // The new reaction's id comes from the first entry of "emojiReactions". If the list is
        // missing, of another type or empty, the success event still goes out, with an empty
        // reaction id.
        if (const JsonNode* reactions = core::json::member(result, "emojiReactions");
            reactions != nullptr && reactions->is_array() && !reactions->empty())
          args->reactionId = chat::toReactionDto(reactions->front()).id;
        backend::emit(*events_, messageReactionAdded, args);
      },
      [&](const std::string& kind, const std::string& text) {
        backend::logSlotFailure(topics::messagesService, "onAsyncAddReaction", kind, text);
        emitReactionFailed(args->chatId, args->messageId, args->emoji, "", true, text);
      });
}

// Works like onAsyncAddReaction, except that the reaction id is part of the reply's own fields and
// so is known in the failure event too.
void Service::onAsyncRemoveReaction(const std::string& response) {
  auto args = std::make_shared<MessageAddRemoveReactionArgs>();
  backend::guarded(
      [&] {
        const JsonNode result = backend::readJsonValue(response);
        if (!result.is_object())
          throw backend::RpcException("remove reaction response is not a json object");
        ReactionChangeReply reply = toReactionChangeReply(result);
        args->reactionId = std::move(reply.reactionId);
        args->chatId = std::move(reply.chatId);
        args->messageId = std::move(reply.messageId);
        args->emoji = std::move(reply.emoji);
        // Placed after the four fields are stored, so that a backend error reaches listeners
        // together with the reaction it concerns.
        detail::throwIfError(result);
        backend::emit(*events_, messageReactionRemoved, args);
      },
      [&](const std::string& kind, const std::string& text) {
        backend::logSlotFailure(topics::messagesService, "onAsyncRemoveReaction", kind, text);
        emitReactionFailed(args->chatId, args->messageId, args->emoji, args->reactionId, false,
                           text);
      });
}

}  // namespace services::message
