// The wallet account service object: its meta-object, its lookups and the address checksum query.
#include "services/wallet_account/service.h"

#include <utility>

#include "dispatch/class_builder.h"
#include "global/debouncer.h"
#include "global/text_helpers.h"
#include "services/network/service.h"
#include "services/wallet_account/query.h"

namespace services::wallet_account {

// Built once, on the first call, and shared by every later one, so the reference stays valid until
// the program ends. Each slot pairs a text name with a member pointer: renaming a method breaks
// the pointer at compile time, but the text and the argument names beside it must be kept in step
// by hand.
const dispatch::ClassInfo& Service::staticClassInfo() {
  using S = Service;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<S>("Service")
          .slot("onAllTokensBuilt", &S::onAllTokensBuilt, {"response"})
          .slot("onDerivedAddressesFetched", &S::onDerivedAddressesFetched, {"jsonString"})
          .slot("onDerivedAddressesForMnemonicFetched", &S::onDerivedAddressesForMnemonicFetched,
                {"jsonString"})
          .slot("onAddressDetailsFetched", &S::onAddressDetailsFetched, {"jsonString"})
          .slot("onFetchChainIdForUrl", &S::onFetchChainIdForUrl, {"jsonString"})
          .slot("onNonProfileColdWalletKeypairMigratedToApp",
                &S::onNonProfileColdWalletKeypairMigratedToApp, {"response"})
          .slot("onNonProfileKeypairMigratedToColdWallet",
                &S::onNonProfileKeypairMigratedToColdWallet, {"response"})
          .slot("onENSNamesFetched", &S::onENSNamesFetched, {"response"})
          .build();
  return info;
}

// Only takes over the seven collaborators. Both tables start empty and the debouncer is null until
// `init` has run.
Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<accounts::Service> accountsService,
                 std::shared_ptr<token::Service> tokenService,
                 std::shared_ptr<network::Service> networkService,
                 std::shared_ptr<currency::Service> currencyService)
    : events_(std::move(events)),
      threadpool_(std::move(threadpool)),
      settingsService_(std::move(settingsService)),
      accountsService_(std::move(accountsService)),
      tokenService_(std::move(tokenService)),
      networkService_(std::move(networkService)),
      currencyService_(std::move(currencyService)) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<settings::Service> settingsService,
                                    std::shared_ptr<accounts::Service> accountsService,
                                    std::shared_ptr<token::Service> tokenService,
                                    std::shared_ptr<network::Service> networkService,
                                    std::shared_ptr<currency::Service> currencyService) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool),
                                 std::move(settingsService), std::move(accountsService),
                                 std::move(tokenService), std::move(networkService),
                                 std::move(currencyService));
}

// The vector is a separate list of pointers, so a caller can add or remove key pairs while walking
// it, which would invalidate a walk over `entries()` itself.
std::vector<Service::KeypairPtr> Service::getKeypairsFromLocalStore() const {
  std::vector<KeypairPtr> out;
  out.reserve(keypairs_.size());
  for (const auto& [keyUid, keypair] : keypairs_.entries()) out.push_back(keypair);
  return out;
}

std::vector<Service::AccountPtr> Service::getWatchOnlyAccountsFromLocalStore() const {
  std::vector<AccountPtr> out;
  out.reserve(watchOnlyAccounts_.size());
  for (const auto& [address, account] : watchOnlyAccounts_.entries()) out.push_back(account);
  return out;
}

std::vector<Service::AccountPtr> Service::getWalletAccounts() const {
  std::vector<AccountPtr> out;
  for (const auto& [keyUid, keypair] : keypairs_.entries()) {
    const bool profile = keypair->keypairType == "profile";
    // The chat check applies to the profile key pair alone; accounts of other key pairs are taken
    // without looking at it.
    for (const auto& account : keypair->accounts)
      if (!profile || isNotChatAccount(*account)) out.push_back(account);
  }
  for (const auto& [address, account] : watchOnlyAccounts_.entries()) out.push_back(account);
  // Sorting on each call means a changed `position` needs no reordering of the tables. Key pair
  // accounts were appended first, so they precede watch-only ones at an equal position.
  sortByPosition(out);
  return out;
}

// Built on `getWalletAccounts`, so it has the same order and leaves out the same chat account.
std::vector<std::string> Service::getWalletAddresses() const {
  return addressesOf(getWalletAccounts());
}

namespace {

// A key pair's account as a signer's address names it: in any letter case.
bool hasSignerAddress(const WalletAccountDto& account, std::string_view address) {
  return global::equalsIgnoringAsciiCase(account.address, address);
}

}  // namespace

// The matching rule is a parameter so that the plain and the signer lookup share one search. The
// template is defined in this file, so its callers have to be here too.
template <class Matches>
Service::AccountPtr Service::findAccount(std::string_view address, Matches matches) const {
  // The watch-only table is hashed by address, so `matches` plays no part here. A signer address
  // "0xAB" does not find a watch-only account stored as "0xab"; only the key pair search below
  // ignores case.
  if (AccountPtr watched = watchOnlyAccounts_.find(address)) return watched;
  for (const auto& [keyUid, keypair] : keypairs_.entries()) {
    AccountPtr found;
    int count = 0;
    for (const auto& account : keypair->accounts) {
      if (!matches(*account, address)) continue;
      found = account;
      ++count;
    }
    // Counting, rather than stopping at the first match, is what detects a repeated address. With
    // counts of 2 in the first key pair and 1 in the second, the second one's account is returned.
    if (count == 1) return found;
  }
  return nullptr;
}

// Unlike `findAccount`, this takes the first match without counting, so a key pair listing the
// address twice is still returned. Watch-only accounts belong to no key pair and give null.
template <class Matches>
Service::KeypairPtr Service::findKeypair(std::string_view address, Matches matches) const {
  for (const auto& [keyUid, keypair] : keypairs_.entries())
    for (const auto& account : keypair->accounts)
      if (matches(*account, address)) return keypair;
  return nullptr;
}

Service::AccountPtr Service::getAccountByAddress(std::string_view address) const {
  return findAccount(address, hasAddress);
}

Service::AccountPtr Service::getSignerAccountByAddress(std::string_view address) const {
  return findAccount(address, hasSignerAddress);
}

// The result can be shorter than the input, so indexes of the two do not correspond. An address
// given twice yields its account twice.
std::vector<Service::AccountPtr> Service::getAccountsByAddresses(
    const std::vector<std::string>& addresses) const {
  std::vector<AccountPtr> out;
  for (const auto& address : addresses)
    if (AccountPtr account = getAccountByAddress(address)) out.push_back(std::move(account));
  return out;
}

// An unknown key uid gives a null pointer, the empty value of the table's `find`.
Service::KeypairPtr Service::getKeypairByKeyUidFromLocalStore(std::string_view keyUid) const {
  return keypairs_.find(keyUid);
}

Service::KeypairPtr Service::getKeypairByAccountAddress(std::string_view address) const {
  return findKeypair(address, hasAddress);
}

Service::KeypairPtr Service::getKeypairBySignerAddress(std::string_view address) const {
  return findKeypair(address, hasSignerAddress);
}

// A missing network service and a missing application network both end in 0, so callers need no
// null checks of their own.
std::int64_t Service::appChainId() const {
  if (!networkService_) return 0;
  const auto network = networkService_->getAppNetwork();
  return network ? network->chainId() : 0;
}

void Service::requestBalances(const std::vector<std::string>& addresses) {
  buildAllTokens(addresses, true);
}

// False covers three outcomes: the backend said no, the call failed, or the reply was not a
// boolean. Only the failure is logged.
bool Service::isChecksumValidForAddress(std::string_view address) const {
  return query<bool>("isChecksumValidForAddress", "wallet_isChecksumValidForAddress",
                     textParams(address));
}

}  // namespace services::wallet_account
