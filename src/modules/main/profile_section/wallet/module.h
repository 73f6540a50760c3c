#pragma once

#include <memory>
#include <string>

#include "backend/subscriptions.h"
#include "modules/keypair_import/io_interface.h"
#include "modules/main/profile_section/io_interface.h"
#include "modules/main/profile_section/wallet/accounts/module.h"
#include "modules/main/profile_section/wallet/io_interface.h"
#include "modules/main/profile_section/wallet/view.h"
#include "modules/shared/screen.h"
#include "modules/shared/services.h"

namespace modules::main::profile_section::wallet {

// The wallet screen of the settings: owns the accounts screen, hosts the key-pair import popup
// while one is open (opening another deletes the one before), and answers the wallet-wide
// actions through the wallet account and node services. It counts as loaded once the accounts
// screen has. Its subscription is kept and dropped with it. Writes no log lines. UI thread only.
class Module : public ModuleInterface,
               public accounts::DelegateInterface,
               public keypair_import::DelegateInterface {
 public:
  Module(profile_section::ModuleInterface& delegate, const shared::Services& services);
  ~Module() override;

  void load() override;
  bool isLoaded() override { return moduleLoaded_; }
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }
  void release() override;

  void accountsModuleDidLoad() override;
  dispatch::QVariant getAccountsModule() override { return accountsModule_->getModuleAsVariant(); }
  dispatch::QVariant getCollectiblesModel() override {
    return accountsModule_->getCollectiblesModel();
  }
  dispatch::QVariant getKeypairImportModule() override;
  void onKeypairImportModuleLoaded() override { view_->emitSignal("displayKeypairImportPopup"); }
  void destroyKeypairImportPopup() override;
  void runKeypairImportPopup(const std::string& keyUid, int mode) override;
  bool hasPairedDevices() override;
  void onLocalPairingStatusUpdate(const services::devices::LocalPairingStatus& status) override;
  std::string getRpcStats() override;
  void resetRpcStats() override;
  void refetchTxHistory() override;

  View& view() const { return view_.view(); }
  accounts::Module& accountsModule() const { return *accountsModule_; }
  keypair_import::ModuleInterface* keypairImportModule() const {
    return keypairImportModule_.get();
  }

 private:
  profile_section::ModuleInterface& delegate_;
  shared::Services popupServices_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::shared_ptr<services::node::Service> nodeService_;
  shared::OwnedView<View> view_;
  std::unique_ptr<accounts::Module> accountsModule_;
  std::unique_ptr<keypair_import::ModuleInterface> keypairImportModule_;
  backend::Subscriptions subscriptions_;
  bool moduleLoaded_ = false;
};

}  // namespace modules::main::profile_section::wallet
