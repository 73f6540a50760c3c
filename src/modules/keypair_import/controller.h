#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/accounts/dto/generated_account.h"

namespace services::accounts {
class Service;
}
namespace services::wallet_account {
class Service;
}

namespace modules::keypair_import {

// The popup's work with the services: the account derived from a typed private key, and the
// details request for its address. The key and the account's secrets are wiped when a new key
// is typed and when the popup goes; they never reach a log. UI thread only.
class Controller {
 public:
  Controller(std::shared_ptr<services::accounts::Service> accountsService,
             std::shared_ptr<services::wallet_account::Service> walletAccountService);
  ~Controller() { wipe(); }
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // Keeps the key as `tmpPrivateKey` and its account as `tmpGeneratedAccount` (empty texts when
  // it gives none), the earlier ones wiped first.
  const services::accounts::GeneratedAccountDto& createAccountFromPrivateKey(
      std::string_view privateKey);
  // A new request id from the clock, kept as `uniqueFetchingDetailsId`, for the one address.
  void fetchDetailsForAddress(const std::string& address);
  void wipe();

  const std::string& tmpPrivateKey() const { return tmpPrivateKey_; }
  const services::accounts::GeneratedAccountDto& tmpGeneratedAccount() const {
    return tmpGeneratedAccount_;
  }
  const std::string& uniqueFetchingDetailsId() const { return uniqueFetchingDetailsId_; }

 private:
  std::shared_ptr<services::accounts::Service> accountsService_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::string tmpPrivateKey_;
  services::accounts::GeneratedAccountDto tmpGeneratedAccount_;
  std::string uniqueFetchingDetailsId_;
};

}  // namespace modules::keypair_import
