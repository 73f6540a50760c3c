#pragma once

#include <memory>
#include <string_view>

#include "modules/main/profile_section/communities/io_interface.h"
#include "modules/shared/services.h"

namespace modules::main::profile_section::communities {

// Hands the communities screen's two actions to the community service, which logs a failure.
// Registers no events.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const shared::Services& services);

  void leaveCommunity(std::string_view communityId);
  void setCommunityMuted(std::string_view communityId, int mutedType);

 private:
  [[maybe_unused]] ModuleInterface& delegate_;
  std::shared_ptr<services::community::Service> communityService_;
};

}  // namespace modules::main::profile_section::communities
