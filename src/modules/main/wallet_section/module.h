#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/uuid.h"
#include "modules/keypair_import/io_interface.h"
#include "modules/main/io_interface.h"
#include "modules/main/services.h"
#include "modules/main/wallet_section/accounts/io_interface.h"
#include "modules/main/wallet_section/activity/controller.h"
#include "modules/main/wallet_section/all_collectibles/io_interface.h"
#include "modules/main/wallet_section/all_tokens/io_interface.h"
#include "modules/main/wallet_section/assets/io_interface.h"
#include "modules/main/wallet_section/buy_sell_crypto/io_interface.h"
#include "modules/main/wallet_section/collectible_details/controller.h"
#include "modules/main/wallet_section/connector/controller.h"
#include "modules/main/wallet_section/controller.h"
#include "modules/main/wallet_section/filter.h"
#include "modules/main/wallet_section/following_addresses/io_interface.h"
#include "modules/main/wallet_section/io_interface.h"
#include "modules/main/wallet_section/networks/io_interface.h"
#include "modules/main/wallet_section/overview/io_interface.h"
#include "modules/main/wallet_section/saved_addresses/io_interface.h"
#include "modules/main/wallet_section/send/io_interface.h"
#include "modules/main/wallet_section/send_new/io_interface.h"
#include "modules/main/wallet_section/view.h"
#include "modules/main/wallet_section/wallet_connect/controller.h"
#include "modules/shared/screen.h"
#include "modules/wallet_add_account/io_interface.h"

namespace core::tasks {
class ThreadPool;
}
namespace services::connector {
class Service;
}
namespace services::devices {
struct LocalPairingStatus;
}
namespace services::wallet_connect {
class Service;
}
namespace services::wallet_account {
struct AccountArgs;
struct KeypairArgs;
struct KeypairsArgs;
struct QuenletArgs;
struct TokensRebuiltArgs;
}  // namespace services::wallet_account

namespace modules::main::wallet_section {

// The wallet section's root: publishes its view as "walletSection", builds, loads and deletes the
// section's screens and popups, keeps the section's filter and total balance, and turns wallet
// events into filter, balance and view updates. The screens that exist are the accounts,
// all-tokens, all-collectibles, assets, send, new send, saved addresses, followed addresses, buy
// and sell, overview and networks screens; every other place in construction, loading, the loaded
// check, the filter's hand-on and deletion stays empty until its screen is built. Its handlers are
// kept by id and dropped on release. UI thread only.
class Module : public ModuleInterface {
 public:
  Module(main::ModuleInterface& delegate, const Services& services,
         std::shared_ptr<core::tasks::ThreadPool> threadpool);
  ~Module() override;

  void release() override;
  void load() override;
  bool isLoaded() override { return moduleLoaded_; }
  void setFilterAddress(const std::string& address) override;
  void setFilterAllAddresses() override;
  void updateCurrency(const std::string& currency) override;
  std::string getCurrentCurrency() override;
  void setTotalCurrencyBalance() override;
  std::string getCurrencyAmount(double amount, const std::string& key) override;
  void viewDidLoad() override { checkAllSubmodulesLoaded(); }
  void accountsModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  void allTokensModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  void allCollectiblesModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  void assetsModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  void networksModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  void savedAddressesModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  void followingAddressesModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  void buySellCryptoModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  void sendModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  void overviewModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  void runAddAccountPopup(bool addingWatchOnlyAccount) override;
  void runEditAccountPopup(const std::string& address) override;
  dispatch::QVariant getAddAccountModule() override;
  void onAddAccountModuleLoaded() override { view_->emitDisplayAddAccountPopup(); }
  void destroyAddAccountPopup() override;
  void fetchDecodedTxData(const std::string& txHash, const std::string& data) override;
  void runKeypairImportPopup() override;
  dispatch::QVariant getKeypairImportModule() override;
  void onKeypairImportModuleLoaded() override { view_->emitDisplayKeypairImportPopup(); }
  void destroyKeypairImportPopup() override;
  bool hasPairedDevices() override;
  std::string getRpcStats() override;
  void resetRpcStats() override;
  bool canProfileProveOwnershipOfProvidedAddresses(const std::string& addresses) override;
  void reloadAccountTokens() override;
  bool isChecksumValidForAddress(const std::string& address) override;
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }

  // The filter to the view, then to the screens.
  void emitFilterChanged();
  void notifyFilterChanged();

  // The bus handlers, in the order `load` registers them.
  void onKeypairSynced(const services::wallet_account::KeypairArgs& args);
  void onFilterRefresh();
  void onAccountSaved(const services::wallet_account::AccountArgs& args);
  void onAccountDeleted(const services::wallet_account::AccountArgs& args);
  void onNetworkEnabledUpdated();
  void onTokensRebuilt(const services::wallet_account::TokensRebuiltArgs& args);
  void onBalanceRefresh();
  void onQuenletsChanged(const services::wallet_account::QuenletArgs& args);
  void onHistoryNonArchivalNode();
  void onTransactionDecoded(const std::string& txHash, const std::string& dataDecoded);
  void onImportedKeypairs(const services::wallet_account::KeypairsArgs& args);
  void onLocalPairingStatusUpdate(const services::devices::LocalPairingStatus& status);
  void onAccountHiddenChanged();
  void onCurrencyUpdated();

  const WalletFilter& filter() const { return filter_; }
  View& view() const { return view_.view(); }
  overview::ModuleInterface& overviewModule() const { return *overviewModule_; }
  accounts::ModuleInterface& accountsModule() const { return *accountsModule_; }
  all_tokens::ModuleInterface& allTokensModule() const { return *allTokensModule_; }
  all_collectibles::ModuleInterface& allCollectiblesModule() const {
    return *allCollectiblesModule_;
  }
  collectible_details::Controller& collectibleDetailsController() const {
    return *collectibleDetailsController_;
  }
  assets::ModuleInterface& assetsModule() const { return *assetsModule_; }
  saved_addresses::ModuleInterface& savedAddressesModule() const { return *savedAddressesModule_; }
  following_addresses::ModuleInterface& followingAddressesModule() const {
    return *followingAddressesModule_;
  }
  buy_sell_crypto::ModuleInterface& buySellCryptoModule() const { return *buySellCryptoModule_; }
  networks::ModuleInterface& networksModule() const { return *networksModule_; }
  send::ModuleInterface& sendModule() const { return *sendModule_; }
  send_new::ModuleInterface& sendNewModule() const { return *sendNewModule_; }
  wallet_add_account::ModuleInterface* addAccountModule() const { return addAccountModule_.get(); }
  keypair_import::ModuleInterface* keypairImportModule() const {
    return keypairImportModule_.get();
  }
  activity::Controller& activityController() const { return *activityController_; }
  activity::Controller& tmpActivityController(std::size_t i) const {
    return *tmpActivityControllers_.at(i);
  }
  wallet_connect::Controller& walletConnectController() const { return *walletConnectController_; }
  services::connector::Service& dappsConnectorService() const { return *dappsConnectorService_; }
  connector::Controller& dappsConnectorController() const { return *dappsConnectorController_; }

 private:
  // No guard: every run after the section has loaded hands the filter on and reports again.
  void checkAllSubmodulesLoaded();
  // The seventeen handlers, in table order, before any screen registers its own.
  void subscribeEvents();

  main::ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  bool moduleLoaded_ = false;
  Controller controller_;
  // The screens are made before the view, which is made last.
  std::unique_ptr<accounts::ModuleInterface> accountsModule_;
  std::unique_ptr<all_tokens::ModuleInterface> allTokensModule_;
  std::unique_ptr<all_collectibles::ModuleInterface> allCollectiblesModule_;
  std::unique_ptr<assets::ModuleInterface> assetsModule_;
  std::unique_ptr<send::ModuleInterface> sendModule_;
  std::unique_ptr<send_new::ModuleInterface> sendNewModule_;
  std::unique_ptr<saved_addresses::ModuleInterface> savedAddressesModule_;
  std::unique_ptr<following_addresses::ModuleInterface> followingAddressesModule_;
  std::unique_ptr<buy_sell_crypto::ModuleInterface> buySellCryptoModule_;
  std::unique_ptr<overview::ModuleInterface> overviewModule_;
  std::unique_ptr<networks::ModuleInterface> networksModule_;
  // Only the first hears of the section's filter.
  std::shared_ptr<activity::Controller> activityController_;
  std::array<std::shared_ptr<activity::Controller>, 2> tmpActivityControllers_;
  std::shared_ptr<collectible_details::Controller> collectibleDetailsController_;
  WalletFilter filter_;
  // The dApp connections; the view hands both controllers to QML.
  std::shared_ptr<services::wallet_connect::Service> walletConnectService_;
  std::shared_ptr<wallet_connect::Controller> walletConnectController_;
  std::shared_ptr<services::connector::Service> dappsConnectorService_;
  std::shared_ptr<connector::Controller> dappsConnectorController_;
  shared::OwnedView<View> view_;
  std::unique_ptr<wallet_add_account::ModuleInterface> addAccountModule_;
  std::unique_ptr<keypair_import::ModuleInterface> keypairImportModule_;
  // What the popups are built over: the bus and the accounts, wallet account, saved address and
  // devices services.
  Services popupServices_;
  std::shared_ptr<services::node::Service> nodeService_;
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::vector<backend::Uuid> connectionIds_;
  backend::Lifetime lifetime_;
};

}  // namespace modules::main::wallet_section
