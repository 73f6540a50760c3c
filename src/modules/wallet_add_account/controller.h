#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/uuid.h"
#include "modules/shared/services.h"
#include "modules/wallet_add_account/io_interface.h"
#include "services/accounts/event_args.h"
#include "services/accounts/service.h"
#include "services/saved_address/event_args.h"
#include "services/saved_address/service.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/service.h"

namespace modules::wallet_add_account {

// The add-account popup's only road to the services. It keeps what must outlive one step of
// the popup (the key pair the user authenticated for and the password, the recovery phrase,
// the account generated from it or from a private key, the id of the latest details scan),
// forwards the six service events the popup reacts to, and wraps the store calls, logging their
// failures. The password, the phrase and the generated account's secrets never reach a log and
// are wiped when the controller goes. UI thread only.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const shared::Services& services);
  ~Controller();
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  ModuleInterface& delegate() { return delegate_; }

  // Subscribes the six events, each under a fresh id kept until `release`.
  void init();
  // Disconnects every kept id, in order.
  void release();

  // Keeps the phrase and the account it makes (no encryption path), and returns the kept
  // account (no copy of its secrets is made).
  const services::accounts::GeneratedAccountDto& createAccountFromSeedPhrase(
      std::string_view seedPhrase);
  const services::accounts::GeneratedAccountDto& createAccountFromPrivateKey(
      std::string_view privateKey);
  // The key uid the phrase makes; keeps nothing.
  std::string getKeyUidForSeedPhrase(std::string_view seedPhrase) const;
  // Whether the backend accepts the phrase (its words and their checksum); keeps nothing.
  bool validateMnemonic(std::string_view seedPhrase) const;

  // Each true on success; an empty kept password stops them before any service call.
  bool addNewPrivateKeyKeypair(std::string_view privateKey, bool doPasswordHashing,
                               std::string_view keypairName,
                               const services::wallet_account::WalletAccountParams& account);
  bool addNewSeedPhraseKeypair(std::string_view seedPhrase, bool doPasswordHashing,
                               std::string_view keypairName,
                               const services::wallet_account::WalletAccountParams& account);
  bool addWalletAccount(bool createKeystoreFile, bool doPasswordHashing, std::string_view name,
                        std::string_view address, std::string_view path, std::string_view publicKey,
                        std::string_view keyUid, std::string_view accountType,
                        std::string_view colorId, std::string_view emoji,
                        bool hideFromTotalBalance);
  // Starts a scan under a new id (newAddressScanId); answers to older scans are dropped.
  void fetchDetailsForAddresses(const std::vector<std::string>& addresses);

  const std::string& getSeedPhrase() const { return tmpSeedPhrase_; }
  const services::accounts::GeneratedAccountDto& getGeneratedAccount() const {
    return tmpGeneratedAccount_;
  }
  void setAuthenticatedKeyUid(std::string_view keyUid) { tmpAuthenticatedKeyUid_ = keyUid; }
  const std::string& getAuthenticatedKeyUid() const { return tmpAuthenticatedKeyUid_; }
  // The earlier password is wiped first.
  void setPassword(std::string_view password);
  const std::string& getPassword() const { return tmpPassword_; }
  const std::string& uniqueFetchingDetailsId() const { return uniqueFetchingDetailsId_; }
  const std::vector<backend::Uuid>& connectionIds() const { return connectionIds_; }

  // Pass-throughs to the services, answering as they do.
  std::vector<services::wallet_account::Service::KeypairPtr> getKeypairsFromLocalStore() const;
  services::wallet_account::Service::KeypairPtr getKeypairByKeyUidFromLocalStore(
      std::string_view keyUid) const;
  services::wallet_account::Service::AccountPtr getAccountByAddress(std::string_view address) const;
  bool updateWalletAccount(std::string_view address, std::string_view accountName,
                           std::string_view colorId, std::string_view emoji) const;
  std::string getRandomMnemonic() const;
  bool isChecksumValidForAddress(std::string_view address) const;
  std::string resolveSuggestedPathForKeypair(std::string_view keyUid) const;
  std::int64_t getNumOfAddressesToGenerateForKeypair(std::string_view keyUid) const;
  std::int64_t remainingAccountCapacity() const;
  std::int64_t remainingKeypairCapacity() const;
  std::int64_t remainingWatchOnlyAccountCapacity() const;
  void fetchDerivedAddresses(std::string_view password, std::string_view derivedFrom,
                             const std::vector<std::string>& paths) const;
  services::accounts::DerivedAccounts deriveAccountsPublicInfoFromExtendedPublicKeyForPaths(
      std::string_view extendedPublicKey, const std::vector<std::string>& paths) const;
  void fetchAddressesFromNotImportedMnemonic(const std::vector<std::string>& paths) const;
  services::saved_address::SavedAddressPtr getSavedAddress(std::string_view address) const;
  void deleteSavedAddress(std::string_view address) const;

  // Event handlers (public for the subscription table).
  void onDerivedAddressesFetched(const services::wallet_account::DerivedAddressesArgs& args);
  void onDerivedAddressesFromMnemonicFetched(
      const services::wallet_account::DerivedAddressesArgs& args);
  void onAddressesFromNotImportedMnemonicFetched(
      const services::accounts::DerivedAddressesArgs& args);
  void onAddressDetailsFetched(const services::wallet_account::DerivedAddressesArgs& args);
  void onAddressAlreadyAddedFetched(const services::wallet_account::DerivedAddressesArgs& args);
  void onSavedAddressDeleted(const services::saved_address::SavedAddressArgs& args);

 private:
  using NewKeypairCall = std::string (services::wallet_account::Service::*)(
      std::string_view, std::string_view, bool, std::string_view,
      const services::wallet_account::WalletAccountParams&);
  // The key pair from a private key or a phrase (`secret`), with the kept password.
  bool addNewKeypair(NewKeypairCall call, std::string_view secret, bool doPasswordHashing,
                     std::string_view keypairName,
                     const services::wallet_account::WalletAccountParams& account,
                     const char* failure);
  void wipeSecrets();

  ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::accounts::Service> accountsService_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::shared_ptr<services::saved_address::Service> savedAddressService_;
  std::vector<backend::Uuid> connectionIds_;
  backend::Lifetime lifetime_;
  std::string tmpAuthenticatedKeyUid_;
  std::string tmpPassword_;
  std::string tmpSeedPhrase_;
  services::accounts::GeneratedAccountDto tmpGeneratedAccount_;
  std::string uniqueFetchingDetailsId_;
};

}  // namespace modules::wallet_add_account
