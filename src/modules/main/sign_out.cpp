// Signing out, the check of the profile's key pair after login, and the keychain's answers.
#include "core/logging/log.h"
#include "dispatch/application_quit.h"
#include "global/user_profile.h"
#include "modules/main/events.h"
#include "modules/main/module.h"
#include "services/settings/service.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/service.h"

namespace modules::main {

namespace topics = core::logging::topics;

void Module::signOutAndQuit() {
  LOG_INFO(topics::appController, "signOutAndQuit: logging out and quitting");
  // The shutdown after the event loop carries out what the user asked for, raises the quitting
  // flag and then logs out: a logout here would lose the writes still on their way.
  dispatch::quitApplication();
}

void Module::checkAndPerformProfileMigrationIfNeeded() {
  const std::string keyUid = global::userProfileInstance()->keyUid;
  const bool migrationNeeded =
      services_.settingsService && services_.settingsService->settings.profileMigrationNeeded;
  const auto keypair =
      services_.walletAccountService
          ? services_.walletAccountService->getKeypairByKeyUidFromLocalStore(keyUid)
          : nullptr;
  if (!keypair) {
    LOG_INFO(topics::appController, "quit the app because of unresolved profile keypair", "keyUid",
             keyUid);
    dispatch::quitApplication();
    return;
  }
  if (!migrationNeeded) return;
  if (!keypair->coldWalletType.empty()) {
    LOG_INFO(topics::appController,
             "run stop using quenlet flow for the profile, cause profile was migrated on paired "
             "device");
  } else {
    LOG_INFO(topics::appController,
             "run migrate to a Quenlet flow for the profile, cause profile was migrated on paired "
             "device");
  }
}

void Module::requestGetCredentialFromKeychainResult(bool success, std::string_view secret) {
  if (success) {
    auto args = std::make_shared<services::wallet_account::PasswordProvidedArgs>();
    args->password = secret;
    backend::emit(*services_.events, modules::main::keychainServiceSuccess, args);
  } else {
    backend::emit(*services_.events, modules::main::keychainServiceError,
                  std::make_shared<services::wallet_account::KeychainErrorArgs>());
  }
}

}  // namespace modules::main
