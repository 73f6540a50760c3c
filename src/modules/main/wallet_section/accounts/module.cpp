/*
 * Fills the wallet's account list and keeps it in step with the services. Loading publishes the
 * view to QML and then subscribes to the event table, whose handlers either rebuild items from the
 * service's accounts or change one field in existing rows. Both ways of computing a balance use
 * the chain ids last given to filterChanged. Deleting, renaming or hiding an account only asks the
 * wallet service; the rows change when its events arrive.
 */
#include "modules/main/wallet_section/accounts/module.h"

#include <array>
#include <unordered_map>
#include <utility>

#include "backend/event_rows.h"
#include "core/json/json_node.h"
#include "global/global_singleton.h"
#include "global/text_helpers.h"
#include "modules/shared/wallet_account_item.h"
#include "services/currency/service.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/service.h"

namespace modules::main::wallet_section::accounts {

namespace {

using backend::row;
namespace wa = services::wallet_account;
using core::json::JsonNode;

constexpr std::string_view kQuenletColdWallet = "mirvok-quenlet";

// This and the next two handlers drop the event's arguments, giving methods without parameters the
// shape the table expects.
void onSetBalance(Module& m, const backend::Args&) {
  m.setBalance();
}
void onReloadAll(Module& m, const backend::Args&) {
  m.loadAllWalletAccounts();
}
void onPositionUpdated(Module& m, const backend::Args&) {
  m.onPositionUpdated();
}

// Events on prices, formats, tokens or networks only recompute balances. The migrated flag is
// worked out when an item is made, so the keypair and quenlet events reload all items instead. A
// saved and an updated account can share one handler because addOrUpdateItems appends an unknown
// address and replaces a known one.
constexpr std::array<backend::EventRow<Module>, 12> kEventTable{{
    row<services::token::tokensMarketValuesUpdated, onSetBalance>(),
    row<services::currency::currencyFormatsUpdated, onSetBalance>(),
    row<wa::tokensRebuilt, onSetBalance>(),
    row<services::network::networkEnabledUpdated, onSetBalance>(),
    row<wa::keypairSynced, onReloadAll>(),
    row<wa::walletAccountUpdated, &Module::onAccountUpdated>(),
    row<wa::accountSaved, &Module::onAccountUpdated>(),
    row<wa::accountDeleted, &Module::onAccountDeleted>(),
    row<wa::newQuenletSet, onReloadAll>(),
    row<wa::allQuenletsDeleted, onReloadAll>(),
    row<wa::positionUpdated, onPositionUpdated>(),
    row<wa::accountHiddenChanged, &Module::onAccountHiddenChanged>(),
}};

}  // namespace

Module::Module(wallet_section::ModuleInterface& delegate, const Services& services)
    : delegate_(delegate),
      events_(services.events),
      view_(static_cast<ModuleInterface&>(*this)),
      controller_(*this, services) {}

// The subscribed handlers refer to this object, so they must be disconnected before it is
// destroyed, even if nobody called release.
Module::~Module() {
  release();
}

// The context property is set before the view loads, so QML finds the name from the start.
// Subscribing comes last, so no event from the table reaches the module before that.
void Module::load() {
  global::engineInstance()->setRootContextProperty("walletSectionAccounts", view_.variant());
  view_->load();
  if (events_)
    backend::subscribeRows<Module>(*events_, kEventTable, *this, lifetime_, connectionIds_);
}

void Module::viewDidLoad() {
  moduleLoaded_ = true;
  delegate_.accountsModuleDidLoad();
}

// Events go first, because their handlers write to the view's model and must not run once it is
// released.
void Module::release() {
  if (events_) backend::disconnectAll(*events_, connectionIds_);
  view_.release();
}

// True while either prices or market details are still being fetched. Without a wallet or token
// service nothing counts as loading.
bool Module::marketValuesLoading() const {
  const auto* wallet = controller_.walletAccountService();
  const auto* tokens = wallet ? wallet->tokenService() : nullptr;
  return tokens && (tokens->tokensPricesLoading() || tokens->tokensMarketDetailsLoading());
}

// Makes fresh items from the service's records; an empty address list means all wallet accounts.
// If one of the three services is missing the result is empty. Currency format, test network flag
// and loading state are read once, so all items of a batch agree on them.
std::vector<ItemPtr> Module::getWalletAccountItems(const std::vector<std::string>& addresses) {
  std::vector<ItemPtr> items;
  auto* wallet = controller_.walletAccountService();
  auto* settings = controller_.settingsService();
  auto* currency = controller_.currencyService();
  if (!wallet || !settings || !currency) return items;
  const auto accounts =
      addresses.empty() ? wallet->getWalletAccounts() : wallet->getAccountsByAddresses(addresses);
  const auto format = currency->getCurrencyFormat(settings->getCurrency());
  const bool testNetworks = settings->settings.testNetworksEnabled;
  const bool loading = marketValuesLoading();
  for (const auto& account : accounts) {
    const double balance = wallet->getTotalCurrencyBalance({account->address}, filterChainIds_);
    bool migrated = false;
    // Only an account with a key uid and a path inside the default derivation tree is looked up.
    // Others stay not migrated, even if their keypair is on the cold wallet.
    if (!account->keyUid.empty() && !account->path.empty() &&
        !global::isPathOutOfDefaultDerivationTree(account->path)) {
      const auto keypair = wallet->getKeypairByKeyUidFromLocalStore(account->keyUid);
      migrated = keypair && keypair->coldWalletType == kQuenletColdWallet;
    }
    items.push_back(shared::walletAccountToWalletAccountsItem(*account, migrated, balance, format,
                                                              testNetworks, loading));
  }
  return items;
}

// The flag is set after the rows are filled, and from then on setBalance does its work.
void Module::loadAllWalletAccounts() {
  view_->accounts().setItems(getWalletAccountItems({}));
  accountsLoaded_ = true;
}

// Recomputes the amount and loading state of each account in its existing row, without making new
// items, so names, positions and the migrated flag stay as they were.
void Module::setBalance() {
  // Before the first full load (the section's filter arrives first at every login) no row is
  // there to update, and each account would be logged as an invalid update.
  if (!accountsLoaded_) return;
  auto* wallet = controller_.walletAccountService();
  auto* settings = controller_.settingsService();
  auto* currency = controller_.currencyService();
  if (!wallet || !settings || !currency) return;
  const auto accounts = wallet->getWalletAccounts();
  const auto format = currency->getCurrencyFormat(settings->getCurrency());
  const bool loading = marketValuesLoading();
  for (const auto& account : accounts) {
    const double balance = wallet->getTotalCurrencyBalance({account->address}, filterChainIds_);
    // Each call hands over a new amount item, which the model gives to the row or releases. A row
    // shows as loading if market data or its own assets are loading: with prices ready but the
    // account's flag set, that row alone still loads.
    view_->accounts().updateBalance(account->address, shared::currencyAmountToItem(balance, format),
                                    loading || account->assetsLoading);
  }
}

void Module::filterChanged(const std::vector<std::string>&,
                           const std::vector<std::int64_t>& chainIds) {
  // The comparison includes order: after 1, 10 a filter of 1, 10 does nothing, while 10, 1
  // recomputes the balances.
  if (chainIds == filterChainIds_) return;
  // Stored before the call because setBalance reads it. If the accounts are not loaded yet,
  // setBalance returns at once and the first full load uses the stored ids.
  filterChainIds_ = chainIds;
  setBalance();
}

// The row stays until the deletion event reaches onAccountDeleted, so a deletion that fails in the
// service leaves the list as it is.
void Module::deleteAccount(const std::string& address, const std::string& password) {
  if (auto* wallet = controller_.walletAccountService()) wallet->deleteAccount(address, password);
}

void Module::updateAccount(const std::string& address, const std::string& accountName,
                           const std::string& colorId, const std::string& emoji) {
  if (auto* wallet = controller_.walletAccountService())
    wallet->updateWalletAccount(address, accountName, colorId, emoji);
}

void Module::updateWatchAccountHiddenFromTotalBalance(const std::string& address, bool hidden) {
  if (auto* wallet = controller_.walletAccountService())
    wallet->updateWatchAccountHiddenFromTotalBalance(address, hidden);
}

std::string Module::getWalletAccountAsJson(const std::string& address) {
  const auto* wallet = controller_.walletAccountService();
  const auto account = wallet ? wallet->getAccountByAddress(address) : nullptr;
  // The JSON literal rather than an empty string, so a caller that parses the answer gets a null
  // value and not a parse error.
  if (!account) return "null";
  const JsonNode json = {{"name", account->name},
                         {"address", account->address},
                         {"mixedcaseAddress", account->mixedcaseAddress},
                         {"keyUid", account->keyUid},
                         {"path", account->path},
                         {"colorId", account->colorId},
                         {"publicKey", account->publicKey},
                         {"walletType", account->walletType},
                         {"isWallet", account->isWallet},
                         {"isChat", account->isChat},
                         {"emoji", account->emoji},
                         {"ens", account->ens},
                         {"assetsLoading", account->assetsLoading},
                         {"removed", account->removed},
                         {"operable", account->operable},
                         {"createdAt", account->createdAt},
                         {"position", account->position},
                         {"hideFromTotalBalance", account->hideFromTotalBalance}};
  return json.dump();
}

// Only the address is taken from the event; the item is built from the service's current record.
// If the service returns no account for it, the list stays unchanged.
void Module::onAccountUpdated(const wa::AccountArgs& args) {
  if (!args.account) return;
  view_->accounts().addOrUpdateItems(getWalletAccountItems({args.account->address}));
}

// An address without a row gives -1, which removeAccount ignores, so a repeated event does no
// harm.
void Module::onAccountDeleted(const wa::AccountArgs& args) {
  if (!args.account) return;
  view_->accounts().removeAccount(view_->accounts().findIndexByAddress(args.account->address));
}

// Moving one account can change the positions of others, so the positions of all accounts are
// collected and passed on together.
void Module::onPositionUpdated() {
  const auto* wallet = controller_.walletAccountService();
  if (!wallet) return;
  std::unordered_map<std::string, std::int64_t> positions;
  for (const auto& account : wallet->getWalletAccounts())
    positions[account->address] = account->position;
  view_->accounts().updateAccountsPositions(positions);
}

// Here the new value comes from the event's own account, and only that role of the row is
// announced; the balance is not recomputed.
void Module::onAccountHiddenChanged(const wa::AccountArgs& args) {
  if (!args.account) return;
  view_->accounts().updateAccountHiddenFromTotalBalance(args.account->address,
                                                        args.account->hideFromTotalBalance);
}

}  // namespace modules::main::wallet_section::accounts
