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
#include "services/shared_urls/dto/shared_url.h"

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

// The community and channel parts of a shared link (the shared URLs service's records).
using SharedCommunityData = services::shared_urls::SharedCommunityDto;
using SharedChannelData = services::shared_urls::SharedChannelDto;

struct ErrorArgs : backend::Args {
  std::string error;
};

struct ErrorResponseArgs : backend::Args {
  std::string error;
  core::json::JsonNode response;
};

}  // namespace global
