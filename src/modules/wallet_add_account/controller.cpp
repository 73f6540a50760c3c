/*
 * Stands between the popup's module and the services: calls go down to a service, and results of
 * the longer tasks come back as events that the handlers pass to the delegate. The password, the
 * phrase and the generated account are kept here between calls, so some methods need another to
 * have run first: adding a key pair needs setPassword, and deriving from a phrase not imported
 * needs createAccountFromSeedPhrase. A kept secret is wiped before it is replaced.
 */
#include "modules/wallet_add_account/controller.h"

#include <array>
#include <utility>

#include "backend/event_rows.h"
#include "core/logging/log.h"
#include "core/logging/topics.h"
#include "core/wipe.h"
#include "modules/shared/address_scan.h"

namespace modules::wallet_add_account {

namespace {

using backend::row;
using core::logging::topics::walletAddAccountController;
namespace wa = services::wallet_account;

// Pairs each event with the handler that takes its arguments. A new event needs a row here and a
// larger array size.
constexpr std::array<backend::EventRow<Controller>, 6> kEventTable{{
    row<wa::derivedAddressesFetched, &Controller::onDerivedAddressesFetched>(),
    row<wa::derivedAddressesFromMnemonicFetched,
        &Controller::onDerivedAddressesFromMnemonicFetched>(),
    row<services::accounts::derivedAddressesFromNotImportedMnemonicFetched,
        &Controller::onAddressesFromNotImportedMnemonicFetched>(),
    row<wa::addressDetailsFetched, &Controller::onAddressDetailsFetched>(),
    row<wa::addressAlreadyAddedFetched, &Controller::onAddressAlreadyAddedFetched>(),
    row<services::saved_address::savedAddressDeleted, &Controller::onSavedAddressDeleted>(),
}};

}  // namespace

// The shared pointers keep the services alive as long as the controller. Subscribing is left to
// init, so no event arrives during construction.
Controller::Controller(ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      events_(services.events),
      accountsService_(services.accountsService),
      walletAccountService_(services.walletAccountService),
      savedAddressService_(services.savedAddressService) {}

// Disconnects first, so that no event reaches a handler while the secrets are being wiped.
Controller::~Controller() {
  release();
  wipeSecrets();
}

void Controller::init() {
  if (!events_) return;
  backend::subscribeRows<Controller>(*events_, kEventTable, *this, lifetime_, connectionIds_);
}

void Controller::release() {
  if (events_) backend::disconnectAll(*events_, connectionIds_);
}

// The kept key uid is not among the wiped values.
void Controller::wipeSecrets() {
  core::wipeText(tmpPassword_);
  core::wipeText(tmpSeedPhrase_);
  services::accounts::wipeSecrets(tmpGeneratedAccount_);
}

// Wiped before the assignment, because a longer text may move to a new buffer and leave the old
// bytes in freed memory. The argument must not be a view of the kept password, or it would be
// wiped before it is copied.
void Controller::setPassword(std::string_view password) {
  core::wipeText(tmpPassword_);
  tmpPassword_ = password;
}

// The phrase is kept for fetchAddressesFromNotImportedMnemonic and getSeedPhrase. Do not pass the
// kept phrase back in: it is wiped before the argument is copied. The returned reference is to the
// kept account, so the next create call changes what it shows. Without the accounts service it
// refers to the wiped account.
const services::accounts::GeneratedAccountDto& Controller::createAccountFromSeedPhrase(
    std::string_view seedPhrase) {
  core::wipeText(tmpSeedPhrase_);
  tmpSeedPhrase_ = seedPhrase;
  services::accounts::wipeSecrets(tmpGeneratedAccount_);
  if (accountsService_)
    tmpGeneratedAccount_ = accountsService_->createAccountFromMnemonic(tmpSeedPhrase_, false);
  return tmpGeneratedAccount_;
}

// Replaces the same kept account as createAccountFromSeedPhrase, but leaves the kept phrase alone.
// An empty address counts as a failed creation, and the entered key is then not put into the
// account. The argument must not view the kept account's key, which is wiped first.
const services::accounts::GeneratedAccountDto& Controller::createAccountFromPrivateKey(
    std::string_view privateKey) {
  services::accounts::wipeSecrets(tmpGeneratedAccount_);
  if (accountsService_)
    tmpGeneratedAccount_ = accountsService_->createAccountFromPrivateKey(privateKey);
  // The backend need not echo the key; the key pair is stored with the one entered.
  if (!tmpGeneratedAccount_.address.empty() && tmpGeneratedAccount_.privateKey.empty())
    tmpGeneratedAccount_.privateKey = privateKey;
  return tmpGeneratedAccount_;
}

// Works on a local account, so the kept phrase and account stay as they were.
std::string Controller::getKeyUidForSeedPhrase(std::string_view seedPhrase) const {
  if (!accountsService_) return {};
  auto account = accountsService_->createAccountFromMnemonic(seedPhrase, false);
  // Copied out before the wipe, so that the account's secrets do not outlive the call.
  std::string keyUid = account.keyUid;
  services::accounts::wipeSecrets(account);
  return keyUid;
}

// Needs both signs of success, no error text and a key uid. An empty phrase is refused without
// asking the service.
bool Controller::validateMnemonic(std::string_view seedPhrase) const {
  if (!accountsService_ || seedPhrase.empty()) return false;
  const auto check = accountsService_->validateMnemonic(seedPhrase);
  return check.error.empty() && !check.keyUID.empty();
}

// The shared body of the two key pair calls: call selects the service method and failure is the
// line logged when it reports an error. Neither the secret nor the password goes into a log line.
bool Controller::addNewKeypair(NewKeypairCall call, std::string_view secret, bool doPasswordHashing,
                               std::string_view keypairName, const wa::WalletAccountParams& account,
                               const char* failure) {
  if (tmpPassword_.empty()) {
    LOG_INFO(walletAddAccountController,
             "cannot create keystore file if provided password is empty", "keypairName",
             keypairName);
    return false;
  }
  // The service answers with an error text, and an empty one means the key pair was stored.
  const std::string error = ((*walletAccountService_).*call)(
      secret, tmpPassword_, doPasswordHashing, keypairName, account);
  if (!error.empty()) {
    LOG_INFO(walletAddAccountController, failure, "keypairName", keypairName);
    return false;
  }
  return true;
}

// The service method must keep the exact signature of NewKeypairCall for its address to be passed
// here.
bool Controller::addNewPrivateKeyKeypair(std::string_view privateKey, bool doPasswordHashing,
                                         std::string_view keypairName,
                                         const wa::WalletAccountParams& account) {
  return addNewKeypair(&wa::Service::addNewPrivateKeyKeypair, privateKey, doPasswordHashing,
                       keypairName, account, "adding new keypair from private key failed");
}

bool Controller::addNewSeedPhraseKeypair(std::string_view seedPhrase, bool doPasswordHashing,
                                         std::string_view keypairName,
                                         const wa::WalletAccountParams& account) {
  return addNewKeypair(&wa::Service::addNewSeedPhraseKeypair, seedPhrase, doPasswordHashing,
                       keypairName, account, "adding new keypair from seed phrase failed");
}

// The password matters only when a keystore file is wanted. Without one the service gets an empty
// password, and an empty kept password does not stop the call.
bool Controller::addWalletAccount(bool createKeystoreFile, bool doPasswordHashing,
                                  std::string_view name, std::string_view address,
                                  std::string_view path, std::string_view publicKey,
                                  std::string_view keyUid, std::string_view accountType,
                                  std::string_view colorId, std::string_view emoji,
                                  bool hideFromTotalBalance) {
  std::string_view password;
  if (createKeystoreFile) {
    // A view, not a copy: the kept password must stay unchanged until the service call returns.
    password = tmpPassword_;
    if (password.empty()) {
      LOG_INFO(walletAddAccountController,
               "cannot create keystore file if provided password is empty", "name", name, "address",
               address);
      return false;
    }
  }
  // As with the key pairs, an empty answer means success.
  const std::string error = walletAccountService_->addWalletAccount(
      password, doPasswordHashing, name, address, path, publicKey, keyUid, accountType, colorId,
      emoji, hideFromTotalBalance);
  if (!error.empty()) {
    LOG_INFO(walletAddAccountController, "adding wallet account failed", "name", name, "address",
             address);
    return false;
  }
  return true;
}

// The id is set before the call, so even an answer that came during it would match. From here on
// onAddressDetailsFetched drops answers with an earlier id.
void Controller::fetchDetailsForAddresses(const std::vector<std::string>& addresses) {
  uniqueFetchingDetailsId_ = shared::newAddressScanId();
  if (walletAccountService_)
    walletAccountService_->fetchDetailsForAddresses(uniqueFetchingDetailsId_, addresses);
}

// From here on, a missing service gives a neutral answer: an empty list or text, null, false or
// zero.
std::vector<wa::Service::KeypairPtr> Controller::getKeypairsFromLocalStore() const {
  return walletAccountService_ ? walletAccountService_->getKeypairsFromLocalStore()
                               : std::vector<wa::Service::KeypairPtr>{};
}
wa::Service::KeypairPtr Controller::getKeypairByKeyUidFromLocalStore(
    std::string_view keyUid) const {
  return walletAccountService_ ? walletAccountService_->getKeypairByKeyUidFromLocalStore(keyUid)
                               : nullptr;
}
wa::Service::AccountPtr Controller::getAccountByAddress(std::string_view address) const {
  return walletAccountService_ ? walletAccountService_->getAccountByAddress(address) : nullptr;
}
bool Controller::updateWalletAccount(std::string_view address, std::string_view accountName,
                                     std::string_view colorId, std::string_view emoji) const {
  return walletAccountService_ &&
         walletAccountService_->updateWalletAccount(address, accountName, colorId, emoji);
}
std::string Controller::getRandomMnemonic() const {
  return walletAccountService_ ? walletAccountService_->getRandomMnemonic() : std::string();
}
bool Controller::isChecksumValidForAddress(std::string_view address) const {
  return walletAccountService_ && walletAccountService_->isChecksumValidForAddress(address);
}
std::string Controller::resolveSuggestedPathForKeypair(std::string_view keyUid) const {
  return walletAccountService_ ? walletAccountService_->resolveSuggestedPathForKeypair(keyUid)
                               : std::string();
}
std::int64_t Controller::getNumOfAddressesToGenerateForKeypair(std::string_view keyUid) const {
  return walletAccountService_
             ? walletAccountService_->getNumOfAddressesToGenerateForKeypair(keyUid)
             : 0;
}
// Zero without the service, the same answer as when no room is left; the two capacities below
// follow this rule as well.
std::int64_t Controller::remainingAccountCapacity() const {
  return walletAccountService_ ? walletAccountService_->remainingAccountCapacity() : 0;
}
std::int64_t Controller::remainingKeypairCapacity() const {
  return walletAccountService_ ? walletAccountService_->remainingKeypairCapacity() : 0;
}
std::int64_t Controller::remainingWatchOnlyAccountCapacity() const {
  return walletAccountService_ ? walletAccountService_->remainingWatchOnlyAccountCapacity() : 0;
}
// Only starts the task; the addresses or the error come later through onDerivedAddressesFetched.
void Controller::fetchDerivedAddresses(std::string_view password, std::string_view derivedFrom,
                                       const std::vector<std::string>& paths) const {
  if (walletAccountService_)
    walletAccountService_->fetchDerivedAddresses(password, derivedFrom, paths);
}
// Unlike the fetches around it, this answers at once with its return value, so no event follows.
services::accounts::DerivedAccounts
Controller::deriveAccountsPublicInfoFromExtendedPublicKeyForPaths(
    std::string_view extendedPublicKey, const std::vector<std::string>& paths) const {
  return accountsService_ ? accountsService_->deriveAccountsPublicInfoFromExtendedPublicKeyForPaths(
                                extendedPublicKey, paths)
                          : services::accounts::DerivedAccounts{};
}
// Uses the kept phrase, so createAccountFromSeedPhrase must have run before. The answer comes
// through onAddressesFromNotImportedMnemonicFetched.
void Controller::fetchAddressesFromNotImportedMnemonic(
    const std::vector<std::string>& paths) const {
  if (accountsService_)
    accountsService_->fetchAddressesFromNotImportedMnemonic(tmpSeedPhrase_, paths);
}
services::saved_address::SavedAddressPtr Controller::getSavedAddress(
    std::string_view address) const {
  return savedAddressService_ ? savedAddressService_->getSavedAddress(address, true) : nullptr;
}
// The outcome comes back through onSavedAddressDeleted, with the address and any error text.
void Controller::deleteSavedAddress(std::string_view address) const {
  if (savedAddressService_) savedAddressService_->deleteSavedAddress(address);
}

// Passed on without an id check: the module itself compares the path and key uid it asked for with
// those now set.
void Controller::onDerivedAddressesFetched(const wa::DerivedAddressesArgs& args) {
  delegate_.onDerivedAddressesFetched(args.derivedAddresses, args.error);
}
void Controller::onDerivedAddressesFromMnemonicFetched(const wa::DerivedAddressesArgs& args) {
  delegate_.onDerivedAddressesFromMnemonicFetched(args.derivedAddresses, args.error);
}
// Hands over derivations keyed by path, not a list; the module turns them into the list form it
// uses for the other routes.
void Controller::onAddressesFromNotImportedMnemonicFetched(
    const services::accounts::DerivedAddressesArgs& args) {
  delegate_.onAddressesFromNotImportedMnemonicFetched(args.derivations, args.error);
}
// The last argument tells the module that this answer carries the scanned details, so a failure
// counts as a failed scan.
void Controller::onAddressDetailsFetched(const wa::DerivedAddressesArgs& args) {
  if (args.uniqueId != uniqueFetchingDetailsId_) return;  // an answer to an older scan
  delegate_.updateDerivedAddresses(args.derivedAddresses, args.error, true);
}
// Here the last argument is false: the answer settles only whether the address was added before.
// It is not matched against the scan id; the module matches it by address instead.
void Controller::onAddressAlreadyAddedFetched(const wa::DerivedAddressesArgs& args) {
  delegate_.updateDerivedAddresses(args.derivedAddresses, args.error, false);
}
void Controller::onSavedAddressDeleted(const services::saved_address::SavedAddressArgs& args) {
  delegate_.savedAddressDeleted(args.address, args.errorMsg);
}

}  // namespace modules::wallet_add_account
