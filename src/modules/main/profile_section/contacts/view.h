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

  dispatch::QVariant getContactsModel() { return contactsVariant_.copy(); }
  dispatch::QVariant getShowcaseContactCommunitiesModel() { return communitiesVariant_.copy(); }
  dispatch::QVariant getShowcaseContactAccountsModel() { return accountsVariant_.copy(); }
  dispatch::QVariant getShowcaseContactCollectiblesModel() { return collectiblesVariant_.copy(); }
  dispatch::QVariant getShowcaseContactAssetsModel() { return assetsVariant_.copy(); }
  dispatch::QVariant getShowcaseContactSocialLinksModel() { return socialLinksVariant_.copy(); }
  // Only the signal: a finished request reported by QML changes nothing here.
  void onContactInfoRequestFinished(const std::string& publicKey, bool ok);
  // Each model resets on its own.
  void clearShowcaseModels();

  shared::user_model::Model& contactsModel() { return *contacts_; }
  ShowcaseContactGenericModel& communitiesModel() { return *communities_; }
  ShowcaseContactAccountModel& accountsModel() { return *accounts_; }
  ShowcaseContactGenericModel& collectiblesModel() { return *collectibles_; }
  ShowcaseContactGenericModel& assetsModel() { return *assets_; }
  ShowcaseContactSocialLinkModel& socialLinksModel() { return *socialLinks_; }

 private:
  std::shared_ptr<shared::user_model::Model> contacts_;
  dispatch::QVariant contactsVariant_;
  std::shared_ptr<ShowcaseContactGenericModel> communities_;
  dispatch::QVariant communitiesVariant_;
  std::shared_ptr<ShowcaseContactAccountModel> accounts_;
  dispatch::QVariant accountsVariant_;
  std::shared_ptr<ShowcaseContactGenericModel> collectibles_;
  dispatch::QVariant collectiblesVariant_;
  std::shared_ptr<ShowcaseContactGenericModel> assets_;
  dispatch::QVariant assetsVariant_;
  std::shared_ptr<ShowcaseContactSocialLinkModel> socialLinks_;
  dispatch::QVariant socialLinksVariant_;
};

}  // namespace modules::main::profile_section::contacts
