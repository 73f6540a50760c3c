/*
 * Runs the onboarding screen from load until the main module takes over. load publishes the view
 * and subscribes the controller, then either resumes a profile that is already logged in or fills
 * the login list. After that, events come in through the controller and requests through the
 * interface, and results go to the view. The view can be released well before the module object,
 * so the later methods check it before use.
 */
#include "modules/onboarding/module.h"

#include <exception>
#include <utility>

#include "backend/general.h"
#include "backend/rpc.h"
#include "core/logging/log.h"
#include "global/global_singleton.h"
#include "services/accounts/service.h"
#include "services/devices/service.h"
#include "services/general/service.h"

namespace modules::onboarding {

namespace topics = core::logging::topics;

// The view and the controller are given this module while it is still being built, so subscribing
// to events waits for load.
Module::Module(DelegateInterface& delegate, const shared::Services& services,
               std::shared_ptr<backend::UrlsManager> urlsManager)
    : delegate_(delegate),
      view_(static_cast<ModuleInterface&>(*this)),
      accountsService_(services.accountsService),
      generalService_(services.generalService),
      events_(services.events),
      quenletServiceV2_(services.quenletServiceV2),
      urlsManager_(std::move(urlsManager)),
      controller_(*this, services) {}

void Module::load() {
  global::engineInstance()->setRootContextProperty("onboardingModule", view_.variant());
  // Subscribed before either path below starts, so events raised during loadAfterLogin already
  // find their handlers.
  controller_.init();
  const services::accounts::AccountDto account = accountsService_->fetchLoggedInAccount();
  // Both texts are needed: a record with a name but no key uid counts as nobody logged in.
  if (!account.name.empty() && !account.keyUid.empty()) {
    resumeLogin_ = true;
    // Also binds the per-account settings file to the profile's name.
    accountsService_->setLoggedInAccount(account);
    accountsService_->updateLoggedInAccount(account.name, account.images);
    delegate_.loadAfterLogin();
    // Comes after loadAfterLogin, so a held link is not handed on before that call has returned.
    markAppReady();
    return;
  }
  resumeLogin_ = false;
  const auto accounts = accountsService_->openedAccounts();
  // Without stored profiles the model stays empty, and onboardingDidLoad is still called.
  if (!accounts.empty()) view_->loginAccountsModel().setItems(loginAccountItems(accounts));
  delegate_.onboardingDidLoad();
}

void Module::release() {
  if (released_) return;
  // Set before the steps below, so a call that comes back here while they run returns at once.
  released_ = true;
  // The nested module was created with this module as its delegate, so it goes while the view and
  // the controller are still there.
  dispatch::releaseModule(quenletModule_);
  view_.release();
  controller_.release();
}

void Module::cleanupAfterMainTransition() {
  // The released view marks the transition as done. released_ stays untouched, so a later release
  // still runs its steps.
  if (view_.released()) return;
  // The property is emptied first, so QML does not find a released view under this name.
  global::engineInstance()->setRootContextProperty("onboardingModule", dispatch::QVariant());
  dispatch::releaseModule(quenletModule_);
  view_.release();
  // The handlers go; the controller object stays with the module, which may be inside one of
  // them right now.
  controller_.release();
}

void Module::onMainLoaded() {
  // Does nothing once the transition has released the view.
  if (!view_.released()) view_->emitAppLoaded();
}

void Module::onMainFailedToLoad() {
  if (view_.released()) return;
  view_->emitAccountLoginError("Failed to load main module, please restart the app and try again.",
                               false);
}

void Module::markAppReady() {
  // Holds the link given at start until now, then hands it on (and forgets it).
  if (urlsManager_) urlsManager_->setAppReady();
}

void Module::onLocalPairingStatusUpdate(
    const std::shared_ptr<const services::devices::LocalPairingStatus>& status) {
  // Kept even when the view is gone; only the sync state needs a view.
  localPairingStatus_ = status;
  if (!view_.released()) view_->setSyncState(static_cast<int>(status->state));
}

void Module::onQuenletStateUpdated(const QuenletEvent& event) {
  if (!view_.released()) view_->setQuenletEvent(event);
}

int Module::getPasswordStrengthScore(const std::string& password, const std::string& userName) {
  return static_cast<int>(generalService_->getPasswordStrengthScore(password, userName));
}

bool Module::validMnemonic(const std::string& mnemonic) {
  return accountsService_->validateMnemonic(mnemonic).error.empty();
}

bool Module::isMnemonicDuplicate(const std::string& mnemonic) {
  // The phrase is matched by the key uid that validation returns for it, as the profiles are
  // compared by key uid and not by phrase.
  const std::string keyUid = accountsService_->validateMnemonic(mnemonic).keyUID;
  for (const auto& account : accountsService_->openedAccounts()) {
    if (account.keyUid == keyUid) return true;
  }
  return false;
}

bool Module::validateLocalPairingConnectionString(const std::string& connectionString) {
  // The devices service answers with an error text, so empty means valid.
  return controller_.devicesService().validateConnectionString(connectionString).empty();
}

void Module::inputConnectionStringForBootstrapping(const std::string& connectionString) {
  controller_.devicesService().inputConnectionStringForBootstrapping(connectionString);
}

void Module::prepareQuenletModule() {
  if (quenletModule_) return;
  // No wallet account and no privacy service before a login: their questions answer defaults.
  shared::Services services;
  services.events = events_;
  services.quenletServiceV2 = quenletServiceV2_;
  services.accountsService = accountsService_;
  quenletModule_ = quenlet_management::newQuenletManagementModule(*this, services);
  // Without a view the nested module still exists, but it is not announced to QML.
  if (view_.released()) return;
  // Set before the signal, so QML that reads the property in response gets the new module.
  view_->setQuenletModule(quenletModule_->getModuleAsVariant());
  view_->emitQuenletModuleChanged();
}

void Module::destroyQuenletModule() {
  if (!quenletModule_) return;
  dispatch::releaseModule(quenletModule_);
  if (view_.released()) return;
  // The empty variant replaces the released module before the signal, so a reader that responds to
  // it no longer gets the old one.
  view_->setQuenletModule(dispatch::QVariant());
  view_->emitQuenletModuleChanged();
}

std::string Module::requestDeleteMultiaccount(const std::string& keyUid) {
  std::string error = accountsService_->deleteMultiaccount(keyUid);
  // On an error the row stays in the list and the text goes back to the caller; the row is removed
  // only after the service has deleted the profile.
  if (!error.empty()) return error;
  if (!view_.released()) view_->loginAccountsModel().removeItem(keyUid);
  return {};
}

std::unique_ptr<Module> newModule(DelegateInterface& delegate, const shared::Services& services,
                                  std::shared_ptr<backend::UrlsManager> urlsManager) {
  // The caller owns the module, which keeps the delegate by reference, so the delegate has to
  // outlive it. urlsManager may be null; markAppReady then does nothing.
  return std::make_unique<Module>(delegate, services, std::move(urlsManager));
}

}  // namespace modules::onboarding
