#include "modules/main/communities/controller.h"

#include <chrono>

#include "modules/main/communities/tokens/module.h"
#include "services/community/service.h"

namespace modules::main::communities {

void Controller::spectateCommunity(std::string_view communityId) {
  if (communityService_) communityService_->spectateCommunity(communityId);
}

void Controller::requestCommunityInfo(std::string_view communityId, bool importing) {
  if (communityService_)
    communityService_->requestCommunityInfo(communityId, importing, true,
                                            std::chrono::nanoseconds(0));
}

}  // namespace modules::main::communities
