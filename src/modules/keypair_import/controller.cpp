#include "modules/keypair_import/controller.h"

#include <chrono>
#include <utility>

#include "core/wipe.h"
#include "services/accounts/service.h"
#include "services/wallet_account/service.h"

namespace modules::keypair_import {

namespace {

void wipeAccount(services::accounts::DerivedAccountDetails& details) {
  core::wipeText(details.privateKey);
}

void wipeAccount(services::accounts::GeneratedAccountDto& account) {
  core::wipeText(account.privateKey);
  core::wipeText(account.mnemonic);
  auto& derived = account.derivedAccounts;
  for (auto* details : {&derived.whisper, &derived.walletRoot, &derived.defaultWallet,
                        &derived.eip1581, &derived.encryption})
    wipeAccount(*details);
  for (auto& [path, details] : derived.derivations) wipeAccount(details);
  account = {};
}

}  // namespace

Controller::Controller(std::shared_ptr<services::accounts::Service> accountsService,
                       std::shared_ptr<services::wallet_account::Service> walletAccountService)
    : accountsService_(std::move(accountsService)),
      walletAccountService_(std::move(walletAccountService)) {}

const services::accounts::GeneratedAccountDto& Controller::createAccountFromPrivateKey(
    std::string_view privateKey) {
  wipe();
  tmpPrivateKey_ = std::string(privateKey);
  if (accountsService_)
    tmpGeneratedAccount_ = accountsService_->createAccountFromPrivateKey(tmpPrivateKey_);
  return tmpGeneratedAccount_;
}

void Controller::fetchDetailsForAddress(const std::string& address) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  uniqueFetchingDetailsId_ =
      std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
  if (walletAccountService_)
    walletAccountService_->fetchDetailsForAddresses(uniqueFetchingDetailsId_, {address});
}

void Controller::wipe() {
  core::wipeText(tmpPrivateKey_);
  wipeAccount(tmpGeneratedAccount_);
}

}  // namespace modules::keypair_import
