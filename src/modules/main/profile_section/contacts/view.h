#pragma once

#include <memory>
#include <string>

#include "dispatch/qvariant.h"
#include "modules/main/profile_section/contacts/io_interface.h"
#include "modules/main/profile_section/contacts/models.h"
#include "modules/shared/screen.h"
#include "modules/shared/user_model.h"

namespace modules::main::profile_section::contacts {

// The contacts screen as QML sees it ("View", the section's "contactsModule"): the contact
// list, the five showcase models of one user (always the same objects), the actions on a
// contact and the signals of their outcomes. UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate);
  void release() override;

  dispatch::QVariant getContactsModel() { return contacts_.variant().copy(); }
  dispatch::QVariant getShowcaseContactCommunitiesModel() { return communities_.variant().copy(); }
  dispatch::QVariant getShowcaseContactAccountsModel() { return accounts_.variant().copy(); }
  dispatch::QVariant getShowcaseContactCollectiblesModel() {
    return collectibles_.variant().copy();
  }
  dispatch::QVariant getShowcaseContactAssetsModel() { return assets_.variant().copy(); }
  dispatch::QVariant getShowcaseContactSocialLinksModel() { return socialLinks_.variant().copy(); }
  // Only the signal: a finished request reported by QML changes nothing here.
  void onContactInfoRequestFinished(const std::string& publicKey, bool ok);
  // Each model resets on its own.
  void clearShowcaseModels();

  shared::user_model::Model& contactsModel() { return contacts_.view(); }
  ShowcaseContactGenericModel& communitiesModel() { return communities_.view(); }
  ShowcaseContactAccountModel& accountsModel() { return accounts_.view(); }
  ShowcaseContactGenericModel& collectiblesModel() { return collectibles_.view(); }
  ShowcaseContactGenericModel& assetsModel() { return assets_.view(); }
  ShowcaseContactSocialLinkModel& socialLinksModel() { return socialLinks_.view(); }

 private:
  shared::OwnedView<shared::user_model::Model> contacts_;
  shared::OwnedView<ShowcaseContactGenericModel> communities_;
  shared::OwnedView<ShowcaseContactAccountModel> accounts_;
  shared::OwnedView<ShowcaseContactGenericModel> collectibles_;
  shared::OwnedView<ShowcaseContactGenericModel> assets_;
  shared::OwnedView<ShowcaseContactSocialLinkModel> socialLinks_;
};

}  // namespace modules::main::profile_section::contacts
