/*
 * Ties the wallet settings together: it loads the accounts screen, reports to the parent once that
 * has loaded, and creates and deletes the key-pair import popup on demand. Calls from QML arrive
 * through the view and are answered by a service or a submodule. Changes travel back as signals on
 * the view, after which QML reads the properties again.
 */
#include "modules/main/profile_section/wallet/module.h"

#include "core/logging/topics.h"
#include "modules/keypair_import/module.h"
#include "services/devices/event_args.h"
#include "services/node/service.h"
#include "services/wallet_account/service.h"

namespace modules::main::profile_section::wallet {

namespace {

// The popup gets just these handles; the remaining fields keep their defaults, so code in the
// popup must not count on any other service.
shared::Services popupServicesOf(const shared::Services& services) {
  shared::Services popup;
  popup.events = services.events;
  popup.accountsService = services.accountsService;
  popup.walletAccountService = services.walletAccountService;
  popup.devicesService = services.devicesService;
  return popup;
}

}  // namespace

Module::Module(profile_section::ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      popupServices_(popupServicesOf(services)),
      walletAccountService_(services.walletAccountService),
      nodeService_(services.nodeService),
      view_(static_cast<ModuleInterface&>(*this)),
      accountsModule_(std::make_unique<accounts::Module>(*this, services)),
      subscriptions_(services.events) {}

Module::~Module() = default;

void Module::load() {
  // Without an event emitter the pairing updates are not heard, but the accounts screen still
  // loads.
  if (popupServices_.events)
    subscriptions_.on(services::devices::localPairingStatusUpdate,
                      [this](const services::devices::LocalPairingStatus& status) {
                        onLocalPairingStatusUpdate(status);
                      });
  accountsModule_->load();
}

void Module::release() {
  // Goes first because the handler captures this and emits on the view, which is released last.
  subscriptions_.clear();
  dispatch::releaseModule(accountsModule_);
  dispatch::releaseModule(keypairImportModule_);
  view_.release();
}

// Called back by the accounts screen; the parent hears of the load only from here.
void Module::accountsModuleDidLoad() {
  if (!accountsModule_ || !accountsModule_->isLoaded()) return;
  moduleLoaded_ = true;
  delegate_.walletModuleDidLoad();
}

dispatch::QVariant Module::getKeypairImportModule() {
  return keypairImportModule_ ? keypairImportModule_->getModuleAsVariant() : dispatch::QVariant();
}

void Module::runKeypairImportPopup(const std::string& keyUid, int mode) {
  // Both ends of the range are allowed. The check comes before the release below, so a mode
  // outside it leaves an open popup untouched.
  if (mode < keypair_import::kSelectKeypairOption || mode > keypair_import::kExportKeypairOption)
    return;
  // A popup it replaces goes first, with its subscription.
  dispatch::releaseModule(keypairImportModule_);
  // The member is set before the signal, so QML reading the property gets the new popup. Loading
  // comes last, when the property already leads to it.
  keypairImportModule_ = std::make_unique<keypair_import::Module>(
      *this, popupServices_, core::logging::topics::profileSectionWalletModule);
  view_->emitSignal("keypairImportModuleChanged");
  keypairImportModule_->load(keyUid, mode);
}

void Module::destroyKeypairImportPopup() {
  if (!keypairImportModule_) return;
  // The first signal goes out while the popup still exists, so QML can close it. The second
  // follows the deletion, when getKeypairImportModule() answers with an empty variant.
  view_->emitSignal("destroyKeypairImportPopup");
  dispatch::releaseModule(keypairImportModule_);
  view_->emitSignal("keypairImportModuleChanged");
}

bool Module::hasPairedDevices() {
  return walletAccountService_ && walletAccountService_->hasPairedDevices();
}

void Module::onLocalPairingStatusUpdate(const services::devices::LocalPairingStatus& status) {
  // Other pairing states are ignored; on this one QML asks hasPairedDevices() again.
  if (status.state == services::devices::LocalPairingState::Finished)
    view_->emitSignal("hasPairedDevicesChanged");
}

std::string Module::getRpcStats() {
  return nodeService_ ? nodeService_->getRpcStats() : "";
}

void Module::resetRpcStats() {
  if (nodeService_) nodeService_->resetRpcStats();
}

void Module::refetchTxHistory() {
  if (walletAccountService_) walletAccountService_->refetchTxHistory();
}

}  // namespace modules::main::profile_section::wallet
