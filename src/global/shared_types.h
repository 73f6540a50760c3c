#pragma once

// Small records that records of many subsystems share (their enumerations are
// in core/types/shared_enums.h).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/args.h"
#include "core/json/json_node.h"
#include "core/types/image_crop.h"

namespace global {

using core::types::ImageCrop;
using core::types::imageCropToJson;

struct KeyIdentity {
  std::string id;
  std::string alias;
  std::int64_t colorId = 0;
  std::string compressedPubKey;
  std::string emojiHash;
};

// The community part of a shared link.
struct SharedCommunityData {
  std::string displayName;
  std::string description;
  std::int64_t membersCount = 0;
  std::string color;
  std::vector<std::int64_t> tagIndices;
  std::string communityId;
};

// The channel part of a shared link.
struct SharedChannelData {
  std::string emoji;
  std::string displayName;
  std::string description;
  std::string color;
  std::string uuid;
};

struct ErrorArgs : backend::Args {
  std::string error;
};

struct ErrorResponseArgs : backend::Args {
  std::string error;
  core::json::JsonNode response;
};

}  // namespace global
