/*
 * Holds the services and top-level modules of one run and lends them out as raw pointers through
 * const getters. Control begins at start(); the modules report back through the two delegate
 * interfaces, and the loading after login takes the onboarding module out of onboardingModule_ and
 * keeps it in retiredOnboardingModule_. The order of the fields matters, since C++ destroys them
 * in reverse: lifetime_ goes first and mirvokFoundation_ last.
 */
#pragma once

#include <memory>
#include <string>

#include "backend/app_foundation.h"
#include "backend/uuid.h"
#include "dispatch/qvariant.h"
#include "modules/main/delegate_interface.h"
#include "modules/main/module.h"
#include "modules/main/notifications_manager/notifications_manager.h"
#include "modules/onboarding/delegate_interface.h"
#include "modules/onboarding/module.h"
#include "modules/quenlet_channel/module.h"
#include "services/about/service.h"
#include "services/accounts/service.h"
#include "services/activity_center/service.h"
#include "services/bookmarks/service.h"
#include "services/browser_preferences/service.h"
#include "services/chat/service.h"
#include "services/ens/service.h"
#include "services/gif/service.h"
#include "services/collectible/service.h"
#include "services/community/service.h"
#include "services/community_tokens/service.h"
#include "services/contacts/service.h"
#include "services/currency/service.h"
#include "services/dapp_permissions/service.h"
#include "services/devices/service.h"
#include "services/following_address/service.h"
#include "services/general/service.h"
#include "services/mailservers/service.h"
#include "services/market/service.h"
#include "services/message/service.h"
#include "services/network/service.h"
#include "services/network_connection/service.h"
#include "services/node/service.h"
#include "services/node_configuration/service.h"
#include "services/privacy/service.h"
#include "services/profile/service.h"
#include "services/quenlet_v2/service.h"
#include "services/ramp/service.h"
#include "services/saved_address/service.h"
#include "services/settings/service.h"
#include "services/shared_urls/service.h"
#include "services/stickers/service.h"
#include "services/token/service.h"
#include "services/transaction/service.h"
#include "services/wallet_account/service.h"

namespace app {

// Owns the services and the top-level modules; the delegate of the onboarding and main
// modules. A plain object, not a QObject; UI thread only.
class AppController : public modules::onboarding::DelegateInterface,
                      public modules::main::DelegateInterface {
 public:
  // Takes the foundation by value, so the controller has its own object to keep in
  // mirvokFoundation_. Being explicit, it stops an AppFoundation from turning into a controller by
  // implicit conversion.
  explicit AppController(backend::AppFoundation foundation);
  // With copying deleted and no move operations declared, a controller can't be moved either. Its
  // address stays the same for its whole life, which matters to modules that refer back to it as
  // their delegate.
  AppController(const AppController&) = delete;
  AppController& operator=(const AppController&) = delete;
  // The override compiles only if a delegate interface has a virtual destructor, so deleting the
  // controller through that interface runs this one too.
  ~AppController() override;

  // Loads the onboarding screen, or with a remembered login goes straight to the loading
  // after login.
  void start();

  // The overrides below are the calls the modules make on their delegate. Keep the override
  // keyword: a signature that drifts from its interface then fails to compile instead of becoming
  // an unrelated method.
  void onboardingDidLoad() override;
  std::string tryStartMessenger() override;
  // Reached in two ways: through the delegate interface, and from start() when a login is
  // remembered.
  void loadAfterLogin() override;
  void mainDidLoad() override;
  // Not an override, so a module that knows the controller only as its delegate can't call it.
  void runPostOnboardingTasks();

  // Logs out of the backend and releases the engine, the app-wide objects and the modules, in
  // that order. Runs once; later calls do nothing.
  void release();

  // Returns a reference into the controller, valid only as long as the controller lives; copy the
  // foundation to keep it longer.
  const backend::AppFoundation& mirvokFoundation() const { return mirvokFoundation_; }
  bool resumeLogin() const { return resumeLogin_; }
  // The onboarding module while the controller holds it (until the loading after login).
  modules::onboarding::Module* onboardingModule() const { return onboardingModule_.get(); }
  // False doesn't mean that the module is destroyed: once the loading after login has dropped it,
  // it can still be reached through retiredOnboardingModule().
  bool hasOnboardingModule() const { return onboardingModule_ != nullptr; }
  // The module after the loading dropped it, kept until the release.
  modules::onboarding::Module* retiredOnboardingModule() const {
    // Null as long as no module has been retired.
    return retiredOnboardingModule_.get();
  }
  // Null while no main module is held, so check it before use in code that may run before login.
  modules::main::Module* mainModule() const { return mainModule_.get(); }
  // This getter and the service getters below lend a pointer: get() doesn't raise the shared
  // count, so the result is valid only while some shared_ptr still holds the service, and it is
  // null when the field is empty. The const covers the controller alone; the service behind the
  // pointer can still be changed.
  services::settings::Service* settingsService() const { return settingsService_.get(); }
  services::accounts::Service* accountsService() const { return accountsService_.get(); }
  services::contacts::Service* contactsService() const { return contactsService_.get(); }
  services::chat::Service* chatService() const { return chatService_.get(); }
  services::message::Service* messageService() const { return messageService_.get(); }
  services::community::Service* communityService() const { return communityService_.get(); }
  services::community_tokens::Service* communityTokensService() const {
    return communityTokensService_.get();
  }
  services::general::Service* generalService() const { return generalService_.get(); }
  services::network::Service* networkService() const { return networkService_.get(); }
  services::quenlet_v2::Service* quenletServiceV2() const { return quenletServiceV2_.get(); }
  services::node_configuration::Service* nodeConfigurationService() const {
    return nodeConfigurationService_.get();
  }
  services::mailservers::Service* mailserversService() const { return mailserversService_.get(); }
  services::node::Service* nodeService() const { return nodeService_.get(); }
  services::gif::Service* gifService() const { return gifService_.get(); }
  services::ens::Service* ensService() const { return ensService_.get(); }
  services::privacy::Service* privacyService() const { return privacyService_.get(); }
  services::devices::Service* devicesService() const { return devicesService_.get(); }
  services::wallet_account::Service* walletAccountService() const {
    return walletAccountService_.get();
  }
  services::token::Service* tokenService() const { return tokenService_.get(); }
  services::currency::Service* currencyService() const { return currencyService_.get(); }
  services::stickers::Service* stickersService() const { return stickersService_.get(); }
  services::profile::Service* profileService() const { return profileService_.get(); }
  services::activity_center::Service* activityCenterService() const {
    return activityCenterService_.get();
  }
  services::transaction::Service* transactionService() const { return transactionService_.get(); }
  services::saved_address::Service* savedAddressService() const {
    return savedAddressService_.get();
  }
  modules::main::notifications_manager::NotificationsManager* notificationsManager() const {
    return notificationsManager_.get();
  }
  services::network_connection::Service* networkConnectionService() const {
    return networkConnectionService_.get();
  }
  services::shared_urls::Service* sharedUrlsService() const { return sharedUrlsService_.get(); }
  services::market::Service* marketService() const { return marketService_.get(); }
  services::collectible::Service* collectibleService() const { return collectibleService_.get(); }
  services::ramp::Service* rampService() const { return rampService_.get(); }
  services::following_address::Service* followingAddressService() const {
    return followingAddressService_.get();
  }
  services::about::Service* aboutService() const { return aboutService_.get(); }
  modules::quenlet_channel::Module* quenletChannelModule() const {
    return quenletChannelModule_.get();
  }

 private:
  // Declared first, so it is built before the other fields and destroyed after them; services and
  // modules can rely on it even in their destructors.
  backend::AppFoundation mirvokFoundation_;
  // The services are shared, so when the controller lets go of one it is destroyed only if nobody
  // else holds it. Among themselves the fields let go from the bottom up, which makes this the
  // last service field to do so.
  std::shared_ptr<services::general::Service> generalService_;
  std::shared_ptr<services::quenlet_v2::Service> quenletServiceV2_;
  std::shared_ptr<services::accounts::Service> accountsService_;
  std::shared_ptr<services::contacts::Service> contactsService_;
  std::shared_ptr<services::chat::Service> chatService_;
  std::shared_ptr<services::message::Service> messageService_;
  std::shared_ptr<services::community::Service> communityService_;
  std::shared_ptr<services::community_tokens::Service> communityTokensService_;
  std::shared_ptr<services::settings::Service> settingsService_;
  // Its type belongs to the main module's namespace, but it is held here among the services, so in
  // the controller's destruction this reference outlasts mainModule_.
  std::shared_ptr<modules::main::notifications_manager::NotificationsManager> notificationsManager_;
  std::shared_ptr<services::node_configuration::Service> nodeConfigurationService_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::shared_ptr<services::privacy::Service> privacyService_;
  std::shared_ptr<services::devices::Service> devicesService_;
  std::shared_ptr<services::mailservers::Service> mailserversService_;
  std::shared_ptr<services::node::Service> nodeService_;
  std::shared_ptr<services::gif::Service> gifService_;
  std::shared_ptr<services::ens::Service> ensService_;
  std::shared_ptr<services::stickers::Service> stickersService_;
  std::shared_ptr<services::profile::Service> profileService_;
  std::shared_ptr<services::activity_center::Service> activityCenterService_;
  std::shared_ptr<services::transaction::Service> transactionService_;
  std::shared_ptr<services::saved_address::Service> savedAddressService_;
  std::shared_ptr<services::collectible::Service> collectibleService_;
  std::shared_ptr<services::ramp::Service> rampService_;
  std::shared_ptr<services::following_address::Service> followingAddressService_;
  std::shared_ptr<services::about::Service> aboutService_;
  // The six variants sit between two groups of services. In destruction they go after
  // networkService_ and the fields below it, but before aboutService_ and the fields above it.
  // Moving a service across this block changes which of the two is destroyed first.
  dispatch::QVariant appSettingsVariant_;
  dispatch::QVariant localAppSettingsVariant_;
  dispatch::QVariant localAccountSettingsVariant_;
  dispatch::QVariant localAccountSensitiveSettingsVariant_;
  dispatch::QVariant userProfileVariant_;
  dispatch::QVariant globalUtilsVariant_;
  // A plain object, never released: its items go with it.
  std::shared_ptr<services::network::Service> networkService_;
  std::shared_ptr<services::token::Service> tokenService_;
  std::shared_ptr<services::currency::Service> currencyService_;
  std::shared_ptr<services::network_connection::Service> networkConnectionService_;
  std::shared_ptr<services::shared_urls::Service> sharedUrlsService_;
  std::shared_ptr<services::market::Service> marketService_;
  // The browser's three plain objects, never released.
  std::shared_ptr<services::bookmarks::Service> bookmarkService_;
  // Unlike most services here, the browser's three objects have no getter in this class.
  std::shared_ptr<services::browser_preferences::Service> browserPreferencesService_;
  std::shared_ptr<services::dapp_permissions::Service> dappPermissionsService_;
  // Created before any login and kept for the run.
  std::unique_ptr<modules::quenlet_channel::Module> quenletChannelModule_;
  // A unique_ptr has one holder, so a given onboarding module sits either here or in
  // retiredOnboardingModule_, not in both.
  std::unique_ptr<modules::onboarding::Module> onboardingModule_;
  // Handing a module over from one unique_ptr to another leaves its address unchanged, so a
  // pointer taken earlier from onboardingModule() still works after that getter has turned null.
  std::unique_ptr<modules::onboarding::Module> retiredOnboardingModule_;
  // Declared after the services and the other modules, so it is destroyed before their fields let
  // go, and its destructor can still reach them.
  std::unique_ptr<modules::main::Module> mainModule_;
  bool resumeLogin_ = false;
  // Starts false so that the first release() does its work. A plain bool is enough because the
  // controller stays on the UI thread.
  bool released_ = false;
  // An identifier, not the handler itself.
  backend::Uuid nodeLogLevelHandler_;
  // Declared last, so it is destroyed first, while every other field is still alive. Add new
  // fields above it to keep that order.
  backend::Lifetime lifetime_;
};

// The caller becomes the sole owner and must keep the controller alive for as long as borrowed
// pointers or the delegate calls are in use. Moving the returned unique_ptr doesn't move the
// controller.
std::unique_ptr<AppController> newAppController(backend::AppFoundation foundation);

}  // namespace app
