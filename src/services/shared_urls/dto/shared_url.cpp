/*
 * Decodes the backend's reply for a share link into plain records. Each describeRecord overload
 * maps JSON member names to struct fields; the tag parameter lets the decoder pick the overload by
 * record type, and the outer record reaches the nested ones the same way. A new field needs an
 * entry here, or it keeps its default.
 */
#include "services/shared_urls/dto/shared_url.h"

#include "core/json/field_table.h"

namespace services::shared_urls {

constexpr auto describeRecord(core::json::RecordTag<SharedCommunityDto>) {
  using core::json::field;
  using R = SharedCommunityDto;
  return core::json::record<R>(
      "SharedCommunityDto", field("displayName", &R::displayName),
      field("description", &R::description), field("membersCount", &R::membersCount),
      field("color", &R::color), field("tagIndices", &R::tagIndices),
      field("communityId", &R::communityId));
}

constexpr auto describeRecord(core::json::RecordTag<SharedChannelDto>) {
  using core::json::field;
  using R = SharedChannelDto;
  // The last entry is where the names part: the JSON member "channelUuid" fills the field uuid.
  return core::json::record<R>("SharedChannelDto", field("emoji", &R::emoji),
                               field("displayName", &R::displayName),
                               field("description", &R::description), field("color", &R::color),
                               field("channelUuid", &R::uuid));
}

constexpr auto describeRecord(core::json::RecordTag<SharedContactDto>) {
  using core::json::field;
  using R = SharedContactDto;
  return core::json::record<R>("SharedContactDto", field("displayName", &R::displayName),
                               field("description", &R::description),
                               field("publicKey", &R::publicKey));
}

// The parser's result: the link's parts; `unsupportedLink` is the caller's.
constexpr auto describeRecord(core::json::RecordTag<SharedUrlDto>) {
  using core::json::field;
  using R = SharedUrlDto;
  return core::json::record<R>("SharedUrlDto", field("community", &R::community),
                               field("channel", &R::channel), field("contact", &R::contact));
}

// The lenient setting keeps one member of the wrong kind from failing the whole link.
SharedUrlDto toSharedUrlDto(const core::json::JsonNode& result) {
  return core::json::decodeNode<SharedUrlDto>(result, core::json::DecodeSetting::lenientKinds);
}

}  // namespace services::shared_urls
