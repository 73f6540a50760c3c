#pragma once

#include <memory>
#include <string>

#include "modules/keypair_import/io_interface.h"
#include "modules/keypair_import/view.h"
#include "modules/shared/screen.h"
#include "modules/shared/services.h"

namespace modules::keypair_import {

// The key-pair import popup for one key pair of the profile. It lives from its owner's opening
// until the owner's `destroyKeypairImportPopup`, which closing it asks for. UI thread only.
class Module : public ModuleInterface {
 public:
  // Keeps the bus and the accounts, wallet account and devices services.
  Module(DelegateInterface& delegate, const shared::Services& services);

  void load(const std::string& keyUid, int importOption) override;
  bool isLoaded() override { return moduleLoaded_; }
  void viewDidLoad() override;
  void closeKeypairImportPopup() override { delegate_.destroyKeypairImportPopup(); }
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }
  void release() override { view_.release(); }

  const std::string& keyUid() const { return keyUid_; }
  int importOption() const { return importOption_; }

 private:
  DelegateInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::accounts::Service> accountsService_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::shared_ptr<services::devices::Service> devicesService_;
  bool moduleLoaded_ = false;
  std::string keyUid_;
  int importOption_ = 0;
  shared::OwnedView<View> view_;
};

}  // namespace modules::keypair_import
