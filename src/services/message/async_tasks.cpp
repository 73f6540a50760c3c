#include "services/message/async_tasks.h"

#include <string>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/finish.h"
#include "global/text_helpers.h"
#include "services/message/dto/seen_unseen_messages.h"
#include "services/message/task_args.h"

namespace services::message {

using core::json::JsonNode;
using core::json::member;

namespace {

// A result member taken only when the reply's result is an object holding it; else null.
JsonNode takenOrNull(const JsonNode& result, std::string_view key) {
  const JsonNode* taken = member(result, key);
  return taken != nullptr ? *taken : JsonNode();
}

JsonNode pageParams(const AsyncFetchChatMessagesTaskArg& arg) {
  return JsonNode::array({arg.chatId, arg.msgCursor, arg.limit});
}

}  // namespace

void asyncFetchChatMessagesTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncFetchChatMessagesTaskArg(argEncoded);
  if (!arg) return;
  JsonNode result = {{"chatId", arg->chatId}};
  backend::guarded(
      [&] {
        const JsonNode params = pageParams(*arg);
        const auto page = backend::callPrivateRPC(global::tevuextMethod("chatMessages"), params);
        result["messages"] = takenOrNull(page.result, "messages");
        result["messagesCursor"] = takenOrNull(page.result, "cursor");
        // The reactions of the page the request started from.
        result["reactions"] =
            backend::callPrivateRPC(global::tevuextMethod("emojiReactionsByChatID"), params).result;
      },
      [&](const std::string& message) {
        result = {{"chatId", arg->chatId}, {"error", message}};
      });
  core::tasks::finish(*arg, result);
}

void asyncFetchPinnedChatMessagesTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncFetchChatMessagesTaskArg(argEncoded);
  if (!arg) return;
  JsonNode result = {{"chatId", arg->chatId}};
  backend::guarded(
      [&] {
        const auto page =
            backend::callPrivateRPC(global::tevuextMethod("chatPinnedMessages"), pageParams(*arg));
        const JsonNode pinned = takenOrNull(page.result, "pinnedMessages");
        result["pinnedMessages"] = pinned;
        result["pinnedMessagesCursor"] = takenOrNull(page.result, "cursor");
        std::vector<std::string> ids;
        if (pinned.is_array()) {
          for (const JsonNode& element : pinned) {
            const JsonNode* message = member(element, "message");
            if (message == nullptr || !message->is_object()) continue;
            ids.push_back(core::json::textOf(core::json::required(*message, "id")));
          }
        }
        JsonNode reactions = JsonNode::array();
        for (const auto& id : ids) {
          const auto found =
              backend::callPrivateRPC(global::tevuextMethod("emojiReactionsByChatIDMessageID"),
                                      JsonNode::array({arg->chatId, id}));
          if (!found.result.is_array()) continue;
          for (const JsonNode& reaction : found.result) reactions.push_back(reaction);
        }
        result["reactions"] = std::move(reactions);
      },
      [&](const std::string& message) {
        result = {{"chatId", arg->chatId}, {"error", message}};
      });
  core::tasks::finish(*arg, result);
}

void asyncGetFirstUnseenMessageIdForTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncGetFirstUnseenMessageIdForTaskArg(argEncoded);
  if (!arg) return;
  JsonNode result = {{"messageId", ""}, {"chatId", arg->chatId}, {"error", ""}};
  backend::guarded(
      [&] {
        const auto found = backend::callPrivateRPC(global::tevuextMethod("firstUnseenMessageID"),
                                                   JsonNode::array({arg->chatId}));
        if (found.result.is_string()) result["messageId"] = found.result;
      },
      [&](const std::string& kind, const std::string& text) {
        LOG_ERROR(core::logging::topics::messagesService, "error: ", "procName",
                  "getFirstUnseenMessageIdFor", "errName", kind, "errDesription", text, "chatId",
                  arg->chatId);
        result["error"] = text;
      });
  core::tasks::finish(*arg, result);
}

std::pair<std::int64_t, std::int64_t> findSeenUnseenCounts(std::string_view chatId,
                                                           const JsonNode& node) {
  if (!node.is_array()) return {0, 0};
  for (const JsonNode& element : node) {
    const auto counts = toSeenUnseenMessagesDto(element);
    if (counts.chatId == chatId) return {counts.count, counts.countWithMentions};
  }
  return {0, 0};
}

namespace {

// The result's "activityCenterNotifications", unchanged; an empty object without one.
JsonNode notificationsOf(const JsonNode& result) {
  const JsonNode* found = member(result, "activityCenterNotifications");
  return found != nullptr ? *found : JsonNode::object();
}

JsonNode seenAndUnseenOf(const JsonNode& result) {
  const JsonNode* found = member(result, "seenAndUnseenMessages");
  return found != nullptr ? *found : JsonNode::object();
}

}  // namespace

void asyncMarkAllMessagesReadTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncMarkAllMessagesReadTaskArg(argEncoded);
  if (!arg) return;
  JsonNode result;
  backend::guarded(
      [&] {
        const auto reply = backend::callPrivateRPC(global::tevuextMethod("markAllRead"),
                                                   JsonNode::array({arg->chatId}));
        result = {{"chatId", arg->chatId},
                  {"activityCenterNotifications", notificationsOf(reply.result)},
                  {"error", nullptr}};
      },
      [&](const std::string& message) {
        result = {{"chatId", arg->chatId}, {"error", message}};
      });
  core::tasks::finish(*arg, result);
}

void asyncMarkCertainMessagesReadTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncMarkCertainMessagesReadTaskArg(argEncoded);
  if (!arg) return;
  const JsonNode ids = arg->messagesIds;
  JsonNode result;
  backend::guarded(
      [&] {
        const auto reply = backend::callPrivateRPC(global::tevuextMethod("markMessagesRead"),
                                                   JsonNode::array({arg->chatId, ids}));
        const auto [count, countWithMentions] =
            findSeenUnseenCounts(arg->chatId, seenAndUnseenOf(reply.result));
        result = {{"chatId", arg->chatId},
                  {"messagesIds", ids},
                  {"count", count},
                  {"countWithMentions", countWithMentions},
                  {"activityCenterNotifications", notificationsOf(reply.result)},
                  {"error", count == 0 ? "no message has updated" : ""}};
      },
      [&](const std::string& message) {
        result = {{"chatId", arg->chatId}, {"messagesIds", ids}, {"error", message}};
      });
  core::tasks::finish(*arg, result);
}

void asyncMarkMessageAsUnreadTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncMarkMessageAsUnreadTaskArg(argEncoded);
  if (!arg) return;
  JsonNode result = {{"chatId", arg->chatId},
                     {"messageId", arg->messageId},
                     {"messagesCount", 0},
                     {"messagesWithMentionsCount", 0},
                     {"error", ""}};
  backend::guarded(
      [&] {
        const auto reply = backend::callPrivateRPC(global::tevuextMethod("markMessageAsUnread"),
                                                   JsonNode::array({arg->chatId, arg->messageId}));
        result["activityCenterNotifications"] = notificationsOf(reply.result);
        const auto [count, countWithMentions] =
            findSeenUnseenCounts(arg->chatId, seenAndUnseenOf(reply.result));
        result["messagesCount"] = count;
        result["messagesWithMentionsCount"] = countWithMentions;
      },
      [&](const std::string& message) {
        LOG_ERROR(core::logging::topics::messagesService, "asyncMarkMessageAsUnreadTask failed",
                  "message", message);
        result["error"] = message;
      });
  core::tasks::finish(*arg, result);
}

void asyncFetchReactionsForMessageTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncFetchReactionsForMessageTaskArg(argEncoded);
  if (!arg) return;
  JsonNode result;
  backend::guarded(
      [&] {
        const auto reply =
            backend::callPrivateRPC(global::tevuextMethod("emojiReactionsByChatIDMessageID"),
                                    JsonNode::array({arg->chatId, arg->messageId}));
        result = {
            {"chatId", arg->chatId}, {"messageId", arg->messageId}, {"reactions", reply.result}};
      },
      [&](const std::string& message) {
        result = {{"chatId", arg->chatId}, {"error", message}};
      });
  core::tasks::finish(*arg, result);
}

void asyncGetMessageByMessageIdTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncGetMessageByMessageIdTaskArg(argEncoded);
  if (!arg) return;
  JsonNode result;
  backend::guarded(
      [&] {
        const auto reply = backend::callPrivateRPC(global::tevuextMethod("messageByMessageID"),
                                                   JsonNode::array({arg->messageId}));
        result = {{"error", ""},
                  {"message", reply.result},
                  {"requestId", arg->requestId},
                  {"messageId", arg->messageId}};
      },
      [&](const std::string& message) {
        LOG_ERROR(core::logging::topics::messagesService, "asyncGetMessageByMessageIdTask failed",
                  "message", message);
        result = {{"error", message},
                  {"message", ""},
                  {"requestId", arg->requestId},
                  {"messageId", arg->messageId}};
      });
  core::tasks::finish(*arg, result);
}

void asyncLoadCommunityMemberAllMessagesTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncLoadCommunityMemberAllMessagesTaskArg(argEncoded);
  if (!arg) return;
  JsonNode result = {{"communityId", arg->communityId}, {"error", ""}};
  backend::guarded(
      [&] {
        const JsonNode request = {{"communityId", arg->communityId},
                                  {"memberPublicKey", arg->memberPubKey}};
        result["messages"] =
            backend::callPrivateRPC(global::tevuextMethod("getCommunityMemberAllMessages"),
                                    JsonNode::array({request}))
                .result;
      },
      [&](const std::string& kind, const std::string& text) {
        LOG_ERROR(core::logging::topics::messagesService, "error: ", "procName",
                  "asyncLoadCommunityMemberAllMessagesTask", "errName", kind, "errDesription", text,
                  "communityId", arg->communityId, "memberPubKey", arg->memberPubKey);
        result["error"] = text;
      });
  core::tasks::finish(*arg, result);
}

void asyncSearchMessagesInChatsAndCommunitiesTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncSearchMessagesInChatsAndCommunitiesTaskArg(argEncoded);
  if (!arg) return;
  const JsonNode communityIds = arg->communityIds;
  const JsonNode chatIds = arg->chatIds;
  JsonNode result;
  backend::guarded(
      [&] {
        const auto reply = backend::callPrivateRPC(
            global::tevuextMethod("allMessagesFromChatsAndCommunitiesWhichMatchTerm"),
            JsonNode::array({communityIds, chatIds, arg->searchTerm, arg->caseSensitive}));
        result = {{"communityIds", communityIds},
                  {"chatIds", chatIds},
                  {"searchTerm", arg->searchTerm},
                  {"messages", reply.result},
                  {"error", nullptr}};
      },
      [&](const std::string& message) {
        result = {{"communityIds", communityIds},
                  {"chatIds", chatIds},
                  {"searchTerm", arg->searchTerm},
                  {"error", message}};
      });
  core::tasks::finish(*arg, result);
}

namespace {

// A reply whose result holds a non-empty "error" text failed, like a backend error.
void throwIfResultError(const JsonNode& result) {
  if (std::string error = core::json::optText(result, "error"); !error.empty())
    throw backend::RpcException(error);
}

}  // namespace

void asyncAddReactionTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncAddReactionTaskArg(argEncoded);
  if (!arg) return;
  const JsonNode texts = {
      {"chatId", arg->chatId}, {"messageId", arg->messageId}, {"emoji", arg->emoji}};
  JsonNode result = texts;
  result["error"] = "";
  backend::guarded(
      [&] {
        const auto reply =
            backend::callPrivateRPC(global::tevuextMethod("sendEmojiReaction"),
                                    JsonNode::array({arg->chatId, arg->messageId, arg->emoji}));
        throwIfResultError(reply.result);
        if (const JsonNode* reactions = member(reply.result, "emojiReactions");
            reactions != nullptr)
          result["emojiReactions"] = *reactions;
      },
      [&](const std::string& message) {
        result = texts;
        result["error"] = message;
      });
  core::tasks::finish(*arg, result);
}

void asyncRemoveReactionTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncRemoveReactionTaskArg(argEncoded);
  if (!arg) return;
  JsonNode result = {{"reactionId", arg->reactionId},
                     {"chatId", arg->chatId},
                     {"messageId", arg->messageId},
                     {"emoji", arg->emoji},
                     {"error", ""}};
  backend::guarded(
      [&] {
        const auto reply =
            backend::callPrivateRPC(global::tevuextMethod("sendEmojiReactionRetraction"),
                                    JsonNode::array({arg->reactionId}));
        throwIfResultError(reply.result);
      },
      [&](const std::string& message) { result["error"] = message; });
  core::tasks::finish(*arg, result);
}

void asyncGetTextURLsToUnfurlTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncGetTextURLsToUnfurlTaskArg(argEncoded);
  if (!arg) return;
  JsonNode result = {{"error", ""}, {"response", ""}, {"requestUuid", arg->requestUuid}};
  backend::guarded(
      [&] {
        result["response"] =
            backend::callPrivateRPC("linkpreview_getTextURLsToUnfurl", JsonNode::array({arg->text}))
                .result;
      },
      [&](const std::string& message) {
        LOG_ERROR(core::logging::topics::messagesService,
                  "asyncGetTextURLsToUnfurlTask failed:", "msg", message);
        result["error"] = message;
      });
  core::tasks::finish(*arg, result);
}

void unfurlUrlsTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncUnfurlUrlsTaskArg(argEncoded);
  if (!arg) return;
  const JsonNode urls = arg->urls;
  JsonNode result = {
      {"error", ""}, {"response", ""}, {"requestedUrls", urls}, {"requestUuid", arg->requestUuid}};
  backend::guarded(
      [&] {
        result["response"] =
            backend::callPrivateRPC("linkpreview_unfurlURLs", JsonNode::array({urls})).result;
      },
      [&](const std::string& message) {
        LOG_ERROR(core::logging::topics::messagesService, "unfurlUrlsTask failed", "message",
                  message);
        result["error"] = message;
      });
  core::tasks::finish(*arg, result);
}

}  // namespace services::message
