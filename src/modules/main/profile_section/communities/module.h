#pragma once

#include <string>

#include "modules/main/profile_section/communities/controller.h"
#include "modules/main/profile_section/communities/io_interface.h"
#include "modules/main/profile_section/communities/view.h"
#include "modules/main/profile_section/io_interface.h"
#include "modules/shared/screen.h"
#include "modules/shared/services.h"

namespace modules::main::profile_section::communities {

// The communities screen of the settings section: leaves or mutes a community through the
// community service. Holds no state and subscribes nothing. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(profile_section::ModuleInterface& delegate, const shared::Services& services)
      : delegate_(delegate), controller_(*this, services) {}

  void load() override { loadView(); }

  void leaveCommunity(const std::string& communityId) override {
    controller_.leaveCommunity(communityId);
  }
  void setCommunityMuted(const std::string& communityId, int mutedType) override {
    controller_.setCommunityMuted(communityId, mutedType);
  }

 private:
  void didLoad() override { delegate_.communitiesModuleDidLoad(); }

  profile_section::ModuleInterface& delegate_;
  Controller controller_;
};

}  // namespace modules::main::profile_section::communities
