#pragma once

// The community directory as the backend lists it.

#include <string>
#include <vector>

#include "core/json/json_node.h"
#include "services/community/dto/community.h"

namespace services::community {

// The three members are required; "communities" holds the described communities under their
// ids (another kind gives none), the two lists their ids (another kind gives none).
struct CuratedCommunitiesDto {
  std::vector<CommunityDto> communities;
  std::vector<std::string> unknownCommunities;
  std::vector<std::string> contractFeaturedCommunities;
};

CuratedCommunitiesDto toCuratedCommunitiesDto(const core::json::JsonNode& json);

}  // namespace services::community
