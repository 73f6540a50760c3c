#include "services/shared_urls/dto/shared_url.h"

#include "core/json/reading.h"

namespace services::shared_urls {

using core::json::intOf;
using core::json::member;
using core::json::optInt;
using core::json::optText;
using core::json::JsonNode;

namespace {

const JsonNode* part(const JsonNode& result, std::string_view key) {
  const JsonNode* found = result.is_object() ? member(result, key) : nullptr;
  return found != nullptr && found->is_object() ? found : nullptr;
}

}  // namespace

SharedUrlDto toSharedUrlDto(const JsonNode& result) {
  SharedUrlDto out;
  if (const JsonNode* c = part(result, "community")) {
    out.community.displayName = optText(*c, "displayName");
    out.community.description = optText(*c, "description");
    out.community.membersCount = optInt(*c, "membersCount");
    out.community.color = optText(*c, "color");
    if (const JsonNode* tags = member(*c, "tagIndices"); tags != nullptr && tags->is_array())
      for (const auto& tag : *tags) out.community.tagIndices.push_back(intOf(tag));
    out.community.communityId = optText(*c, "communityId");
  }
  if (const JsonNode* ch = part(result, "channel")) {
    out.channel.emoji = optText(*ch, "emoji");
    out.channel.displayName = optText(*ch, "displayName");
    out.channel.description = optText(*ch, "description");
    out.channel.color = optText(*ch, "color");
    out.channel.uuid = optText(*ch, "channelUuid");
  }
  if (const JsonNode* u = part(result, "contact")) {
    out.contact.displayName = optText(*u, "displayName");
    out.contact.description = optText(*u, "description");
    out.contact.publicKey = optText(*u, "publicKey");
  }
  return out;
}

}  // namespace services::shared_urls
