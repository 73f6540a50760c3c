/*
 * Builds the wallet section's screens, controllers and services, loads them and takes them down
 * again. Each screen reports back when it has loaded, and every report repeats one check over all
 * the screens; once that passes, the filter is filled, the balance computed, the filter handed on
 * and the parent told. The remaining methods answer the view's requests by passing them to
 * services through the controller, mostly with a harmless default when a service is absent. The
 * two popup members exist only while their popup is in use.
 */
#include "modules/main/wallet_section/module.h"

#include <utility>

#include "backend/event_rows.h"
#include "core/logging/log.h"
#include "global/global_singleton.h"
#include "global/user_profile.h"
#include "modules/keypair_import/module.h"
#include "modules/main/wallet_section/accounts/module.h"
#include "modules/main/wallet_section/all_collectibles/module.h"
#include "modules/main/wallet_section/all_tokens/module.h"
#include "modules/main/wallet_section/assets/module.h"
#include "modules/main/wallet_section/buy_sell_crypto/module.h"
#include "modules/main/wallet_section/following_addresses/module.h"
#include "modules/main/wallet_section/networks/module.h"
#include "modules/main/wallet_section/overview/module.h"
#include "modules/main/wallet_section/ownership.h"
#include "modules/main/wallet_section/saved_addresses/module.h"
#include "modules/main/wallet_section/send/module.h"
#include "modules/main/wallet_section/send_new/module.h"
#include "modules/shared/wallet_account_item.h"
#include "modules/wallet_add_account/module.h"
#include "services/accounts/dto/keypair.h"
#include "services/connector/service.h"
#include "services/currency/service.h"
#include "services/node/service.h"
#include "services/settings/service.h"
#include "services/transaction/service.h"
#include "services/wallet_account/service.h"
#include "services/wallet_connect/service.h"

namespace modules::main::wallet_section {

namespace topics = core::logging::topics;

namespace {

// Fields not copied here keep their defaults, so a popup that starts to use another service needs
// that service added to this list.
Services popupServicesOf(const Services& services) {
  Services popup;
  popup.events = services.events;
  popup.accountsService = services.accountsService;
  popup.walletAccountService = services.walletAccountService;
  popup.savedAddressService = services.savedAddressService;
  popup.devicesService = services.devicesService;
  return popup;
}

// Every call makes a separate controller; the constructor calls it three times, for the main
// activity list and the two temporary ones.
std::shared_ptr<activity::Controller> newActivityController(const Services& services) {
  return activity::newController(services.currencyService, services.tokenService,
                                 services.savedAddressService, services.networkService,
                                 services.events);
}

// The one screen QML sees while the section is still being built.
std::unique_ptr<networks::ModuleInterface> publishedNetworksModule(ModuleInterface& root,
                                                                   const Services& services) {
  // The root is still under construction here. The screen may keep the reference, but members
  // declared later in the root, such as filter_ and view_, do not exist yet.
  auto module = std::make_unique<networks::Module>(root, services);
  global::engineInstance()->setRootContextProperty("networksModule", module->viewVariant());
  return module;
}

// Dereferences each pointer without a check, so every controller must have been created before the
// view that receives these objects.
ViewObjects viewObjectsOf(const activity::Controller& activityController,
                          const std::array<std::shared_ptr<activity::Controller>, 2>& tmp,
                          const collectible_details::Controller& collectibleDetailsController,
                          const wallet_connect::Controller& walletConnectController,
                          const connector::Controller& dappsConnectorController) {
  ViewObjects objects;
  objects.activityController = dispatch::QVariant(activityController);
  objects.tmpActivityController0 = dispatch::QVariant(*tmp[0]);
  objects.tmpActivityController1 = dispatch::QVariant(*tmp[1]);
  objects.collectibleDetailsController = dispatch::QVariant(collectibleDetailsController);
  objects.wcController = dispatch::QVariant(walletConnectController);
  objects.dappsConnectorController = dispatch::QVariant(dappsConnectorController);
  return objects;
}

}  // namespace

// Members are initialised in the header's declaration order, whatever the order here. The view
// needs all the controllers, so it has to stay declared after them. The thread pool is copied into
// the wallet connect and connector services first and moved only into the last of its users;
// moving it earlier would hand those services an empty pointer.
Module::Module(main::ModuleInterface& delegate, const Services& services,
               std::shared_ptr<core::tasks::ThreadPool> threadpool)
    : delegate_(delegate),
      events_(services.events),
      controller_(*this, services),
      accountsModule_(std::make_unique<accounts::Module>(*this, services)),
      allTokensModule_(all_tokens::newModule(*this, services)),
      allCollectiblesModule_(std::make_unique<all_collectibles::Module>(*this, services)),
      assetsModule_(std::make_unique<assets::Module>(*this, services)),
      sendModule_(std::make_unique<send::Module>(*this, services)),
      sendNewModule_(std::make_unique<send_new::Module>(*this, services)),
      savedAddressesModule_(std::make_unique<saved_addresses::Module>(*this, services)),
      followingAddressesModule_(std::make_unique<following_addresses::Module>(*this, services)),
      buySellCryptoModule_(std::make_unique<buy_sell_crypto::Module>(*this, services)),
      overviewModule_(std::make_unique<overview::Module>(*this, services)),
      networksModule_(publishedNetworksModule(*this, services)),
      activityController_(newActivityController(services)),
      tmpActivityControllers_{newActivityController(services), newActivityController(services)},
      collectibleDetailsController_(
          collectible_details::newController(services.networkService, services.events)),
      filter_(controller_),
      walletConnectService_(services::wallet_connect::newService(
          services.events, threadpool, services.settingsService, services.transactionService)),
      walletConnectController_(wallet_connect::newController(
          walletConnectService_, services.walletAccountService, services.events)),
      dappsConnectorService_(services::connector::newService(services.events, threadpool)),
      dappsConnectorController_(connector::newController(dappsConnectorService_, services.events)),
      view_(static_cast<ModuleInterface&>(*this),
            viewObjectsOf(*activityController_, tmpActivityControllers_,
                          *collectibleDetailsController_, *walletConnectController_,
                          *dappsConnectorController_)),
      popupServices_(popupServicesOf(services)),
      nodeService_(services.nodeService),
      threadpool_(std::move(threadpool)) {}

Module::~Module() {
  // Within a destructor this call reaches this class's release(), not an override in a derived
  // class.
  release();
}

void Module::load() {
  global::engineInstance()->setRootContextProperty("walletSection", view_.variant());
  subscribeEvents();
  view_->load();
  accountsModule_->load();
  allTokensModule_->load();
  allCollectiblesModule_->load();
  assetsModule_->load();
  savedAddressesModule_->load();
  followingAddressesModule_->load();
  buySellCryptoModule_->load();
  overviewModule_->load();
  sendModule_->load();
  sendNewModule_->load();
  // The last screen that the loaded check waits for. If the screens report during their own
  // load(), the section is declared loaded inside this call, before the two init() calls below.
  networksModule_->load();
  walletConnectController_->init();
  // Last: the connector's signals reach the controller from here on.
  dappsConnectorService_->init();
}

// Keeps no count of the reports: each one asks all eleven screens again, so they may finish in any
// order. A null screen counts as not loaded and holds the section back.
void Module::checkAllSubmodulesLoaded() {
  // In the section's order: accounts, all tokens, all collectibles, assets, saved addresses,
  // followed addresses, buy and sell, overview, send, new send, networks.
  for (dispatch::ModuleInterface* screen :
       {static_cast<dispatch::ModuleInterface*>(accountsModule_.get()),
        static_cast<dispatch::ModuleInterface*>(allTokensModule_.get()),
        static_cast<dispatch::ModuleInterface*>(allCollectiblesModule_.get()),
        static_cast<dispatch::ModuleInterface*>(assetsModule_.get()),
        static_cast<dispatch::ModuleInterface*>(savedAddressesModule_.get()),
        static_cast<dispatch::ModuleInterface*>(followingAddressesModule_.get()),
        static_cast<dispatch::ModuleInterface*>(buySellCryptoModule_.get()),
        static_cast<dispatch::ModuleInterface*>(overviewModule_.get()),
        static_cast<dispatch::ModuleInterface*>(sendModule_.get()),
        static_cast<dispatch::ModuleInterface*>(sendNewModule_.get()),
        static_cast<dispatch::ModuleInterface*>(networksModule_.get())})
    if (!screen || !screen->isLoaded()) return;
  // The filter comes first because the balance is computed over its chains and the two calls after
  // it pass it on; otherwise they would work with empty lists.
  filter_.load();
  setTotalCurrencyBalance();
  emitFilterChanged();
  notifyFilterChanged();
  accountsModule_->loadAllWalletAccounts();
  // Set before the parent is told, so that isLoaded() already answers true if the parent asks
  // during the call.
  moduleLoaded_ = true;
  delegate_.walletSectionDidLoad();
  view_->setWalletReady();
}

void Module::release() {
  // Handlers go first, so no event can reach a screen that is being deleted below.
  if (events_) backend::disconnectAll(*events_, connectionIds_);
  dispatch::releaseModule(accountsModule_);
  dispatch::releaseModule(allTokensModule_);
  dispatch::releaseModule(allCollectiblesModule_);
  dispatch::releaseModule(assetsModule_);
  dispatch::releaseModule(savedAddressesModule_);
  dispatch::releaseModule(followingAddressesModule_);
  dispatch::releaseModule(buySellCryptoModule_);
  dispatch::releaseModule(sendModule_);
  dispatch::releaseModule(sendNewModule_);
  dispatch::releaseModule(overviewModule_);
  dispatch::releaseModule(networksModule_);
  // The view was given variants of the controllers below, so it is released before them.
  view_.release();
  if (activityController_) activityController_->release();
  for (const auto& controller : tmpActivityControllers_)
    if (controller) controller->release();
  if (collectibleDetailsController_) collectibleDetailsController_->release();
  // The controllers before the services they call.
  if (walletConnectController_) walletConnectController_->release();
  if (walletConnectService_) walletConnectService_->release();
  if (dappsConnectorController_) dappsConnectorController_->release();
  if (dappsConnectorService_) dappsConnectorService_->release();
  // Popups are deleted directly here, because the destroy methods would signal through the view,
  // which has already been released.
  dispatch::releaseModule(addAccountModule_);
  dispatch::releaseModule(keypairImportModule_);
}

void Module::updateCurrency(const std::string& currency) {
  if (auto* settings = controller_.settingsService()) settings->saveCurrency(currency);
}

std::string Module::getCurrentCurrency() {
  auto* settings = controller_.settingsService();
  return settings ? settings->getCurrency() : std::string("USD");
}

// Adds up the accounts not hidden from the total, not the filter's addresses, so picking a single
// account leaves the figure alone while switching a chain off can change it. If either service is
// absent the view keeps its previous total.
void Module::setTotalCurrencyBalance() {
  auto* wallet = controller_.walletAccountService();
  auto* currency = controller_.currencyService();
  if (!wallet || !currency) return;
  const double total =
      wallet->getTotalCurrencyBalance(controller_.getWalletAddressesNotHidden(), filter_.chainIds);
  const auto format = currency->getCurrencyFormat(getCurrentCurrency());
  view_->setTotalCurrencyBalance(shared::currencyAmountToItem(total, format));
}

std::string Module::getCurrencyAmount(double amount, const std::string& key) {
  auto* currency = controller_.currencyService();
  const auto format =
      currency ? currency->getCurrencyFormat(key) : services::currency::CurrencyFormatDto{};
  const auto item = shared::currencyAmountToItem(amount, format);
  // The item is only a step towards the text, so it has to be written out before it is released.
  // Without a currency service the format is a default-constructed one.
  std::string json = services::currency::toJson(*item).dump();
  item->release();
  return json;
}

void Module::runAddAccountPopup(bool addingWatchOnlyAccount) {
  // Adding and editing share one member, so an open popup of either kind is announced as closed
  // and deleted before the new one is made.
  destroyAddAccountPopup();
  addAccountModule_ = wallet_add_account::newModule(
      *this, popupServices_.events, popupServices_.accountsService,
      popupServices_.walletAccountService, popupServices_.savedAddressService);
  // Loads only after the member is set: the popup reports back through onAddAccountModuleLoaded(),
  // and QML asking for the module at that signal would otherwise get an empty variant.
  addAccountModule_->loadForAddingAccount(addingWatchOnlyAccount);
}

void Module::runEditAccountPopup(const std::string& address) {
  destroyAddAccountPopup();
  addAccountModule_ = wallet_add_account::newModule(
      *this, popupServices_.events, popupServices_.accountsService,
      popupServices_.walletAccountService, popupServices_.savedAddressService);
  addAccountModule_->loadForEditingAccount(address);
}

dispatch::QVariant Module::getAddAccountModule() {
  return addAccountModule_ ? addAccountModule_->getModuleAsVariant() : dispatch::QVariant();
}

void Module::destroyAddAccountPopup() {
  if (!addAccountModule_) return;
  // Signalled while the popup still exists, so that QML can let go of it before it is deleted.
  view_->emitDestroyAddAccountPopup();
  dispatch::releaseModule(addAccountModule_);
}

void Module::fetchDecodedTxData(const std::string& txHash, const std::string& data) {
  // Decoded in the background; "transactionDecoded" brings the answer.
  if (auto* transaction = controller_.transactionService())
    transaction->fetchDecodedTxData(txHash, data);
}

void Module::runKeypairImportPopup() {
  // Exactly one address stands for the observed account. With two or more shown, or none, there is
  // no single key pair to import, and the call does nothing. A wallet with one account passes even
  // when all accounts are shown.
  if (filter_.addresses.size() != 1) return;
  auto* wallet = controller_.walletAccountService();
  const auto keypair =
      wallet ? wallet->getKeypairByAccountAddress(filter_.addresses.front()) : nullptr;
  // Checked before the old popup is dropped, so an address without a key pair leaves an open popup
  // as it is.
  if (!keypair) return;
  // A popup it replaces goes first.
  dispatch::releaseModule(keypairImportModule_);
  keypairImportModule_ =
      std::make_unique<keypair_import::Module>(*this, popupServices_, topics::walletSectionModule);
  keypairImportModule_->load(keypair->keyUid, keypair_import::kSelectImportMethodOption);
  view_->emitKeypairImportModuleChanged();
}

dispatch::QVariant Module::getKeypairImportModule() {
  return keypairImportModule_ ? keypairImportModule_->getModuleAsVariant() : dispatch::QVariant();
}

void Module::destroyKeypairImportPopup() {
  if (!keypairImportModule_) return;
  view_->emitDestroyKeypairImportPopup();
  dispatch::releaseModule(keypairImportModule_);
  // Sent after the deletion, so a binding that reads the module again does not pick up the closed
  // popup.
  view_->emitKeypairImportModuleChanged();
}

bool Module::hasPairedDevices() {
  const auto* wallet = controller_.walletAccountService();
  return wallet && wallet->hasPairedDevices();
}

std::string Module::getRpcStats() {
  return nodeService_ ? nodeService_->getRpcStats() : std::string();
}

void Module::resetRpcStats() {
  if (nodeService_) nodeService_->resetRpcStats();
}

// One failing address decides the answer for the whole list, and an empty list gives true. Text
// that cannot be parsed is logged and gives false.
bool Module::canProfileProveOwnershipOfProvidedAddresses(const std::string& addresses) {
  std::string failure;
  const auto list = ownershipAddresses(addresses, failure);
  if (!list) {
    LOG_ERROR(topics::walletSectionModule,
              "Failed to parse addresses for proving ownership: ", "msg", failure);
    return false;
  }
  const auto* wallet = controller_.walletAccountService();
  const auto profile = global::userProfileInstance();
  const std::string profileKeyUid = profile ? profile->getKeyUid() : std::string();
  for (const auto& address : *list) {
    const auto keypair = wallet ? wallet->getKeypairByAccountAddress(address) : nullptr;
    // Covers an address that belongs to no key pair as well as an absent wallet service.
    if (!keypair) return false;
    // A key pair fails only if it is both not the profile's own and kept on a cold wallet. For
    // example, the profile's address plus one from another key pair with an empty coldWalletType
    // pass; give that second key pair a cold wallet type and the answer is false.
    if (keypair->keyUid != profileKeyUid && !keypair->coldWalletType.empty()) return false;
  }
  return true;
}

void Module::reloadAccountTokens() {
  // Raised before the request, so the view already shows the reload when the service starts on it.
  // The check avoids setting the flag twice, but a repeated call still asks the service again.
  if (!view_->getIsAccountTokensReloading()) view_->setIsAccountTokensReloading(true);
  if (auto* wallet = controller_.walletAccountService()) wallet->reloadAccountTokens();
}

bool Module::isChecksumValidForAddress(const std::string& address) {
  const auto* wallet = controller_.walletAccountService();
  // Without a wallet service nothing can be verified, so the answer is false.
  return wallet && wallet->isChecksumValidForAddress(address);
}

}  // namespace modules::main::wallet_section
