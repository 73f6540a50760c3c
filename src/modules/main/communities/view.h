#pragma once

#include <string_view>

#include "modules/main/communities/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::communities {

// The communities screen as QML sees it ("View", published as "communitiesModule"). UI thread
// only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;

  // QML's "spectateCommunity(communityId)".
  void spectateCommunity(std::string_view communityId) { delegate_.spectateCommunity(communityId); }
  void joinCommunityOrEditSharedAddresses() { delegate_.joinCommunityOrEditSharedAddresses(); }

  // ---- the permission checks' flags; each setter notifies only a change ----
  bool getCheckingPermissionsInProgress() const { return checkingPermissionsInProgress_; }
  bool getJoinPermissionsCheckCompletedWithoutErrors() const {
    return joinPermissionsCheckCompletedWithoutErrors_;
  }
  bool getChannelsPermissionsCheckSuccessful() const { return channelsPermissionsCheckSuccessful_; }
  void setCheckingPermissionsInProgress(bool value);
  void setJoinPermissionsCheckCompletedWithoutErrors(bool value);
  void setChannelsPermissionsCheckSuccessful(bool value);

 private:
  bool checkingPermissionsInProgress_ = false;
  bool joinPermissionsCheckCompletedWithoutErrors_ = false;
  bool channelsPermissionsCheckSuccessful_ = false;
};

}  // namespace modules::main::communities
