#pragma once

#include <cstdint>
#include <string>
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

  // Handed to the module with QML's integers narrowed.
  void createCommunity(std::string_view name, std::string_view description,
                       std::string_view introMessage, std::string_view outroMessage,
                       std::int64_t access, std::string_view color, std::string_view tags,
                       std::string_view imagePath, std::int64_t aX, std::int64_t aY,
                       std::int64_t bX, std::int64_t bY, bool historyArchiveSupportEnabled,
                       bool pinMessageAllMembersEnabled, std::string_view bannerJsonStr);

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
