#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dispatch/module_interface.h"

namespace modules::main::communities {

// What the communities screen's view, controller, submodule and parent ask of its module. An
// operation a module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // The communities portal became the active section.
  virtual void onActivated() { dispatch::noImplementation(); }
  // The user looks at a community without joining it.
  virtual void spectateCommunity(std::string_view /*communityId*/) { dispatch::noImplementation(); }
  // Fetches a community the user has not joined; "communityDataImported" answers.
  virtual void requestCommunityInfo(std::string_view /*communityId*/, bool /*importing*/) {
    dispatch::noImplementation();
  }
  // Starts the join check and the all-channels check for the addresses.
  virtual void checkPermissions(std::string_view /*communityId*/,
                                const std::vector<std::string>& /*addresses*/) {
    dispatch::noImplementation();
  }
  // Sends the signed join or edit of shared addresses the joining details hold.
  virtual void joinCommunityOrEditSharedAddresses() { dispatch::noImplementation(); }
};

}  // namespace modules::main::communities
