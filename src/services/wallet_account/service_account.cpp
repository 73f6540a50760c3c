// The store operations of the wallet account service.
#include "core/logging/log.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/service.h"

namespace services::wallet_account {

namespace topics = core::logging::topics;

namespace {

// The comparison is exact: "Fully" or an empty text is not accepted.
bool isOperability(std::string_view text) {
  return text == "no" || text == "partially" || text == "fully";
}

bool listsAddress(const accounts::KeypairDto& keypair, std::string_view address) {
  for (const auto& account : keypair.accounts)
    if (hasAddress(*account, address)) return true;
  return false;
}

// Sets `field` to `value` when the value is not empty and differs.
void setIfGiven(std::string& field, std::string_view value) {
  // An empty text means "keep the current value", so a field cannot be cleared this way.
  if (!value.empty() && field != value) field = value;
}

}  // namespace

// The event carries the record itself, not a copy, in an argument object made anew for each call.
void Service::emitAccountEvent(backend::EventOf<AccountArgs> event, const AccountPtr& account) {
  auto args = std::make_shared<AccountArgs>();
  args->account = account;
  backend::emit(*events_, event, args);
}

// A null account is ignored without a log record. For a duplicate address the record stored first
// stays. The table key is taken from `address` now and does not follow a later change of that
// field.
void Service::storeWatchOnlyAccount(const AccountPtr& account) {
  if (!account) return;
  if (!watchOnlyAccounts_.insert(account->address, account))
    LOG_ERROR(topics::walletAccountService,
              "trying to store an already existing watch only account");
}

void Service::storeKeypair(const KeypairPtr& keypair) {
  if (!keypair || keypair->keyUid.empty()) {
    LOG_ERROR(topics::walletAccountService, "trying to store a keypair with empty keyUid");
    return;
  }
  if (!keypairs_.insert(keypair->keyUid, keypair))
    LOG_ERROR(topics::walletAccountService, "trying to store an already existing keypair");
}

// Writes into the stored record instead of swapping the pointer, so everyone already holding the
// key pair or its accounts sees the new values. Fields not listed here, such as `keypairType` and
// the accounts' `position` and `ens`, keep what the store had.
void Service::replaceKeypair(const KeypairPtr& keypair) {
  if (!keypair || keypair->keyUid.empty()) {
    LOG_ERROR(topics::walletAccountService, "trying to replace a keypair with empty keyUid");
    return;
  }
  const KeypairPtr stored = keypairs_.find(keypair->keyUid);
  if (!stored) {
    LOG_ERROR(topics::walletAccountService, "trying to replace a non existing keypair");
    return;
  }
  stored->name = keypair->name;
  stored->lastUsedDerivationIndex = keypair->lastUsedDerivationIndex;
  stored->syncedFrom = keypair->syncedFrom;
  stored->removed = keypair->removed;
  stored->extendedPublicKey = keypair->extendedPublicKey;
  stored->coldWalletType = keypair->coldWalletType;
  for (const auto& account : stored->accounts) {
    // A stored account with no counterpart in the given key pair is left as it is.
    for (const auto& given : keypair->accounts) {
      if (!hasAddress(*given, account->address)) continue;
      account->name = given->name;
      account->colorId = given->colorId;
      account->emoji = given->emoji;
      account->operable = given->operable;
      account->removed = given->removed;
      break;
    }
  }
}

void Service::storeAccountToKeypair(const AccountPtr& account) {
  if (!account || account->keyUid.empty()) {
    LOG_ERROR(topics::walletAccountService,
              "trying to store a keypair related account with empty keyUid");
    return;
  }
  const KeypairPtr keypair = keypairs_.find(account->keyUid);
  if (!keypair) {
    LOG_ERROR(topics::walletAccountService,
              "trying to store a keypair related account of a non existing keypair");
    return;
  }
  // A second entry for the same address would make `findAccount` pass over this key pair, and the
  // account could no longer be looked up by its address.
  if (listsAddress(*keypair, account->address)) {
    LOG_ERROR(topics::walletAccountService,
              "trying to store an already existing keytpair related account");
    return;
  }
  keypair->accounts.push_back(account);
}

// Only adds: accounts the backend no longer lists stay in the store. A failed backend query yields
// an empty list, so it adds nothing.
void Service::addNewAccountToLocalStoreAndNotify(bool notify) {
  const std::int64_t chainId = appChainId();
  // Taken before the first insertion and covering both tables, so an address already held by a key
  // pair is not stored again as watch-only. The profile's chat account is not in it.
  const std::vector<AccountPtr> known = getWalletAccounts();
  const auto isKnown = [&](const AccountPtr& account) {
    for (const auto& stored : known)
      if (hasAddress(*stored, account->address)) return true;
    return false;
  };
  std::vector<std::string> newAddresses;

  for (const auto& account : getWatchOnlyAccounts()) {
    if (isKnown(account)) continue;
    storeWatchOnlyAccount(account);
    fetchENSNamesForAddresses({account->address}, chainId);
    newAddresses.push_back(account->address);
    if (notify) emitAccountEvent(accountSaved, account);
  }

  for (const auto& keypair : getKeypairs()) {
    const KeypairPtr stored = keypairs_.find(keypair->keyUid);
    if (!stored) {
      // The backend's record goes in with its whole account list, so the account-by-account pass
      // below is skipped for it.
      storeKeypair(keypair);
      const std::vector<std::string> addresses = addressesOf(keypair->accounts);
      fetchENSNamesForAddresses(addresses, chainId);
      newAddresses.insert(newAddresses.end(), addresses.begin(), addresses.end());
      if (notify)
        for (const auto& account : keypair->accounts)
          if (isNotChatAccount(*account)) emitAccountEvent(accountSaved, account);
      continue;
    }
    for (const auto& account : keypair->accounts) {
      if (listsAddress(*stored, account->address)) continue;
      storeAccountToKeypair(account);
      fetchENSNamesForAddresses({account->address}, chainId);
      // The chat account is stored and its name asked for, but it gets no balance request or
      // event. With A stored and A, chat and B reported, chat is added silently and B is added,
      // announced and queued for balances.
      if (account->isChat) continue;
      newAddresses.push_back(account->address);
      if (notify) emitAccountEvent(accountSaved, account);
    }
  }

  // One request for all additions, made after both loops and also when nothing was added.
  requestBalances(newAddresses);
}

void Service::removeAccountFromLocalStoreAndNotify(std::string_view address, bool notify) {
  // This pointer keeps the record alive after it leaves the store, for the event at the end.
  const AccountPtr account = getAccountByAddress(address);
  if (!account) return;
  if (!account->keyUid.empty()) {
    const KeypairPtr keypair = keypairs_.find(account->keyUid);
    // An empty list replaces the accounts of a key pair that is not stored, so that case ends in
    // the same logged refusal as an address the key pair does not list.
    std::vector<AccountPtr> none;
    auto& list = keypair ? keypair->accounts : none;
    std::size_t index = 0;
    while (index < list.size() && !hasAddress(*list[index], address)) ++index;
    if (index == list.size()) {
      LOG_ERROR(topics::walletAccountService, "cannot find account with the address to remove",
                "address", address);
      return;
    }
    // The last account takes the removed one's place.
    list[index] = list.back();
    // Removing A from A, B, C leaves C, B, so the order within a key pair is not kept.
    list.pop_back();
    // A key pair goes with its last account. The local `keypair` pointer keeps the key text valid
    // during the erase.
    if (list.empty()) keypairs_.erase(keypair->keyUid);
  } else {
    watchOnlyAccounts_.erase(address);
  }
  // Sent after the removal, so a handler that reads the store no longer finds the account there.
  if (notify) emitAccountEvent(accountDeleted, account);
}

void Service::updateAccountInLocalStoreAndNotify(std::string_view address, std::string_view name,
                                                 std::string_view colorId, std::string_view emoji,
                                                 std::string_view ens, std::string_view operable,
                                                 std::optional<bool> positionChange, bool notify) {
  if (address.empty()) {
    // Absent, false and true differ: absent ends here without an event, false skips the re-read
    // but can still announce, true does both.
    if (!positionChange) return;
    if (*positionChange) updateAccountsPositions();
    if (notify) backend::emit(*events_, positionUpdated, std::make_shared<backend::Args>());
    return;
  }
  const AccountPtr account = getAccountByAddress(address);
  if (!account) return;
  setIfGiven(account->name, name);
  setIfGiven(account->colorId, colorId);
  setIfGiven(account->emoji, emoji);
  setIfGiven(account->ens, ens);
  // An unknown operability is dropped without a log record while the other fields still apply. The
  // event below goes out even when no field changed.
  if (isOperability(operable)) setIfGiven(account->operable, operable);
  if (notify) emitAccountEvent(walletAccountUpdated, account);
}

// Backend accounts the store lacks are skipped, and stored ones the backend does not return keep
// their position. After a failed query the list is empty and every position stays.
void Service::updateAccountsPositions() {
  for (const auto& backendAccount : getAccounts())
    if (const AccountPtr account = getAccountByAddress(backendAccount->address))
      account->position = backendAccount->position;
}

}  // namespace services::wallet_account
