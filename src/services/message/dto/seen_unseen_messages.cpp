/*
 * Decodes one chat's read counters from a JSON node through a field table.
 */
#include "services/message/dto/seen_unseen_messages.h"

#include "core/json/field_table.h"

namespace services::message {

namespace json = core::json;

constexpr auto describeRecord(json::RecordTag<SeenUnseenMessagesDto>) {
  using json::field;
  using R = SeenUnseenMessagesDto;
  // No field is required, so {"chatId": "a", "count": 2} is accepted and leaves countWithMentions
  // at 0 and seen at false.
  return json::record<R>(
      "SeenUnseenMessagesDto", field("chatId", &R::chatId), field("count", &R::count),
      field("countWithMentions", &R::countWithMentions), field("seen", &R::seen));
}

SeenUnseenMessagesDto toSeenUnseenMessagesDto(const json::JsonNode& json) {
  return json::decodeNode<SeenUnseenMessagesDto>(json, json::DecodeSetting::lenientKinds);
}

}  // namespace services::message
