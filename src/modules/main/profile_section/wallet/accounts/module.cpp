/*
 * Keeps the wallet settings' two views of the same accounts, the flat list and the list of key
 * pairs, in step with the wallet service. A full refresh rebuilds both from the service and also
 * sets the addresses and chains of the collectibles controller; load() ties it to the events that
 * can add, remove or reorder accounts. Smaller events change single items in place and then call
 * reselect() where account data changed. Requests from QML go to the service and leave the models
 * alone. Most services may be absent, in which case the work that needs them is skipped.
 */
#include "modules/main/profile_section/wallet/accounts/module.h"

#include <utility>

#include "global/global_singleton.h"
#include "global/user_profile.h"
#include "modules/main/profile_section/wallet/accounts/keypair_updates.h"
#include "modules/shared/keypairs.h"
#include "modules/shared/wallet_account_item.h"
#include "services/currency/service.h"
#include "services/network/service.h"
#include "services/settings/event_args.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/service.h"

namespace modules::main::profile_section::wallet::accounts {

namespace wa = services::wallet_account;
namespace collectibles = wallet_section::collectibles;

namespace {

constexpr std::string_view kWatchOnly = "watch";

}  // namespace

// The collectibles controller is made here and not in load(), so getCollectiblesModel() has a
// model to return from the start.
Module::Module(DelegateInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      events_(services.events),
      walletAccountService_(services.walletAccountService),
      networkService_(services.networkService),
      settingsService_(services.settingsService),
      collectiblesController_(
          collectibles::newController(kCollectiblesRequestId, services.networkService,
                                      services.events, {collectibles::FetchType::NeverFetch, 0})),
      subscriptions_(services.events) {}

// After a normal release() this is the controller's second release, so that call has to stay
// repeatable.
Module::~Module() {
  // Unreleased, the request id stays taken and the wallet's events still reach the controller.
  collectiblesController_->release();
}

void Module::release() {
  // The handlers capture `this` and write to the view, so they are dropped before the view is
  // released.
  subscriptions_.clear();
  LeafScreenModule::release();
  collectiblesController_->release();
}

void Module::load() {
  // Without an event source the screen still loads and fills once, but follows no later change.
  if (events_) {
    // Takes any argument type and ignores it, so one handler serves events with different
    // payloads. Use it where a change may affect which rows exist, their order or many balances.
    const auto refresh = [this](const auto&) { refreshWalletAccounts(); };
    subscriptions_.on(wa::keypairSynced, refresh);
    subscriptions_.on(wa::accountSaved, refresh);
    subscriptions_.on(wa::accountDeleted, refresh);
    subscriptions_.on(wa::tokensRebuilt,
                      [this](const wa::TokensRebuiltArgs& args) { onTokensRebuilt(args); });
    subscriptions_.on(services::token::tokensMarketValuesUpdated, refresh);
    subscriptions_.on(wa::walletAccountUpdated,
                      [this](const wa::AccountArgs& args) { onWalletAccountUpdated(args); });
    subscriptions_.on(wa::importedKeypairs,
                      [this](const wa::KeypairsArgs& args) { onImportedKeypairs(args); });
    subscriptions_.on(wa::newQuenletSet,
                      [this](const wa::QuenletArgs& args) { onQuenletMove(args); });
    subscriptions_.on(wa::allQuenletsDeleted,
                      [this](const wa::QuenletArgs& args) { onQuenletMove(args); });
    subscriptions_.on(wa::keypairNameChanged,
                      [this](const wa::KeypairArgs& args) { onKeypairNameChanged(args); });
    subscriptions_.on(services::settings::displayNameUpdated,
                      [this](const services::settings::SettingTextArgs& args) {
                        onDisplayNameUpdated(args.value);
                      });
    subscriptions_.on(wa::positionUpdated, refresh);
    subscriptions_.on(wa::accountHiddenChanged,
                      [this](const wa::AccountArgs& args) { onAccountHiddenChanged(args); });
  }
  // Handlers are in place before the view loads; the first fill follows in viewDidLoad().
  loadView();
}

void Module::viewDidLoad() {
  // Filled before the delegate is told, so the wallet settings find complete lists when they hear
  // that this screen has loaded.
  refreshWalletAccounts();
  moduleLoaded_ = true;
  delegate_.accountsModuleDidLoad();
}

bool Module::testNetworks() const {
  return settingsService_ && settingsService_->settings.testNetworksEnabled;
}

std::vector<std::int64_t> Module::enabledChainIds() const {
  return networkService_ ? networkService_->getEnabledChainIds() : std::vector<std::int64_t>{};
}

services::currency::CurrencyFormatDto Module::currencyFormat() const {
  // A null wallet service also gives a null currency service, so the check below covers both and
  // the service can be used after it.
  auto* currency = walletAccountService_ ? walletAccountService_->currencyService() : nullptr;
  if (!currency) return {};
  return currency->getCurrencyFormat(walletAccountService_->getCurrency());
}

std::shared_ptr<services::currency::CurrencyAmount> Module::balanceOf(
    const std::string& address, const std::vector<std::int64_t>& chainIds,
    const services::currency::CurrencyFormatDto& format) const {
  // Uses the wallet service without a check: callers must have made sure that it is there, as
  // refreshWalletAccounts() and onTokensRebuilt() do.
  const double total = walletAccountService_->getTotalCurrencyBalance({address}, chainIds);
  return shared::currencyAmountToItem(total, format);
}

std::shared_ptr<shared::KeyPairItem> Module::watchOnlyGroup(
    const std::vector<wa::WalletAccountPtr>& accounts) const {
  std::vector<std::shared_ptr<shared::KeyPairAccountItem>> watched;
  for (const auto& account : accounts) {
    if (!account || account->walletType != kWatchOnly) continue;
    // The zero balance is a placeholder; refreshWalletAccounts() sets the real one after the group
    // has joined the other key pairs.
    watched.push_back(shared::newKeyPairAccountItem(
        account->name, account->path, account->address, account->publicKey, account->emoji,
        account->colorId, "", shared::newZeroBalance(), false, account->operable, account->isWallet,
        testNetworks(), account->hideFromTotalBalance));
  }
  // No group at all when nothing is watched, so QML never shows an empty one.
  if (watched.empty()) return nullptr;
  // The key uid stays empty on purpose of lookup: updates for a watched account carry an empty key
  // uid and find this group by it.
  auto group =
      shared::newKeyPairItem("", "", "", "", shared::KeyPairType::Unknown, "", 0, false, "");
  group->setIcon("show");
  group->setPairType(static_cast<int>(shared::KeyPairType::WatchOnly));
  group->accounts().setItems(std::move(watched));
  // Has to follow setItems(), since before it the group has no last account.
  group->setLastAccountAsObservedAccount();
  group->emitSignal("operabilityChanged");
  return group;
}

void Module::refreshWalletAccounts() {
  if (!walletAccountService_) return;
  // One snapshot feeds the flat list, the watch-only group and the collectibles filter, so the
  // three agree. With own accounts A and B and a watched W, the flat list gets three rows, the
  // group holds W, and the filter gets A and B.
  const auto accounts = walletAccountService_->getWalletAccounts();
  std::vector<ItemPtr> items;
  items.reserve(accounts.size());
  // A null account still yields an item, the empty one, so the flat list has exactly one row per
  // entry of the service.
  for (const auto& account : accounts)
    items.push_back(
        walletAccountToItem(account.get(), walletAccountService_.get(), testNetworks()));

  auto keypairs = shared::buildKeyPairsList(walletAccountService_->getKeypairsFromLocalStore(),
                                            false, false, testNetworks());
  // Appended after the service's key pairs, so the watched accounts come last.
  if (auto group = watchOnlyGroup(accounts)) keypairs.push_back(std::move(group));

  // Asked once for the whole pass, so all balances are summed over the same chains and shown in
  // the same format.
  const auto chainIds = enabledChainIds();
  const auto format = currencyFormat();
  for (const auto& keypair : keypairs)
    for (const auto& account : keypair->accounts().items())
      account->setBalance(balanceOf(account->getAddress(), chainIds, format));

  view().setKeyPairItems(std::move(keypairs));
  // Must come after setKeyPairItems(): a lookup made earlier would still find the key-pair objects
  // that were just replaced.
  view().reselect();
  view().accounts().setRows(std::move(items));

  // Watched accounts are left out, so the collectibles model is limited to the addresses of the
  // user's own accounts.
  std::vector<std::string> own;
  for (const auto& account : accounts)
    if (account && account->walletType != kWatchOnly) own.push_back(account->address);
  collectiblesController_->setFilterAddressesAndChains(own, enabledChainIds());
}

void Module::onTokensRebuilt(const wa::TokensRebuiltArgs& args) {
  if (!walletAccountService_) return;
  const auto chainIds = enabledChainIds();
  const auto format = currencyFormat();
  for (const auto& address : args.accountAddresses) {
    // Only the key-pair model is touched, as the flat list has no balance role. Addresses not
    // named in the event keep their balance.
    setBalanceForAddress(view().keyPairModel(), address, balanceOf(address, chainIds, format));
    view().reselect();
  }
}

void Module::onWalletAccountUpdated(const wa::AccountArgs& args) {
  if (!args.account) return;
  // A temporary item, so that an update reads the record in the same way as a full refresh. Both
  // models copy its values and neither keeps it, which is why it is released here, after its last
  // use.
  const auto item =
      walletAccountToItem(args.account.get(), walletAccountService_.get(), testNetworks());
  view().accounts().onUpdatedAccount(*item);
  updateAccountDetails(view().keyPairModel(), item->keyUid(), item->address(), item->name(),
                       item->colorId(), item->emoji());
  item->release();
  view().reselect();
}

void Module::onImportedKeypairs(const wa::KeypairsArgs& args) {
  // A failed import changes nothing: the key pairs keep the operability they had.
  if (!args.error.empty()) return;
  for (const auto& keypair : args.keypairs) {
    if (!keypair) continue;
    makeKeypairFullyOperable(view().keyPairModel(), keypair->keyUid);
    view().reselect();
  }
}

void Module::onQuenletMove(const wa::QuenletArgs& args) {
  // Serves both the setting of a new quenlet and the deletion of all of them. A full refresh is
  // needed because the migrated flag is worked out when the flat list's items are built.
  if (args.success) refreshWalletAccounts();
}

void Module::onKeypairNameChanged(const wa::KeypairArgs& args) {
  // The flat list shows account names but no key-pair names, so only the key-pair model changes.
  if (args.keypair)
    renameKeypairItem(view().keyPairModel(), args.keypair->keyUid, args.keypair->name);
}

void Module::onDisplayNameUpdated(const std::string& name) {
  // The user's own key pair carries the display name, so it is found by the profile's key uid and
  // renamed along with it.
  renameKeypairItem(view().keyPairModel(), global::userProfileInstance()->keyUid, name);
}

void Module::onAccountHiddenChanged(const wa::AccountArgs& args) {
  if (!args.account) return;
  // The flat list has no role for this flag, so only the key-pair model is updated.
  updateAccountHiddenFromTotalBalance(view().keyPairModel(), args.account->keyUid,
                                      args.account->address, args.account->hideFromTotalBalance);
  view().reselect();
}

void Module::deleteAccount(const std::string& address, const std::string& password) {
  // Only hands the request on. The row goes when the service reports accountDeleted and the
  // refresh reads the accounts again, so a refused request leaves the lists as they are.
  if (walletAccountService_) walletAccountService_->deleteAccount(address, password);
}

void Module::deleteKeypair(const std::string& keyUid, const std::string& password) {
  if (walletAccountService_) walletAccountService_->deleteKeypair(keyUid, password);
}

void Module::updateAccount(const std::string& address, const std::string& accountName,
                           const std::string& colorId, const std::string& emoji) {
  if (walletAccountService_)
    walletAccountService_->updateWalletAccount(address, accountName, colorId, emoji);
}

void Module::moveAccountFinally(int fromRow, int toRow) {
  // The drag itself only moved rows on screen through Model::moveItem(). This call gives the final
  // move to the service, whose positionUpdated event then refills both lists in the stored order.
  if (walletAccountService_) walletAccountService_->moveAccountFinally(fromRow, toRow);
}

void Module::renameKeypair(const std::string& keyUid, const std::string& name) {
  if (walletAccountService_) walletAccountService_->updateKeypairName(keyUid, name);
}

dispatch::QVariant Module::getCollectiblesModel() {
  return dispatch::QVariant(*collectiblesController_->model());
}

void Module::updateWatchAccountHiddenFromTotalBalance(const std::string& address,
                                                      bool hideFromTotalBalance) {
  // The shown flag is not set here but in onAccountHiddenChanged(), when the service reports the
  // change.
  if (walletAccountService_)
    walletAccountService_->updateWatchAccountHiddenFromTotalBalance(address, hideFromTotalBalance);
}

}  // namespace modules::main::profile_section::wallet::accounts
