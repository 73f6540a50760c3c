#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/subscriptions.h"
#include "modules/keypair_import/io_interface.h"
#include "modules/shared/services.h"
#include "services/accounts/dto/generated_account.h"
#include "services/wallet_account/event_args.h"

namespace modules::keypair_import {

// The popup's work with the services and what the user typed so far: the private key or the
// recovery phrase last derived from, the account it gave, and the id of the newest address
// details request, whose answer alone reaches the popup. The typed secrets are wiped when
// replaced and when the popup goes; they never reach a log. UI thread only.
class Controller {
 public:
  // Keeps the bus and the accounts, wallet account and devices services.
  Controller(ModuleInterface& delegate, const shared::Services& services);
  ~Controller();
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // Subscribes the address details answer under a kept id.
  void init();
  // Drops the subscription and wipes the typed secrets.
  void release();

  // Keeps the key, derives its account and keeps that too; the kept account.
  const services::accounts::GeneratedAccountDto& createAccountFromPrivateKey(
      std::string_view privateKey);
  // The same for a recovery phrase (no encryption path derived).
  const services::accounts::GeneratedAccountDto& createAccountFromSeedPhrase(
      std::string_view seedPhrase);
  // A new request id (newAddressScanId), then the service's lookup of the addresses.
  void fetchDetailsForAddresses(const std::vector<std::string>& addresses);

  ModuleInterface& delegate() const { return delegate_; }
  services::accounts::Service* accountsService() const { return accountsService_.get(); }
  services::wallet_account::Service* walletAccountService() const {
    return walletAccountService_.get();
  }
  services::devices::Service* devicesService() const { return devicesService_.get(); }
  const std::string& tmpPrivateKey() const { return tmpPrivateKey_; }
  const std::string& tmpSeedPhrase() const { return tmpSeedPhrase_; }
  const services::accounts::GeneratedAccountDto& tmpGeneratedAccount() const {
    return tmpGeneratedAccount_;
  }
  const std::string& uniqueFetchingDetailsId() const { return uniqueFetchingDetailsId_; }
  std::size_t connectionCount() const { return connectionIds_.size(); }

 private:
  void onAddressDetailsFetched(const services::wallet_account::DerivedAddressesArgs& args);
  void wipeSecrets();

  ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::accounts::Service> accountsService_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::shared_ptr<services::devices::Service> devicesService_;
  backend::Subscriptions connectionIds_;
  std::string uniqueFetchingDetailsId_;
  std::string tmpPrivateKey_;
  std::string tmpSeedPhrase_;
  services::accounts::GeneratedAccountDto tmpGeneratedAccount_;
};

}  // namespace modules::keypair_import
