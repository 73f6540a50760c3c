// The wallet account service after login: the store filled from the backend, the subscriptions
// that keep it in step with accounts synced from elsewhere, and the balance builds they ask for.
#include <utility>

#include "backend/guarded.h"
#include "backend/signals/signal_event.h"
#include "core/config/runtime_values.h"
#include "core/error.h"
#include "core/logging/log.h"
#include "global/global_singleton.h"
#include "global/user_profile.h"
#include "services/currency/service.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/query.h"
#include "services/wallet_account/service.h"

namespace services::wallet_account {

namespace topics = core::logging::topics;
using backend::signals::signalEvent;
using backend::signals::SignalType;

namespace {

constexpr std::string_view kWalletTickReload = "wallet-tick-reload";
constexpr std::string_view kWatchOnlyAccountRetrieved = "wallet-watch-only-account-retrieved";

// The account a "wallet-watch-only-account-retrieved" message carries; none for a message that
// does not parse, is no object or carries no account object.
WalletAccountPtr retrievedAccount(std::string_view message) {
  // Each way of failing ends in a null pointer, which onWalletSignal tests before it applies the
  // account, so a malformed message changes nothing in the store.
  return backend::guarded(
      [&]() -> WalletAccountPtr {
        const core::json::JsonNode parsed = backend::readJsonValue(message);
        if (!parsed.is_object()) return nullptr;
        const auto found = parsed.find("WatchOnlyAccount");
        if (found == parsed.end() || !found->is_object()) return nullptr;
        return toWalletAccountDto(*found);
      },
      [](const std::string&, const std::string&) -> WalletAccountPtr { return nullptr; });
}

}  // namespace

// The subscribed handlers capture `this`, so they have to be disconnected before the object is
// gone.
Service::~Service() {
  for (const auto& id : handlerIds_) events_->disconnect(id);
}

void Service::release() {
  for (const auto& id : handlerIds_) events_->disconnect(id);
  // Emptied so that the destructor, which walks the same list, does not disconnect these ids a
  // second time.
  handlerIds_.clear();
  // The debouncer's callback captures `this` as well, so it is released before the base class part
  // is.
  if (buildTokensDebouncer_) buildTokensDebouncer_->release();
  QObjectBase::release();
}

void Service::fillStoreAfterLogin() {
  // The debouncer comes before anything that can throw. buildAllTokens does nothing without one,
  // so a failure further down still leaves init() able to request balances.
  buildTokensDebouncer_ = global::newDebouncer(threadpool_);
  if (timerPoster_) buildTokensDebouncer_->setTimerPoster(timerPoster_);
  buildTokensDebouncer_->registerCallback(
      [this](const std::vector<std::string>& accounts, bool forceRefresh) {
        buildTokensDebounced(accounts, forceRefresh);
      });
  const auto network = networkService_ ? networkService_->getAppNetwork() : nullptr;
  // Caught in init(), which logs it and carries on. Thrown at this point, it leaves the store
  // unfilled, and neither the ENS request nor the wallet start takes place.
  if (!network) throw core::ValueError("the application's network is not known");
  const std::int64_t chainId = network->chainId();
  std::vector<std::string> addresses;
  for (const auto& account : getWatchOnlyAccounts()) {
    addresses.push_back(account->address);
    storeWatchOnlyAccount(account);
  }
  for (const auto& keypair : getKeypairs()) {
    for (const auto& account : keypair->accounts) addresses.push_back(account->address);
    storeKeypair(keypair);
  }
  // One request covers the watch-only and key pair addresses together. It is posted after the
  // accounts are stored, so the reply in onENSNamesFetched has accounts to update.
  fetchENSNamesForAddresses(addresses, chainId);
  if (core::config::published().enableWallet)
    backend::callPrivateRPC("wallet_startWallet", core::json::JsonNode::array());
}

void Service::init() {
  // A failure here is logged, and the service still follows the backend and asks for balances:
  // one failed call must not leave the login without sync.
  backend::guarded(
      [&] {
        fillStoreAfterLogin();
        return true;
      },
      [](const std::string&, const std::string& text) {
        LOG_ERROR(topics::walletAccountService, "error: ", "errDesription", text);
        return false;
      });

  subscribe(signalEvent<SignalType::MessagesNew>,
            [this](const backend::signals::MessageSignal& signal) { onKeypairsSynced(signal); });
  subscribe(signalEvent<SignalType::Wallet>,
            [this](const backend::signals::WalletSignal& signal) { onWalletSignal(signal); });
  subscribe(settings::currencyUpdated, [this](const backend::Args&) {
    buildAllTokens(addressesOf(getWalletAccounts()), false);
  });
  subscribe(token::tokensListUpdated, [this](const backend::Args&) {
    // fetchTokensOfBalances skips the keys in this set. A new token list may know some of them, so
    // without clearing it their balances could stay out of the groups.
    unknownTokenKeys_.clear();
    buildAllTokens(addressesOf(getWalletAccounts()), false);
  });
  subscribe(passwordProvided,
            [this](const PasswordProvidedArgs& provided) { onPasswordProvided(provided); });

  // The first balance build, forced, and requested even when filling the store failed.
  buildAllTokens(getWalletAddresses(), true);
}

// Decides between removal, update and addition for one synced account. `notify` is handed on, so a
// caller that sends its own event for the whole key pair can pass false.
void Service::applySyncedAccount(const AccountPtr& account, bool notify) {
  if (!account) return;
  // Tested before the lookup, so an account flagged as removed is not updated first, whatever
  // other fields it carries.
  if (account->removed) {
    updateAccountsPositions();
    removeAccountFromLocalStoreAndNotify(account->address, notify);
  } else if (getAccountByAddress(account->address)) {
    updateAccountInLocalStoreAndNotify(account->address, account->name, account->colorId,
                                       account->emoji, account->ens, account->operable, false,
                                       notify);
  } else {
    // Only the notify flag is passed on, so the new account's data does not come from the object
    // given here.
    addNewAccountToLocalStoreAndNotify(notify);
  }
}

void Service::onKeypairsSynced(const backend::signals::MessageSignal& signal) {
  for (const auto& account : signal.watchOnlyAccounts) applySyncedAccount(account, true);

  for (const auto& synced : signal.keypairs) {
    if (!synced) continue;
    const KeypairPtr stored = keypairs_.find(synced->keyUid);
    if (!stored) {
      // A key pair the store does not hold takes the general path for new accounts, without a
      // notification, because keypairSynced follows below.
      addNewAccountToLocalStoreAndNotify(false);
    } else {
      // The stored object is changed in place, and of the key pair's own fields just these three
      // are taken over. Its accounts are reconciled one by one below.
      stored->name = synced->name;
      stored->lastUsedDerivationIndex = synced->lastUsedDerivationIndex;
      stored->syncedFrom = synced->syncedFrom;
      // Accounts the synced key pair no longer lists leave without an event.
      for (const auto& address : addressesOf(stored->accounts)) {
        // With A and B stored and only A in the synced key pair, A is found and skipped, while B
        // stays unlisted and is removed.
        bool listed = false;
        for (const auto& account : synced->accounts)
          if (account && hasAddress(*account, address)) listed = true;
        if (listed) continue;
        // A minimal account is enough, because the removal branch of applySyncedAccount reads
        // nothing but `removed` and `address`.
        auto gone = std::make_shared<WalletAccountDto>();
        gone->address = address;
        gone->removed = true;
        applySyncedAccount(gone, false);
      }
      for (const auto& account : synced->accounts) applySyncedAccount(account, false);
    }
    auto args = std::make_shared<KeypairArgs>();
    // The event carries the key pair as it arrived in the signal, not the stored object that was
    // just updated.
    args->keypair = synced;
    backend::emit(*events_, keypairSynced, args);
  }

  // The positions in the signal serve as a trigger: their values are not read here, and
  // updateAccountsPositions is called without them.
  if (!signal.accountsPositions.empty()) {
    updateAccountsPositions();
    backend::emit(*events_, positionUpdated, std::make_shared<backend::Args>());
  }
}

void Service::onWalletSignal(const backend::signals::WalletSignal& signal) {
  if (signal.eventType == kWalletTickReload) {
    buildAllTokens(getWalletAddresses(), true);
  } else if (signal.eventType == kWatchOnlyAccountRetrieved) {
    if (const AccountPtr account = retrievedAccount(signal.message))
      applySyncedAccount(account, true);
  }
}

// The keystore cleanup runs for whichever key pair the password was given, while accounts are made
// operable only when it belongs to the profile's own key pair.
void Service::onPasswordProvided(const PasswordProvidedArgs& args) {
  cleanKeystoreFiles(args.password);
  const auto profile = global::userProfileInstance();
  if (args.keyUid == profile->keyUid)
    makePartiallyOperableAccoutsFullyOperable(args.password, !profile->migratedToColdWallet);
}

// Gives an empty string when the service was built without a settings service.
std::string Service::getCurrency() const {
  return settingsService_ ? settingsService_->getCurrency() : std::string();
}

}  // namespace services::wallet_account
