/*
 * Derives an account from a typed private key or recovery phrase and requests address details for
 * the import popup. Both derivations write the same account slot, so it holds the result of the
 * latest one. Address details come back as an event, matched to the newest request by its id.
 */
#include "modules/keypair_import/controller.h"

#include <utility>

#include "core/wipe.h"
#include "modules/shared/address_scan.h"
#include "services/accounts/service.h"
#include "services/wallet_account/service.h"

namespace modules::keypair_import {

namespace wa = services::wallet_account;

Controller::Controller(ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      events_(services.events),
      accountsService_(services.accountsService),
      walletAccountService_(services.walletAccountService),
      devicesService_(services.devicesService),
      connectionIds_(services.events) {}

Controller::~Controller() {
  release();
}

void Controller::init() {
  if (!events_) return;
  connectionIds_.on(wa::addressDetailsFetched, [this](const wa::DerivedAddressesArgs& args) {
    onAddressDetailsFetched(args);
  });
}

void Controller::release() {
  connectionIds_.clear();
  wipeSecrets();
}

void Controller::onAddressDetailsFetched(const wa::DerivedAddressesArgs& args) {
  // Answers to an earlier request are dropped.
  if (args.uniqueId != uniqueFetchingDetailsId_) return;
  delegate_.onAddressDetailsFetched(args.derivedAddresses, args.error);
}

const services::accounts::GeneratedAccountDto& Controller::createAccountFromPrivateKey(
    std::string_view privateKey) {
  // Wiped before the assignment, which could otherwise leave bytes of a longer old key in memory.
  // The argument must not view the kept key itself, as it is read after the wipe.
  core::wipeText(tmpPrivateKey_);
  tmpPrivateKey_ = privateKey;
  // Cleared before deriving, so that without a service the caller gets an empty account and not
  // the one of the previous key.
  services::accounts::wipeSecrets(tmpGeneratedAccount_);
  if (accountsService_)
    tmpGeneratedAccount_ = accountsService_->createAccountFromPrivateKey(tmpPrivateKey_);
  // Refers to the kept account, so the next derivation or wipe changes what the caller sees.
  return tmpGeneratedAccount_;
}

const services::accounts::GeneratedAccountDto& Controller::createAccountFromSeedPhrase(
    std::string_view seedPhrase) {
  // A private key typed earlier stays kept; only the phrase and the account are replaced.
  core::wipeText(tmpSeedPhrase_);
  tmpSeedPhrase_ = seedPhrase;
  services::accounts::wipeSecrets(tmpGeneratedAccount_);
  if (accountsService_)
    tmpGeneratedAccount_ = accountsService_->createAccountFromMnemonic(tmpSeedPhrase_, false);
  return tmpGeneratedAccount_;
}

void Controller::fetchDetailsForAddresses(const std::vector<std::string>& addresses) {
  // The id is stored before the request goes out, so even an answer raised during the call
  // matches. After requests A and then B, the answer to A no longer does.
  uniqueFetchingDetailsId_ = shared::newAddressScanId();
  if (walletAccountService_)
    walletAccountService_->fetchDetailsForAddresses(uniqueFetchingDetailsId_, addresses);
}

void Controller::wipeSecrets() {
  core::wipeText(tmpPrivateKey_);
  core::wipeText(tmpSeedPhrase_);
  services::accounts::wipeSecrets(tmpGeneratedAccount_);
}

}  // namespace modules::keypair_import
