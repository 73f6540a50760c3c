/*
 * Decodes a pinned message through a field table that leaves the nested "message" to the chat
 * service's reader. Both public functions go through readPinnedMessageDto, so a pin is read by the
 * same table alone or inside another record.
 */
#include "services/message/dto/pinned_message.h"

#include "core/json/field_table.h"

namespace services::message {

namespace json = core::json;

constexpr auto describeRecord(json::RecordTag<PinnedMessageDto>) {
  using json::field;
  using R = PinnedMessageDto;
  return json::record<R>("PinnedMessageDto", field("pinnedAt", &R::pinnedAt),
                         field("pinnedBy", &R::pinnedBy),
                         field("message", &R::message, chat::readMessageDto));
}

void readPinnedMessageDto(json::JsonReader& r, PinnedMessageDto& pinned) {
  json::readValue(r, pinned);
}

PinnedMessageDto toPinnedMessageDto(const json::JsonNode& json) {
  return json::decodeNode<PinnedMessageDto>(json, json::DecodeSetting::lenientKinds,
                                            readPinnedMessageDto);
}

}  // namespace services::message
