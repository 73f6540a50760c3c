#include "modules/main/communities/view.h"

#include <string>

#include "dispatch/class_builder.h"

namespace modules::main::communities {

const dispatch::ClassInfo& View::staticClassInfo() {
  using V = View;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<V>("View")
          .signal("checkingPermissionsInProgressChanged")
          .signal("joinPermissionsCheckSuccessfulChanged")
          .signal("channelsPermissionsCheckSuccessfulChanged")
          .signal("checkingPermissionToJoinInProgressChanged")
          .signal<std::string, std::string>("communityAccessFailed", {"communityId", "error"})
          .slot("spectateCommunity", &V::spectateCommunity)
          .slot("joinCommunityOrEditSharedAddresses", &V::joinCommunityOrEditSharedAddresses)
          .property("checkingPermissionsInProgress", &V::getCheckingPermissionsInProgress,
                    "checkingPermissionsInProgressChanged")
          .property("joinPermissionsCheckCompletedWithoutErrors",
                    &V::getJoinPermissionsCheckCompletedWithoutErrors,
                    "joinPermissionsCheckSuccessfulChanged")
          .property("channelsPermissionsCheckSuccessful", &V::getChannelsPermissionsCheckSuccessful,
                    "channelsPermissionsCheckSuccessfulChanged")
          .build();
  return info;
}

void View::setCheckingPermissionsInProgress(bool value) {
  if (checkingPermissionsInProgress_ == value) return;
  checkingPermissionsInProgress_ = value;
  emitSignal("checkingPermissionsInProgressChanged");
}

void View::setJoinPermissionsCheckCompletedWithoutErrors(bool value) {
  if (joinPermissionsCheckCompletedWithoutErrors_ == value) return;
  joinPermissionsCheckCompletedWithoutErrors_ = value;
  emitSignal("joinPermissionsCheckSuccessfulChanged");
}

void View::setChannelsPermissionsCheckSuccessful(bool value) {
  if (channelsPermissionsCheckSuccessful_ == value) return;
  channelsPermissionsCheckSuccessful_ = value;
  emitSignal("channelsPermissionsCheckSuccessfulChanged");
}

}  // namespace modules::main::communities
