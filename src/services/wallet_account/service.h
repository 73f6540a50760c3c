#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "backend/event.h"
#include "backend/event_emitter.h"
#include "backend/rpc.h"
#include "backend/uuid.h"
#include "core/tasks/task_arg.h"
#include "dispatch/qobject_base.h"
#include "global/debouncer.h"
#include "services/accounts/dto/keypair.h"
#include "services/wallet_account/dto/balances.h"
#include "services/wallet_account/dto/wallet_account.h"
#include "services/wallet_account/dto/wallet_account_params.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/ordered_table.h"

namespace core::tasks {
class ThreadPool;
}
namespace backend::signals {
struct MessageSignal;
struct WalletSignal;
}  // namespace backend::signals
namespace services::settings {
class Service;
}
namespace services::accounts {
class Service;
}
namespace services::token {
class Service;
}
namespace services::network {
class Service;
}
namespace services::currency {
class Service;
}

namespace services::wallet_account {

struct PasswordProvidedArgs;

// The logged-in user's key pairs with their accounts and the watch-only accounts, as the backend
// last reported them, and the events that announce every change of them. The store keeps the
// very records it is given and lookups hand those records out, so a change to one is a change
// to the store. Both tables list their entries in insertion order.
//
// UI thread only; the store has no lock. Account and key pair operations and the queries call
// the backend synchronously and never let a failure reach their caller (it is logged under
// "wallet-account-service"); the four lookups run their backend call on the pool and answer
// with an event. Passwords and recovery phrases reach the backend only: never a log line or
// an error text.
//
// After login `init` fills the store and keeps it in step with the backend's "messages.new"
// (accounts synced from paired devices) and "wallet" signals; balances are asked for through a
// debouncer and folded into `groupedAssets` when the balance task answers.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  using KeypairPtr = std::shared_ptr<accounts::KeypairDto>;
  using AccountPtr = WalletAccountPtr;

  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool,
          std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<accounts::Service> accountsService,
          std::shared_ptr<token::Service> tokenService,
          std::shared_ptr<network::Service> networkService,
          std::shared_ptr<currency::Service> currencyService);
  ~Service() override;

  // After login, once: the store from the backend, the subscriptions and a first balance build.
  void init();
  // Releases the debouncer's bridge object with the service's own.
  void release() override;

  // Lookups: they never log, fail or call the backend.
  std::vector<KeypairPtr> getKeypairsFromLocalStore() const;
  std::vector<AccountPtr> getWatchOnlyAccountsFromLocalStore() const;
  // The key pairs' accounts (a profile key pair's without its chat account), then the
  // watch-only ones, by ascending position; equal positions keep that order.
  std::vector<AccountPtr> getWalletAccounts() const;
  std::vector<std::string> getWalletAddresses() const;
  // The watch-only account of the address, else the one account of a key pair that has it (a
  // key pair listing the address twice is passed over), else none.
  AccountPtr getAccountByAddress(std::string_view address) const;
  // Addresses without an account are skipped.
  std::vector<AccountPtr> getAccountsByAddresses(const std::vector<std::string>& addresses) const;
  KeypairPtr getKeypairByKeyUidFromLocalStore(std::string_view keyUid) const;
  KeypairPtr getKeypairByAccountAddress(std::string_view address) const;
  // The same for the signer of an address a dApp gives, which may be in any letter case (the
  // checksummed form, say): a watch-only account stored under exactly that address, else a key
  // pair's account whose address matches it regardless of letter case.
  AccountPtr getSignerAccountByAddress(std::string_view address) const;
  KeypairPtr getKeypairBySignerAddress(std::string_view address) const;

  // Store operations: a refusal is one ERROR record and no change.
  void storeWatchOnlyAccount(const AccountPtr& account);
  void storeKeypair(const KeypairPtr& keypair);
  // Copies a key pair's attributes, and those of its accounts that the store has, onto the
  // stored key pair; adds no account and emits nothing.
  void replaceKeypair(const KeypairPtr& keypair);
  void storeAccountToKeypair(const AccountPtr& account);
  // Stores every watch-only account, key pair and key pair account the backend has and the
  // store lacks, asks for their names and balances, and with `notify` announces each new
  // account but the chat account.
  void addNewAccountToLocalStoreAndNotify(bool notify);
  void removeAccountFromLocalStoreAndNotify(std::string_view address, bool notify);
  // With an address: sets each non-empty text that differs (an operability only when it is
  // "no", "partially" or "fully") and with `notify` emits "walletAccount/walletAccountUpdated".
  // Without one: refreshes the positions when `positionChange` is true and with `notify` emits
  // "walletAccount/positionUpdated", unless `positionChange` is absent.
  void updateAccountInLocalStoreAndNotify(std::string_view address, std::string_view name,
                                          std::string_view colorId, std::string_view emoji,
                                          std::string_view ens, std::string_view operable,
                                          std::optional<bool> positionChange, bool notify);
  // Copies every stored account's position from the backend.
  void updateAccountsPositions();

  // Makes every account of the listed key pairs fully operable and emits "importedKeypairs" with
  // them. An unknown key uid is logged and ends the call without an event (the key pairs before
  // it keep their change).
  void updateKeypairOperabilityInLocalStoreAndNotify(const std::vector<std::string>& keyUids);

  // Lookups answered by events ("walletAccount/derivedAddressesFetched",
  // ".../addressAlreadyAddedFetched" and ".../addressDetailsFetched", ".../chainIdForUrlFetched";
  // names land in the accounts' `ens`).
  void fetchDerivedAddresses(std::string_view password, std::string_view derivedFrom,
                             const std::vector<std::string>& paths);
  // One "walletAccount/addressAlreadyAddedFetched" per address, each with that address alone
  // and the caller's id; a detail task for each address that is not an account yet.
  void fetchDetailsForAddresses(std::string_view uniqueId,
                                const std::vector<std::string>& addresses);
  void fetchENSNamesForAddresses(const std::vector<std::string>& addresses, std::int64_t chainId);
  void fetchChainIdForUrl(std::string_view url, bool isMainUrl);

  // Slots (task results).
  void onAllTokensBuilt(const std::string& response);
  void onDerivedAddressesFetched(const std::string& jsonString);
  void onDerivedAddressesForMnemonicFetched(const std::string& jsonString);
  void onAddressDetailsFetched(const std::string& jsonString);
  void onFetchChainIdForUrl(const std::string& jsonString);
  void onNonProfileColdWalletKeypairMigratedToApp(const std::string& response);
  void onNonProfileKeypairMigratedToColdWallet(const std::string& response);
  void onENSNamesFetched(const std::string& response);

  // Account and key pair operations. The add operations answer "" or the failure's text; the
  // two updates whether they were made.
  std::string addWalletAccount(std::string_view password, bool doPasswordHashing,
                               std::string_view name, std::string_view address,
                               std::string_view path, std::string_view publicKey,
                               std::string_view keyUid, std::string_view accountType,
                               std::string_view colorId, std::string_view emoji,
                               bool hideFromTotalBalance);
  std::string addNewPrivateKeyKeypair(std::string_view privateKey, std::string_view password,
                                      bool doPasswordHashing, std::string_view keypairName,
                                      const WalletAccountParams& account);
  std::string addNewSeedPhraseKeypair(std::string_view seedPhrase, std::string_view password,
                                      bool doPasswordHashing, std::string_view keypairName,
                                      const WalletAccountParams& account);
  std::string addNewColdWalletStoredKeypair(std::string_view keyUid, std::string_view keypairName,
                                            std::string_view extendedPublicKey,
                                            std::string_view masterAddress,
                                            const std::vector<AccountPtr>& accounts);
  // An empty new name, colour id or emoji keeps the stored one, in the backend too.
  bool updateWalletAccount(std::string_view address, std::string_view accountName,
                           std::string_view colorId, std::string_view emoji);
  bool updateWatchAccountHiddenFromTotalBalance(std::string_view address,
                                                bool hideFromTotalBalance);
  // Always ends with "walletAccount/positionUpdated", re-reading positions only after a move.
  void moveAccountFinally(std::int64_t fromPosition, std::int64_t toPosition);
  void deleteAccount(std::string_view address, std::string_view password);
  void deleteKeypair(std::string_view keyUid, std::string_view password);
  void updateKeypairName(std::string_view keyUid, std::string_view name);

  // Backend queries: each failure is logged and gives the default (empty, none, false, 0).
  std::vector<AccountPtr> getAccounts() const;  // without the chat account
  std::vector<AccountPtr> getWatchOnlyAccounts() const;
  std::vector<KeypairPtr> getKeypairs() const;
  KeypairPtr getKeypairByKeyUid(std::string_view keyUid) const;  // none for "" without a call
  bool hasPairedDevices() const;
  bool isChecksumValidForAddress(std::string_view address) const;
  std::string resolveSuggestedPathForKeypair(std::string_view keyUid) const;
  std::int64_t getNumOfAddressesToGenerateForKeypair(std::string_view keyUid) const;
  std::int64_t remainingAccountCapacity() const;
  std::int64_t remainingKeypairCapacity() const;
  std::int64_t remainingWatchOnlyAccountCapacity() const;
  void addressWasShown(std::string_view address) const;
  std::string getRandomMnemonic() const;
  // Chain id -> token symbol of a route error "WR-002" (no gas on that chain); empty otherwise.
  std::map<std::int64_t, std::string> getChainsWithNoGasFromError(
      std::string_view errCode, std::string_view errDescription) const;

  // Balances. Requests within a second are merged into one balance task (the first request's
  // forceRefresh holds); nothing is asked for with the wallet switched off or before `init`.
  void buildAllTokens(const std::vector<std::string>& accounts, bool forceRefresh);
  // The value of the accounts' balances on those chains in the user's currency.
  double getTotalCurrencyBalance(const std::vector<std::string>& addresses,
                                 const std::vector<std::int64_t>& chainIds) const;
  void reloadAccountTokens();
  void refetchTxHistory();

  // The wallet's chains and network mode. Each ends with a forced balance rebuild of every
  // wallet address and "walletAccount/networkEnabledUpdated"; a failing backend call reaches
  // the caller and nothing after it runs. The mode toggle goes on whether or not it was saved.
  void setNetworkActive(std::int64_t chainId, bool active);
  void toggleTestNetworksEnabled();
  const std::vector<BalanceGroupPtr>& groupedAssets() const { return groupedAssets_; }
  bool hasBalanceCache() const { return hasBalanceCache_; }

  // Cold-wallet moves of a key pair other than the profile's; the outcome arrives as
  // "newQuenletSet" or "allQuenletsDeleted".
  void migrateNonProfileKeypairToColdWallet(std::string_view keyUid, std::string_view password);
  void migrateNonProfileColdWalletKeypairToApp(std::string_view keyUid, std::string_view seedPhrase,
                                               std::string_view password);
  // "" on success, else the failure's text.
  std::string makePrivateKeyKeypairFullyOperable(std::string_view keyUid,
                                                 std::string_view privateKey,
                                                 std::string_view password, bool doPasswordHashing);
  std::string makeSeedPhraseKeypairFullyOperable(std::string_view keyUid,
                                                 std::string_view seedPhrase,
                                                 std::string_view password, bool doPasswordHashing);
  void makePartiallyOperableAccoutsFullyOperable(std::string_view password, bool doPasswordHashing);
  void cleanKeystoreFiles(std::string_view password);

  // What the wallet screens read through the service.
  std::string getCurrency() const;
  token::Service* tokenService() const { return tokenService_.get(); }
  currency::Service* currencyService() const { return currencyService_.get(); }

  // Test seams, set before `init`: how the debouncer posts its timer tasks and how the balance
  // task is posted (procedure and argument text).
  using TaskPoster = std::function<void(core::tasks::TaskProc, std::string argEncoded)>;
  void setTimerPoster(global::Debouncer::TimerPoster poster) { timerPoster_ = std::move(poster); }
  void setTaskPoster(TaskPoster poster) { taskPoster_ = std::move(poster); }
  const std::shared_ptr<global::Debouncer>& buildTokensDebouncer() const {
    return buildTokensDebouncer_;
  }

 private:
  // The lookups by address, with the account match they use.
  template <class Matches>
  AccountPtr findAccount(std::string_view address, Matches matches) const;
  template <class Matches>
  KeypairPtr findKeypair(std::string_view address, Matches matches) const;
  // The tokens of a balance reply's entries that the token service does not hold, asked for
  // with one backend call; the keys it does not know are remembered.
  void fetchTokensOfBalances(const core::json::JsonNode& balancesByAccount);
  // Step 1 of `init`: the debouncer and the store; raises what fails.
  void fillStoreAfterLogin();
  // Registers the handler of the event's record under an id kept for the service's lifetime.
  template <backend::EventTag E, class F>
  requires backend::HandlerOf<E, F>
  void subscribe(const E& event, F handler) {
    handlerIds_.push_back(backend::newUuid());
    backend::on(*events_, event, handlerIds_.back(), lifetime_, std::move(handler));
  }
  void applySyncedAccount(const AccountPtr& account, bool notify);
  void onKeypairsSynced(const backend::signals::MessageSignal& signal);
  void onWalletSignal(const backend::signals::WalletSignal& signal);
  void onPasswordProvided(const PasswordProvidedArgs& args);
  // The debouncer's callback.
  void buildTokensDebounced(const std::vector<std::string>& accounts, bool forceRefresh);
  // Whether a stored key pair of that key uid exists and the backend's record replaced it.
  bool refreshKeypairFromBackend(std::string_view keyUid);
  // The application network's chain id; 0 when there is none.
  std::int64_t appChainId() const;
  void requestBalances(const std::vector<std::string>& addresses);
  void emitAccountEvent(backend::EventOf<AccountArgs> event, const AccountPtr& account);

  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::shared_ptr<settings::Service> settingsService_;
  std::shared_ptr<accounts::Service> accountsService_;
  std::shared_ptr<token::Service> tokenService_;
  std::shared_ptr<network::Service> networkService_;
  std::shared_ptr<currency::Service> currencyService_;
  OrderedTable<AccountPtr> watchOnlyAccounts_;  // by address
  OrderedTable<KeypairPtr> keypairs_;           // by key uid
  std::vector<BalanceGroupPtr> groupedAssets_;
  bool hasBalanceCache_ = false;
  // Token keys of balances that the backend knows no token for, until the token list changes.
  std::unordered_set<std::string> unknownTokenKeys_;
  // Made by the initialisation after login; until then balances are not asked for.
  std::shared_ptr<global::Debouncer> buildTokensDebouncer_;
  global::Debouncer::TimerPoster timerPoster_;
  TaskPoster taskPoster_;
  std::vector<backend::Uuid> handlerIds_;
  backend::Lifetime lifetime_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<settings::Service> settingsService,
                                    std::shared_ptr<accounts::Service> accountsService,
                                    std::shared_ptr<token::Service> tokenService,
                                    std::shared_ptr<network::Service> networkService,
                                    std::shared_ptr<currency::Service> currencyService);

// Whether a backend response is free of errors: the response's own error, or an "error" member
// of an object result, that is not empty is logged under `procName` and gives false. Any thread.
bool responseHasNoErrors(std::string_view procName, const backend::RpcResponse& response);

}  // namespace services::wallet_account
