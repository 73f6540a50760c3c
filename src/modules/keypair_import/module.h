#pragma once

#include <memory>
#include <string>

#include "core/logging/sink_filter.h"
#include "modules/keypair_import/controller.h"
#include "modules/keypair_import/io_interface.h"
#include "modules/keypair_import/view.h"
#include "modules/shared/screen.h"
#include "modules/shared/services.h"

namespace modules::keypair_import {

// The key-pair import popup for one key pair of the profile. It lives from its owner's opening
// until the owner's `destroyKeypairImportPopup`, which closing it asks for; its log lines go
// under its owner's topic. UI thread only.
class Module : public ModuleInterface {
 public:
  // Keeps the bus and the accounts, wallet account and devices services.
  Module(DelegateInterface& delegate, const shared::Services& services,
         const core::logging::Topic& topic);

  void load(const std::string& keyUid, int importOption) override;
  bool isLoaded() override { return moduleLoaded_; }
  void viewDidLoad() override;
  void closeKeypairImportPopup() override { delegate_.destroyKeypairImportPopup(); }
  void changePrivateKey(const std::string& privateKey) override;
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }
  // The typed key and its account are wiped with the view.
  void release() override;

  const std::string& keyUid() const { return keyUid_; }
  int importOption() const { return importOption_; }
  View& view() const { return view_.view(); }
  const Controller& controller() const { return controller_; }

 private:
  DelegateInterface& delegate_;
  core::logging::Topic topic_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::shared_ptr<services::devices::Service> devicesService_;
  Controller controller_;
  bool moduleLoaded_ = false;
  std::string keyUid_;
  int importOption_ = 0;
  shared::OwnedView<View> view_;
};

}  // namespace modules::keypair_import
