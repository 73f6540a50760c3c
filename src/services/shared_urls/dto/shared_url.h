#pragma once

// What a share link of the product names: a community, one of its channels, or a user.

#include <cstdint>
#include <string>
#include <vector>

#include "core/json/json_node.h"

namespace services::shared_urls {

struct SharedCommunityDto {
  std::string displayName;
  std::string description;
  std::int64_t membersCount = 0;
  std::string color;
  std::vector<std::int64_t> tagIndices;
  std::string communityId;
};

struct SharedChannelDto {
  std::string emoji;
  std::string displayName;
  std::string description;
  std::string color;
  std::string uuid;  // "channelUuid" in the backend's reply
};

struct SharedContactDto {
  std::string displayName;
  std::string description;
  std::string publicKey;
};

// One parse; `unsupportedLink` set means the link is no share link (or the parse failed) and
// every part is empty.
struct SharedUrlDto {
  SharedCommunityDto community;
  SharedChannelDto channel;
  SharedContactDto contact;
  bool unsupportedLink = false;
};

// The parts of the parser's result: each part only when it is an object, each member only when
// of its kind (0 for a membersCount or tag that is no integer).
SharedUrlDto toSharedUrlDto(const core::json::JsonNode& result);

}  // namespace services::shared_urls
