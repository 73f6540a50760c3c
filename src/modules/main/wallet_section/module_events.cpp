// The root's bus handlers: wallet events become filter, balance and view updates.
#include <array>

#include "backend/event_rows.h"
#include "global/text_helpers.h"
#include "modules/main/wallet_section/module.h"
#include "services/accounts/dto/keypair.h"
#include "services/currency/service.h"
#include "services/devices/event_args.h"
#include "services/network/event_args.h"
#include "services/settings/event_args.h"
#include "services/token/service.h"
#include "services/transaction/event_args.h"
#include "services/wallet_account/event_args.h"

namespace modules::main::wallet_section {

namespace {

using backend::row;
namespace wa = services::wallet_account;

// These free functions give the table's rows one shape, module first and event arguments second,
// for Module methods that take no arguments or, as with a decoded transaction, two strings from
// the event.
void onFilterRefresh(Module& m, const backend::Args&) {
  m.onFilterRefresh();
}
void onBalanceRefresh(Module& m, const backend::Args&) {
  m.onBalanceRefresh();
}
void onNetworkEnabledUpdated(Module& m, const backend::Args&) {
  m.onNetworkEnabledUpdated();
}
// A position update takes the route of a filter refresh: the filter is announced again as it
// stands and the total balance is not recomputed.
void onPositionUpdated(Module& m, const backend::Args&) {
  m.onFilterRefresh();
}
void onAccountHiddenChanged(Module& m, const backend::Args&) {
  m.onAccountHiddenChanged();
}
void onCurrencyUpdated(Module& m, const backend::Args&) {
  m.onCurrencyUpdated();
}

void onHistoryNonArchivalNode(Module& m, const backend::Args&) {
  m.onHistoryNonArchivalNode();
}
void onTransactionDecoded(Module& m, const services::transaction::TransactionDecodedArgs& args) {
  m.onTransactionDecoded(args.txHash, args.dataDecoded);
}

// Each row ties one topic to its handler, and two topics may share one, as the two for quenlets
// do. The size is spelled out, so a row added without raising 17 does not compile.
constexpr std::array<backend::EventRow<Module>, 17> kEventTable{{
    row<wa::keypairSynced, &Module::onKeypairSynced>(),
    row<wa::walletAccountUpdated, onFilterRefresh>(),
    row<wa::accountSaved, &Module::onAccountSaved>(),
    row<wa::accountDeleted, &Module::onAccountDeleted>(),
    row<services::network::networkEnabledUpdated, onNetworkEnabledUpdated>(),
    row<wa::tokensRebuilt, &Module::onTokensRebuilt>(),
    row<services::token::tokensMarketValuesUpdated, onBalanceRefresh>(),
    row<services::currency::currencyFormatsUpdated, onBalanceRefresh>(),
    row<wa::newQuenletSet, &Module::onQuenletsChanged>(),
    row<wa::allQuenletsDeleted, &Module::onQuenletsChanged>(),
    row<wa::positionUpdated, onPositionUpdated>(),
    row<services::transaction::historyNonArchivalNode, onHistoryNonArchivalNode>(),
    row<services::transaction::transactionDecoded, onTransactionDecoded>(),
    row<wa::importedKeypairs, &Module::onImportedKeypairs>(),
    row<services::devices::localPairingStatusUpdate, &Module::onLocalPairingStatusUpdate>(),
    row<wa::accountHiddenChanged, onAccountHiddenChanged>(),
    row<services::settings::currencyUpdated, onCurrencyUpdated>(),
}};

}  // namespace

// With no emitter nothing is connected, and these handlers are never reached from the bus.
void Module::subscribeEvents() {
  if (events_)
    backend::subscribeRows<Module>(*events_, kEventTable, *this, lifetime_, connectionIds_);
}

void Module::onKeypairSynced(const wa::KeypairArgs& args) {
  setTotalCurrencyBalance();
  // Only accounts flagged as removed leave the filter, and null entries are skipped. This comes
  // before the announcement below, so the screens receive a list without them. An event without a
  // keypair still refreshes the balance and announces the filter.
  if (args.keypair)
    for (const auto& account : args.keypair->accounts)
      if (account && account->removed) filter_.removeAddress(account->address);
  emitFilterChanged();
  notifyFilterChanged();
}

void Module::onFilterRefresh() {
  emitFilterChanged();
  notifyFilterChanged();
}

void Module::onAccountSaved(const wa::AccountArgs& args) {
  setTotalCurrencyBalance();
  // The saved account becomes the one the section shows. setFilterAddress announces the change
  // itself, so nothing is emitted here.
  if (args.account) setFilterAddress(args.account->address);
}

void Module::onAccountDeleted(const wa::AccountArgs& args) {
  setTotalCurrencyBalance();
  if (!args.account) return;
  // A copy rather than a reference, so the address does not depend on the account object while the
  // filter and the view change.
  const std::string address = args.account->address;
  filter_.removeAddress(address);
  view_->emitWalletAccountRemoved(address);
  // True when the view shows just the deleted account, in any letter case: "0xAb" matches a
  // deleted "0xab", while a joined "0xab:0xcd" does not. The section then falls back to all
  // accounts, and the early return avoids a second announcement, since setFilterAllAddresses makes
  // its own.
  if (global::equalsIgnoringAsciiCase(view_->getAddressFilters(), address)) {
    setFilterAllAddresses();
    return;
  }
  emitFilterChanged();
  notifyFilterChanged();
}

void Module::onNetworkEnabledUpdated() {
  // Runs before the announcement because notifyFilterChanged hands filter_.chainIds to the
  // screens, which would otherwise get the old chains.
  filter_.updateNetworks();
  setTotalCurrencyBalance();
  emitFilterChanged();
  notifyFilterChanged();
}

void Module::onTokensRebuilt(const wa::TokensRebuiltArgs& args) {
  setTotalCurrencyBalance();
  // Only the overview is told here. The full notifyFilterChanged would also reach the other
  // screens and clear the filter's dirty mark.
  overviewModule_->filterChanged(filter_.addresses, filter_.chainIds);
  view_->setLastReloadTimestamp(args.timestamp);
  // Ends the reloading state last, once the balance, the overview and the timestamp are up to
  // date.
  view_->setIsAccountTokensReloading(false);
}

void Module::onBalanceRefresh() {
  setTotalCurrencyBalance();
  emitFilterChanged();
  notifyFilterChanged();
}

void Module::onQuenletsChanged(const wa::QuenletArgs& args) {
  if (!args.success) return;
  emitFilterChanged();
  notifyFilterChanged();
}

void Module::onHistoryNonArchivalNode() {
  view_->setIsNonArchivalNode();
}

void Module::onTransactionDecoded(const std::string& txHash, const std::string& dataDecoded) {
  view_->emitTxDecoded(txHash, dataDecoded);
}

void Module::onImportedKeypairs(const wa::KeypairsArgs& args) {
  // Operability is shown for a single observed account, so an import error, an empty filter or one
  // with several addresses leaves the view as it is.
  if (!args.error.empty() || filter_.addresses.size() != 1) return;
  const auto& observed = filter_.addresses.front();
  for (const auto& keypair : args.keypairs) {
    if (!keypair) continue;
    for (const auto& account : keypair->accounts) {
      // The first account that matches the observed address, letter case aside, decides. With
      // "0xAb" observed and "0xab" in the second keypair, that keypair's operability is set and
      // the search ends. Without a match the view keeps its value.
      if (!account || !global::equalsIgnoringAsciiCase(account->address, observed)) continue;
      view_->setKeypairOperabilityForObservedAccount(services::accounts::getOperability(*keypair));
      return;
    }
  }
}

void Module::onLocalPairingStatusUpdate(const services::devices::LocalPairingStatus& status) {
  // Other pairing states pass silently; only a finished pairing makes the view announce a change.
  if (status.state == services::devices::LocalPairingState::Finished)
    view_->emitHasPairedDevicesChanged();
}

void Module::onCurrencyUpdated() {
  view_->emitCurrentCurrencyChanged();
}

}  // namespace modules::main::wallet_section
