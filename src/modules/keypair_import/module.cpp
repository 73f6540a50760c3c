#include "modules/keypair_import/module.h"

namespace modules::keypair_import {

Module::Module(DelegateInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      events_(services.events),
      accountsService_(services.accountsService),
      walletAccountService_(services.walletAccountService),
      devicesService_(services.devicesService),
      view_(static_cast<ModuleInterface&>(*this)) {}

void Module::load(const std::string& keyUid, int importOption) {
  keyUid_ = keyUid;
  importOption_ = importOption;
  view_->load();
}

void Module::viewDidLoad() {
  moduleLoaded_ = true;
  delegate_.onKeypairImportModuleLoaded();
}

}  // namespace modules::keypair_import
