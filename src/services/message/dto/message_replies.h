#pragma once

// What the message tasks hand back to the service, read as the backend's records are: a member
// of another kind gives an empty text.

#include <cstdint>
#include <string>
#include <vector>

#include "core/json/json_node.h"
#include "services/chat/dto/signal_records.h"

namespace services::message {

// The first unseen message of a chat.
struct FirstUnseenReply {
  std::string error;
  std::string chatId;
  std::string messageId;
};

// A message looked up by id; the three members are required. The message itself, under
// "message", is read only when `error` is empty.
struct MessageByIdReply {
  std::string requestId;
  std::string messageId;
  std::string error;
};

// A reaction added or removed; "reactionId" only in the removal's reply.
struct ReactionChangeReply {
  std::string reactionId;
  std::string chatId;
  std::string messageId;
  std::string emoji;
};

// An unfurling plan's or an unfurl's outcome; the plan or the previews, under "response", are
// read only when `error` is empty.
struct UnfurlReply {
  std::string requestUuid;
  std::string error;
  std::vector<std::string> requestedUrls;  // the unfurl's only
};

// Some messages marked read; "messagesIds" must be an array.
struct MarkedAsReadReply {
  std::string chatId;
  std::vector<std::string> messagesIds;
  std::int64_t count = 0;
  std::int64_t countWithMentions = 0;
};

struct MarkedAsUnreadReply {
  std::string chatId;
  std::string messageId;
  std::int64_t messagesCount = 0;
  std::int64_t messagesWithMentionsCount = 0;
};

// The reactions of one message.
struct ReactionsReply {
  std::string chatId;
  std::string messageId;
  std::vector<chat::ReactionDto> reactions;
};

FirstUnseenReply toFirstUnseenReply(const core::json::JsonNode& json);
MessageByIdReply toMessageByIdReply(const core::json::JsonNode& json);
ReactionChangeReply toReactionChangeReply(const core::json::JsonNode& json);
UnfurlReply toUnfurlReply(const core::json::JsonNode& json);
MarkedAsReadReply toMarkedAsReadReply(const core::json::JsonNode& json);
MarkedAsUnreadReply toMarkedAsUnreadReply(const core::json::JsonNode& json);
ReactionsReply toReactionsReply(const core::json::JsonNode& json);

}  // namespace services::message
