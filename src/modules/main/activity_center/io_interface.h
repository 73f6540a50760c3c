#pragma once

#include <cstdint>
#include <string_view>

#include "core/types/shared_enums.h"
#include "dispatch/module_interface.h"

namespace modules::main::activity_center {

// What the activity center's view, controller and parent ask of its module. An operation a
// module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // The number of unread notifications of the types the "All" group shows.
  virtual std::int64_t unreadActivityCenterNotificationsCount() { dispatch::noImplementation(); }
  // The unread count its view shows.
  virtual std::int64_t unreadActivityCenterNotificationsCountFromView() {
    dispatch::noImplementation();
  }
  // Shows a requester's new membership state on that community's request notifications.
  virtual void updateCommunityMembershipStatus(std::string_view /*communityId*/,
                                               std::string_view /*requesterPubkey*/,
                                               core::types::MembershipRequestState) {
    dispatch::noImplementation();
  }
};

}  // namespace modules::main::activity_center
