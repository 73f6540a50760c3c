/*
 * Passes both community actions to the community service unchanged. Nothing is returned or
 * reported to the module, so a caller cannot tell from here whether an action succeeded.
 */
#include "modules/main/profile_section/communities/controller.h"

#include "services/community/service.h"

namespace modules::main::profile_section::communities {

Controller::Controller(ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate), communityService_(services.communityService) {}

void Controller::leaveCommunity(std::string_view communityId) {
  communityService_->leaveCommunity(communityId);
}

void Controller::setCommunityMuted(std::string_view communityId, int mutedType) {
  communityService_->setCommunityMuted(communityId, mutedType);
}

}  // namespace modules::main::profile_section::communities
