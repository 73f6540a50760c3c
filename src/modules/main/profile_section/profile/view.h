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

  dispatch::QVariant getShowcasePreferencesCommunitiesModel() { return communitiesVariant_.copy(); }
  dispatch::QVariant getShowcasePreferencesAccountsModel() { return accountsVariant_.copy(); }
  dispatch::QVariant getShowcasePreferencesCollectiblesModel() {
    return collectiblesVariant_.copy();
  }
  dispatch::QVariant getShowcasePreferencesAssetsModel() { return assetsVariant_.copy(); }
  dispatch::QVariant getShowcasePreferencesSocialLinksModel() { return socialLinksVariant_.copy(); }

  void saveProfileIdentityChanges(const std::string& profileDataChanges);
  void saveProfileShowcasePreferences(const std::string& profileData);

  ShowcasePreferencesGenericModel& communitiesModel() { return *communities_; }
  ShowcasePreferencesGenericModel& accountsModel() { return *accounts_; }
  ShowcasePreferencesGenericModel& collectiblesModel() { return *collectibles_; }
  ShowcasePreferencesGenericModel& assetsModel() { return *assets_; }
  ShowcasePreferencesSocialLinkModel& socialLinksModel() { return *socialLinks_; }

 private:
  std::shared_ptr<ShowcasePreferencesGenericModel> communities_;
  dispatch::QVariant communitiesVariant_;
  std::shared_ptr<ShowcasePreferencesGenericModel> accounts_;
  dispatch::QVariant accountsVariant_;
  std::shared_ptr<ShowcasePreferencesGenericModel> collectibles_;
  dispatch::QVariant collectiblesVariant_;
  std::shared_ptr<ShowcasePreferencesGenericModel> assets_;
  dispatch::QVariant assetsVariant_;
  std::shared_ptr<ShowcasePreferencesSocialLinkModel> socialLinks_;
  dispatch::QVariant socialLinksVariant_;
};

}  // namespace modules::main::profile_section::profile
