#pragma once

#include <string_view>
#include <vector>

#include "core/json/json_node.h"
#include "core/json/kept_list.h"
#include "core/logging/topics.h"
#include "services/community/dto/community.h"

namespace services::community {

inline constexpr core::json::ListSite kCommunities{core::logging::topics::communityService,
                                                   "communities", "communities"};

// The communities load task's reply, read on the task's worker as a rule: every part as a tree
// but for the communities' list, whose records are read straight from its text (a community
// that cannot be read left out with its ERROR). A reply of another shape, or a failure on the
// way, is read whole as a tree (`listRead` false), so that its failure and the order of the
// slot's checks stay what they were.
struct CommunitiesLoad {
  core::json::JsonNode parsed;
  bool listRead = false;
  std::vector<CommunityDto> communities;
};

CommunitiesLoad readCommunitiesLoad(std::string_view text);

}  // namespace services::community
