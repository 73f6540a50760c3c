#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/uuid.h"
#include "modules/quenlet_management/io_interface.h"
#include "modules/shared/services.h"
#include "services/accounts/dto/generated_account.h"

namespace modules::quenlet_management {

// The services of one card-management instance and its fourteen subscriptions. The onboarding
// owner passes no wallet account and no privacy service: the checks below then log one debug
// line and the module answers defaults. UI thread only.
class Controller {
 public:
  enum class ServiceKind { Accounts, WalletAccount, Privacy };

  Controller(ModuleInterface& delegate, const shared::Services& services);
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;
  ~Controller() { release(); }

  // Subscribes the handlers, each under an id kept for `release`.
  void init();
  // Disconnects every handler, in the order they were made.
  void release();

  // True when the service is there; else one debug line and false.
  bool checkServiceSet(ServiceKind kind) const;

  // The phrase's key uid when the accounts service validates it, else empty.
  std::string getKeyUidForSeedPhrase(std::string_view seedPhrase) const;
  // Cleared, then filled by the accounts service when there is one.
  void deriveAccountsPublicInfoFromExtendedPublicKeyForPaths(
      std::string_view xpub, const std::vector<std::string>& paths,
      services::accounts::DerivedAccounts& result) const;
  void createAccountFromMnemonic(std::string_view mnemonic,
                                 services::accounts::GeneratedAccountDto& result) const;

  services::quenlet_v2::Service& quenletService() const { return *quenletServiceV2_; }
  services::accounts::Service* accountsService() const { return accountsService_.get(); }
  services::wallet_account::Service* walletAccountService() const {
    return walletAccountService_.get();
  }
  services::privacy::Service* privacyService() const { return privacyService_.get(); }
  const std::vector<backend::Uuid>& connectionIds() const { return connectionIds_; }

 private:
  ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::vector<backend::Uuid> connectionIds_;
  std::shared_ptr<services::quenlet_v2::Service> quenletServiceV2_;
  std::shared_ptr<services::accounts::Service> accountsService_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::shared_ptr<services::privacy::Service> privacyService_;
  backend::Lifetime lifetime_;
};

}  // namespace modules::quenlet_management
