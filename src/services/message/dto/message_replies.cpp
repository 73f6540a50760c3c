/*
 * Turns the JSON answers of the message tasks into plain reply structs. A describeRecord overload,
 * picked by its RecordTag, ties a struct's members to their JSON keys, and the matching to...
 * function passes the node to json::readLeniently for that struct. The overloads have deduced
 * return types, so they must stay above the functions that rely on them. Nothing is shared between
 * calls.
 */
#include "services/message/dto/message_replies.h"

#include "core/json/field_table.h"

namespace services::message {

namespace json = core::json;
using json::field;

constexpr auto describeRecord(json::RecordTag<FirstUnseenReply>) {
  using R = FirstUnseenReply;
  return json::record<R>("FirstUnseenReply", field("error", &R::error), field("chatId", &R::chatId),
                         field("messageId", &R::messageId));
}

constexpr auto describeRecord(json::RecordTag<MessageByIdReply>) {
  using R = MessageByIdReply;
  // Requiring "error" keeps a reply that lacks the key from passing as a success, since an empty
  // `error` is what allows the message to be read.
  return json::record<R>("MessageByIdReply", field("requestId", &R::requestId).required(),
                         field("messageId", &R::messageId).required(),
                         field("error", &R::error).required());
}

constexpr auto describeRecord(json::RecordTag<ReactionChangeReply>) {
  using R = ReactionChangeReply;
  // The reply to an added reaction has no "reactionId", so the key is left optional and the member
  // stays empty.
  return json::record<R>("ReactionChangeReply", field("reactionId", &R::reactionId),
                         field("chatId", &R::chatId), field("messageId", &R::messageId),
                         field("emoji", &R::emoji));
}

constexpr auto describeRecord(json::RecordTag<UnfurlReply>) {
  using R = UnfurlReply;
  // The plan's and the unfurl's replies share this table. "response" is left out because its shape
  // differs between them, and "requestedUrls" stays empty for a plan.
  return json::record<R>("UnfurlReply", field("requestUuid", &R::requestUuid),
                         field("error", &R::error), field("requestedUrls", &R::requestedUrls));
}

constexpr auto describeRecord(json::RecordTag<MarkedAsReadReply>) {
  using R = MarkedAsReadReply;
  // Without strictKind the lenient reading would turn a "messagesIds" of another kind into an
  // empty list, as if no message had been named. "error" is not among the fields, so a caller has
  // to take it from the node.
  return json::record<R>("MarkedAsReadReply", field("chatId", &R::chatId),
                         field("messagesIds", &R::messagesIds).strictKind(),
                         field("count", &R::count),
                         field("countWithMentions", &R::countWithMentions));
}

constexpr auto describeRecord(json::RecordTag<MarkedAsUnreadReply>) {
  using R = MarkedAsUnreadReply;
  return json::record<R>("MarkedAsUnreadReply", field("chatId", &R::chatId),
                         field("messageId", &R::messageId),
                         field("messagesCount", &R::messagesCount),
                         field("messagesWithMentionsCount", &R::messagesWithMentionsCount));
}

constexpr auto describeRecord(json::RecordTag<ReactionsReply>) {
  using R = ReactionsReply;
  // Reactions go through chat::readReactionDto, so their shape is settled in the chat code and not
  // here. A failed fetch sends only "chatId" and "error", which leaves the id and the list empty.
  return json::record<R>("ReactionsReply", field("chatId", &R::chatId),
                         field("messageId", &R::messageId),
                         field("reactions", &R::reactions, chat::readReactionDto));
}

FirstUnseenReply toFirstUnseenReply(const json::JsonNode& json) {
  return json::readLeniently<FirstUnseenReply>(json);
}

MessageByIdReply toMessageByIdReply(const json::JsonNode& json) {
  return json::readLeniently<MessageByIdReply>(json);
}

ReactionChangeReply toReactionChangeReply(const json::JsonNode& json) {
  return json::readLeniently<ReactionChangeReply>(json);
}

UnfurlReply toUnfurlReply(const json::JsonNode& json) {
  return json::readLeniently<UnfurlReply>(json);
}

MarkedAsReadReply toMarkedAsReadReply(const json::JsonNode& json) {
  return json::readLeniently<MarkedAsReadReply>(json);
}

MarkedAsUnreadReply toMarkedAsUnreadReply(const json::JsonNode& json) {
  return json::readLeniently<MarkedAsUnreadReply>(json);
}

ReactionsReply toReactionsReply(const json::JsonNode& json) {
  return json::readLeniently<ReactionsReply>(json);
}

}  // namespace services::message
