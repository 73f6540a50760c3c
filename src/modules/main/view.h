#pragma once

// The main window's QObject after login (QML class "View", published as "mainModule"): the
// section list, the active section and the in-app notifications it owns, the flags QML reads,
// and its slots, which read the view itself or call the main module through its interface.
// The module owns the view and outlives it. UI thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dispatch/qobject_base.h"
#include "dispatch/qvariant.h"
#include "modules/main/ephemeral_notification_model.h"
#include "modules/main/io_interface.h"
#include "modules/main/section_details.h"
#include "modules/main/section_model.h"
#include "modules/main/transaction_toast.h"

namespace modules::main {

class View : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate) : delegate_(delegate) {}

  // Makes the bridge object, then the three models with their variants, and connects the
  // section model's count notice to the badge recount through the event loop.
  void setup() override;
  // The models go first, then the view's own bridge object.
  void release() override;

  // Tells the module that its view has loaded.
  void load();

  SectionModel& model() { return *model_; }
  SectionDetails& activeSection() { return *activeSection_; }
  EphemeralNotificationModel& ephemeralNotificationModel() { return *ephemeralNotificationModel_; }

  void showTransactionToast(const TransactionToast& toast);

  // Each announces the change: "sectionsLoadedChanged" every time, "mainLoadedChanged" only the
  // first time, "notificationAvailableChanged" only when the flag changes.
  void setSectionsLoaded();
  void setMainLoaded();
  void setNotificationAvailable(bool available);

  // Slots, in the order QML's meta-object lists them.
  bool getMainLoaded() const { return mainLoaded_; }
  // 0 while there is no app network.
  std::int64_t getAppNetworkId();
  const dispatch::QVariant& getModel() const { return modelVariant_; }
  // The mention count of the chat and community sections, for the application icon's badge.
  void onNotificationsCountChanged();
  const dispatch::QVariant& getEphemeralNotificationModel() const {
    return ephemeralNotificationModelVariant_;
  }
  void displayEphemeralNotification(std::string_view title, std::string_view subTitle,
                                    std::string_view image, std::string_view icon,
                                    std::string_view iconColor, bool loading,
                                    std::int64_t ephNotifType, std::int64_t actionType,
                                    std::string_view actionData, std::string_view url);
  // The id is the decimal text of the row's id; any other text is refused with a warning.
  void removeEphemeralNotification(std::string_view id);
  void ephemeralNotificationClicked(std::string_view id);
  const dispatch::QVariant& getActiveSection() const { return activeSectionVariant_; }
  // The nth of the enabled rows, or an empty row when there are fewer.
  void setNthEnabledSectionActive(std::int64_t nth);
  void setActiveSectionById(std::string_view sectionId);
  // The first row of that type; a value that is no section type is refused with a warning.
  void setActiveSectionBySectionType(std::int64_t sectionType);
  void switchTo(std::string_view sectionId, std::string_view chatId);
  // A status outside 0 to 4 is passed as 0.
  void setCurrentUserStatus(std::int64_t status);
  bool getSectionsLoaded() const { return sectionsLoaded_; }
  void prepareCommunitySectionModuleForCommunityId(std::string_view communityId);
  // Serves one prepare: the remembered id is cleared in every case.
  dispatch::QVariant getCommunitySectionModule();
  dispatch::QVariant getChatSectionModule();
  dispatch::QVariant getAppSearchModule();
  std::string getOwnerTokenAsJson(std::string_view communityId);
  bool isEnsVerified(std::string_view publicKey);
  void resolveENS(std::string_view ensName, std::string_view uuid);
  bool isConnected();
  bool notificationAvailable() const { return notificationAvailable_; }
  void prepareAuthenticationModule();
  void destroyAuthenticationModule();
  dispatch::QVariant getAuthenticationModule();
  void prepareSigningModule();
  void destroySigningModule();
  dispatch::QVariant getSigningModule();
  void prepareQuenletManagementModule();
  void destroyQuenletManagementModule();
  dispatch::QVariant getQuenletManagementModule();
  void activateMirvokDeepLink(std::string_view mirvokDeepLink);
  void windowActivated();
  void windowDeactivated();
  void connectionChange(std::string_view connectionType, bool isExpensive);
  void setCommunityIdToSpectate(std::string_view communityId);
  void addressWasShown(std::string_view address);
  void startTokenHoldersManagement(std::string_view communityId, std::int64_t chainId,
                                   std::string_view contractAddress);
  void stopTokenHoldersManagement();
  void loadMembersForSectionId(std::string_view communityId);
  void requestGetCredentialFromKeychainResult(bool success, std::string_view secret);
  void credentialStoredToKeychainResult(bool success);
  void signOutAndQuit();

 private:
  ModuleInterface& delegate_;
  std::shared_ptr<SectionModel> model_;
  dispatch::QVariant modelVariant_;
  bool sectionsLoaded_ = false;
  bool notificationAvailable_ = false;
  std::shared_ptr<SectionDetails> activeSection_;
  dispatch::QVariant activeSectionVariant_;
  std::shared_ptr<EphemeralNotificationModel> ephemeralNotificationModel_;
  dispatch::QVariant ephemeralNotificationModelVariant_;
  std::string tmpCommunityId_;
  bool mainLoaded_ = false;
};

}  // namespace modules::main
