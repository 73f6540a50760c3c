#pragma once

#include <memory>
#include <string>

#include "dispatch/qvariant.h"
#include "modules/main/profile_section/profile/io_interface.h"
#include "modules/main/profile_section/profile/models.h"
#include "modules/shared/screen.h"

namespace modules::main::profile_section::profile {

// The profile screen as QML sees it ("View", the section's "profileModule"): the bio, the five
// showcase models (always the same objects), the two save slots reading QML's JSON, the limits
// and the outcome signals. UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate);
  void release() override;

  dispatch::QVariant getShowcasePreferencesCommunitiesModel() {
    return communities_.variant().copy();
  }
  dispatch::QVariant getShowcasePreferencesAccountsModel() { return accounts_.variant().copy(); }
  dispatch::QVariant getShowcasePreferencesCollectiblesModel() {
    return collectibles_.variant().copy();
  }
  dispatch::QVariant getShowcasePreferencesAssetsModel() { return assets_.variant().copy(); }
  dispatch::QVariant getShowcasePreferencesSocialLinksModel() {
    return socialLinks_.variant().copy();
  }

  void saveProfileIdentityChanges(const std::string& profileDataChanges);
  void saveProfileShowcasePreferences(const std::string& profileData);

  ShowcasePreferencesGenericModel& communitiesModel() { return communities_.view(); }
  ShowcasePreferencesGenericModel& accountsModel() { return accounts_.view(); }
  ShowcasePreferencesGenericModel& collectiblesModel() { return collectibles_.view(); }
  ShowcasePreferencesGenericModel& assetsModel() { return assets_.view(); }
  ShowcasePreferencesSocialLinkModel& socialLinksModel() { return socialLinks_.view(); }

 private:
  shared::OwnedView<ShowcasePreferencesGenericModel> communities_;
  shared::OwnedView<ShowcasePreferencesGenericModel> accounts_;
  shared::OwnedView<ShowcasePreferencesGenericModel> collectibles_;
  shared::OwnedView<ShowcasePreferencesGenericModel> assets_;
  shared::OwnedView<ShowcasePreferencesSocialLinkModel> socialLinks_;
};

}  // namespace modules::main::profile_section::profile
