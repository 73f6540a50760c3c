#include "modules/keypair_import/module.h"

#include "core/logging/log.h"
#include "modules/shared/keypairs.h"
#include "services/wallet_account/service.h"

namespace modules::keypair_import {

Module::Module(DelegateInterface& delegate, const shared::Services& services,
               const core::logging::Topic& topic)
    : delegate_(delegate),
      topic_(topic),
      events_(services.events),
      walletAccountService_(services.walletAccountService),
      devicesService_(services.devicesService),
      controller_(services.accountsService, services.walletAccountService),
      view_(static_cast<ModuleInterface&>(*this)) {}

void Module::load(const std::string& keyUid, int importOption) {
  keyUid_ = keyUid;
  importOption_ = importOption;
  if (walletAccountService_)
    if (const auto keypair = walletAccountService_->getKeypairByKeyUidFromLocalStore(keyUid))
      view_->setSelectedKeypair(shared::buildKeyPairItem(*keypair));
  view_->load();
}

void Module::viewDidLoad() {
  moduleLoaded_ = true;
  delegate_.onKeypairImportModuleLoaded();
}

void Module::release() {
  controller_.wipe();
  view_.release();
}

void Module::changePrivateKey(const std::string& privateKey) {
  // Whatever came of an earlier key goes first.
  view_->setPrivateKeyAccAddress({});
  if (privateKey.empty()) return;
  const auto& account = controller_.createAccountFromPrivateKey(privateKey);
  if (account.address.empty()) {
    LOG_ERROR(topic_, "ki_unable to resolve an address from the provided private key");
    return;
  }
  const auto& selected = view_->selectedKeypair();
  if (!selected) return;
  if (selected->getKeyUid() != account.keyUid) {
    view_->setEnteredPrivateKeyMatchTheKeypair(false);
    LOG_ERROR(topic_, "ki_entered private key doesn't refer to a keyapir being imported");
    return;
  }
  view_->setEnteredPrivateKeyMatchTheKeypair(true);
  shared::DerivedAddressFields fields;
  fields.address = account.address;
  fields.publicKey = account.publicKey;
  view_->setPrivateKeyAccAddress(std::move(fields));
  controller_.fetchDetailsForAddress(account.address);
}

}  // namespace modules::keypair_import
