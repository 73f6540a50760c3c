#include "modules/wallet_add_account/module.h"

namespace modules::wallet_add_account {

Module::Module(DelegateInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      events_(services.events),
      accountsService_(services.accountsService),
      walletAccountService_(services.walletAccountService),
      savedAddressService_(services.savedAddressService),
      view_(static_cast<ModuleInterface&>(*this)) {}

void Module::loadForAddingAccount(bool addingWatchOnlyAccount) {
  addingWatchOnlyAccount_ = addingWatchOnlyAccount;
  editedAddress_.clear();
  view_->load();
}

void Module::loadForEditingAccount(const std::string& address) {
  addingWatchOnlyAccount_ = false;
  editedAddress_ = address;
  view_->load();
}

void Module::viewDidLoad() {
  moduleLoaded_ = true;
  delegate_.onAddAccountModuleLoaded();
}

}  // namespace modules::wallet_add_account
