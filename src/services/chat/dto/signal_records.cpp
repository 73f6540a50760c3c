/*
 * Maps the JSON of small messaging records onto plain structs. Each record has one field table
 * that serves two entry points: a read function that fills a struct from a text being read, and a
 * to function that returns one from a parsed node. A key changed in the table therefore changes
 * both.
 */
#include "services/chat/dto/signal_records.h"

#include "core/json/field_table.h"
#include "core/json/lenient_fields.h"
#include "services/chat/dto/signal_record_readers.h"

namespace services::chat {

namespace json = core::json;
using json::field;

// The keys mix two spellings, "chat_id" and "message_id" beside "localChatId" and "contentType",
// and must stay as they are to match the JSON. "from" goes to pinnedBy and "identicon" to icon.
constexpr auto describeRecord(json::RecordTag<PinnedMessageUpdateDto>) {
  using R = PinnedMessageUpdateDto;
  return json::record<R>("PinnedMessageUpdateDto", field("chat_id", &R::chatId),
                         field("message_id", &R::messageId), field("localChatId", &R::localChatId),
                         field("from", &R::pinnedBy), field("identicon", &R::icon),
                         field("alias", &R::alias), field("clock", &R::clock),
                         field("pinned", &R::pinned), field("contentType", &R::contentType));
}

// Unlike in the pin record, the chat and message keys are "chatId" and "messageId" here, and
// "from" keeps its name.
constexpr auto describeRecord(json::RecordTag<ReactionDto>) {
  using R = ReactionDto;
  return json::record<R>("ReactionDto", field("id", &R::id), field("clock", &R::clock),
                         field("chatId", &R::chatId), field("localChatId", &R::localChatId),
                         field("from", &R::from), field("messageId", &R::messageId),
                         field("emoji", &R::emoji));
}

constexpr auto describeRecord(json::RecordTag<RemovedMessageDto>) {
  using R = RemovedMessageDto;
  return json::record<R>("RemovedMessageDto", field("chatId", &R::chatId),
                         field("messageId", &R::messageId), field("deletedBy", &R::deletedBy));
}

constexpr auto describeRecord(json::RecordTag<StatusUpdateDto>) {
  using R = StatusUpdateDto;
  using S = StatusType;
  // The first two enumerators after the type bound the accepted range and the last is the
  // fallback: 4 is kept, while 5 gives Unknown.
  return json::record<R>("StatusUpdateDto", field("publicKey", &R::publicKey),
                         field("statusType", &R::statusType,
                               json::readEnumOrFallback<S, S::Unknown, S::Inactive, S::Unknown>),
                         field("clock", &R::clock), field("text", &R::text));
}

constexpr auto describeRecord(json::RecordTag<BookmarkDto>) {
  using R = BookmarkDto;
  return json::record<R>("BookmarkDto", field("name", &R::name), field("url", &R::url),
                         field("imageUrl", &R::imageUrl), field("removed", &R::removed),
                         field("deletedAt", &R::deletedAt));
}

// Fills the caller's struct in place, for a pin nested in a larger text.
void readPinnedMessageUpdateDto(json::JsonReader& r, PinnedMessageUpdateDto& pin) {
  json::readValue(r, pin);
}

PinnedMessageUpdateDto toPinnedMessageUpdateDto(const json::JsonNode& json) {
  return json::readLeniently<PinnedMessageUpdateDto>(json);
}

// Declared in signal_records.h, so another record's field table can name it without including the
// header of the other readers.
void readReactionDto(json::JsonReader& r, ReactionDto& reaction) {
  json::readValue(r, reaction);
}

ReactionDto toReactionDto(const json::JsonNode& json) {
  return json::readLeniently<ReactionDto>(json);
}

void readRemovedMessageDto(json::JsonReader& r, RemovedMessageDto& removed) {
  json::readValue(r, removed);
}

// Missing members stay empty, so a caller that needs the message id has to check for an empty
// text.
RemovedMessageDto toRemovedMessageDto(const json::JsonNode& json) {
  return json::readLeniently<RemovedMessageDto>(json);
}

void readStatusUpdateDto(json::JsonReader& r, StatusUpdateDto& status) {
  json::readValue(r, status);
}

// With no "statusType" the result keeps the struct's default, Unknown, the same value an
// out-of-range number gives.
StatusUpdateDto toStatusUpdateDto(const json::JsonNode& json) {
  return json::readLeniently<StatusUpdateDto>(json);
}

void readBookmarkDto(json::JsonReader& r, BookmarkDto& bookmark) {
  json::readValue(r, bookmark);
}

// A missing "removed" reads as false, so such a bookmark counts as present.
BookmarkDto toBookmarkDto(const json::JsonNode& json) {
  return json::readLeniently<BookmarkDto>(json);
}

}  // namespace services::chat
