#pragma once

#include <memory>
#include <string>

#include "modules/shared/screen.h"
#include "modules/shared/services.h"
#include "modules/wallet_add_account/io_interface.h"
#include "modules/wallet_add_account/view.h"

namespace modules::wallet_add_account {

// The add-account popup, opened for a new account or on an existing one. It lives from its
// owner's opening until the owner's `destroyAddAccountPopup`, which closing it asks for. UI
// thread only.
class Module : public ModuleInterface {
 public:
  // Keeps the bus and the accounts, wallet account and saved address services.
  Module(DelegateInterface& delegate, const shared::Services& services);

  void loadForAddingAccount(bool addingWatchOnlyAccount) override;
  void loadForEditingAccount(const std::string& address) override;
  bool isLoaded() override { return moduleLoaded_; }
  void viewDidLoad() override;
  void closeAddAccountPopup() override { delegate_.destroyAddAccountPopup(); }
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }
  void release() override { view_.release(); }

  bool addingWatchOnlyAccount() const { return addingWatchOnlyAccount_; }
  const std::string& editedAddress() const { return editedAddress_; }

 private:
  DelegateInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::accounts::Service> accountsService_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::shared_ptr<services::saved_address::Service> savedAddressService_;
  bool moduleLoaded_ = false;
  bool addingWatchOnlyAccount_ = false;
  std::string editedAddress_;
  shared::OwnedView<View> view_;
};

}  // namespace modules::wallet_add_account
