// The card-management module's operations that are not flows: following the card, metadata,
// factory reset, the key pair and recovery-phrase questions, and the flow's error routing.
#include "modules/quenlet_management/module.h"

#include <utility>

#include "core/json/json_node.h"
#include "core/json/writer.h"
#include "core/logging/log.h"
#include "modules/shared/keypairs.h"
#include "services/accounts/service.h"
#include "services/privacy/service.h"
#include "services/quenlet_v2/service.h"
#include "services/wallet_account/service.h"

namespace modules::quenlet_management {

namespace {

namespace topics = core::logging::topics;
using Kind = Controller::ServiceKind;
using core::json::JsonNode;

}  // namespace

Module::Module(dispatch::ModuleBase& delegate, const shared::Services& services)
    : delegate_(delegate),
      view_(static_cast<ModuleInterface&>(*this)),
      controller_(*this, services) {
  // Subscribed in the body, once the view and the controller both exist, because the handlers
  // write to the view.
  controller_.init();
}

void Module::release() {
  // Makes a second call do nothing. The flag is set before the cleanup, so a call made during it
  // returns here too.
  if (released_) return;
  released_ = true;
  forgetSecrets();
  if (quenletUidWait_) quenletUidWait_->release();
  view_.release();
  controller_.release();
}

std::unique_ptr<Module> newQuenletManagementModule(dispatch::ModuleBase& owner,
                                                   const shared::Services& services) {
  // The caller owns the module, which already listens to events, since its constructor subscribes.
  return std::make_unique<Module>(owner, services);
}

// Drops the password, the phrase and any login keys still waiting for a card uid. `tmpFlowType_`
// stays, because `emitFlowError` picks its signal from it after calling this.
void Module::forgetSecrets() {
  tmpPassword_.clear();
  tmpSeedPhrase_.clear();
  awaitedLoginKeys_.reset();
}

void Module::finishFlow(std::string_view signal) {
  // Done before the signal, so that a flow started by the signal's handler does not lose the
  // secrets it has just set.
  forgetSecrets();
  view().emitSignal(signal);
}

void Module::emitFlowError(const std::string& error) {
  forgetSecrets();
  LOG_ERROR(topics::appController, "emitting error", "err", error);
  // Without a flow there is no signal to choose, so the error ends in the log. With
  // `ChangingQuenletPIN`, ordinal 6, row 6 of the flow table gives "quenletChangePinError".
  if (!tmpFlowType_) return;
  view().emitSignal(flowTypeRow(*tmpFlowType_).errorSignal, error);
}

void Module::startGetMetadata(const std::string& pin) {
  controller_.quenletService().getQuenletMetadata(pin);
}

void Module::stopQuenletAction() {
  controller_.quenletService().stopQuenletAction();
}

void Module::onQuenletStateUpdated(const QuenletEvent& event) {
  View& v = view();
  // Each field is overwritten from the event, including with empty values, so nothing of an
  // earlier card stays in these fields.
  v.setQuenletState(std::string(core::json::enumText(event.stateString)));
  v.setQuenletStatusAvailable(event.quenletStatus.keyInitialized);
  v.setRemainingPinAttempts(static_cast<int>(event.quenletStatus.remainingAttemptsPIN));
  v.setRemainingPukAttempts(static_cast<int>(event.quenletStatus.remainingAttemptsPUK));
  v.setAvailableSlots(static_cast<int>(event.quenletInfo.availableSlots));
  v.setKeyUid(event.quenletInfo.keyUID);
  v.setQuenletUid(event.quenletInfo.instanceUID);
  v.setCardMetadataName(event.metadata.name);
  v.setCardMetadataWalletAccountsJson(walletAccountsJson(event.metadata));
  // Login keys that wait for the card's uid are used here; an event with an empty uid leaves them
  // waiting. It comes last so that the view already holds this card's values when the login goes
  // on.
  if (awaitedLoginKeys_ && !event.quenletInfo.instanceUID.empty()) finishAwaitedLogin();
}

void Module::onQuenletGetMetadataFinished(const QuenletMetadata& metadata,
                                          const std::string& error) {
  // On an error the view keeps the name and accounts it had.
  if (!error.empty()) {
    LOG_ERROR(topics::appController, "quenlet get metadata error", "error", error);
    view().emitSignal("quenletGetMetadataError", error);
    return;
  }
  view().setCardMetadataName(metadata.name);
  view().setCardMetadataWalletAccountsJson(walletAccountsJson(metadata));
  // Sent after both fields are set, so a handler that reads them gets the new metadata.
  view().emitSignal("quenletGetMetadataSuccess");
}

void Module::startFactoryReset(const std::string& quenletUid) {
  controller_.quenletService().factoryResetQuenlet(quenletUid);
}

void Module::onQuenletFactoryResetFinished(const std::string& error) {
  // A factory reset is not among the flow types, so it signals its outcome itself and does not go
  // through `emitFlowError`. Secrets held for a flow are left alone.
  if (error.empty()) {
    view().emitSignal("quenletFactoryResetSuccess");
    return;
  }
  LOG_ERROR(topics::appController, "quenlet factory reset error", "error", error);
  view().emitSignal("quenletFactoryResetError", error);
}

std::string Module::getKeyUidForSeedPhrase(const std::string& seedPhrase) {
  return controller_.getKeyUidForSeedPhrase(seedPhrase);
}

// The one lookup behind the key pair questions below. A missing service, an unknown key and a
// removed key pair all give null, so the callers need a single check. The local store can still
// return a pair marked as removed, hence the test of the flag.
std::shared_ptr<services::accounts::KeypairDto> Module::storedKeypair(std::string_view keyUid) {
  if (!controller_.checkServiceSet(Kind::WalletAccount)) return nullptr;
  auto keypair = controller_.walletAccountService()->getKeypairByKeyUidFromLocalStore(keyUid);
  if (!keypair || keypair->removed) return nullptr;
  return keypair;
}

bool Module::isKnownKeyUid(const std::string& keyUid) {
  return storedKeypair(keyUid) != nullptr;
}

bool Module::isKeypairMigratedToColdWallet(const std::string& keyUid) {
  const auto keypair = storedKeypair(keyUid);
  // An empty cold wallet type means that the key pair was not migrated.
  return keypair && !keypair->coldWalletType.empty();
}

std::string Module::getKeyPairNameForKeyUid(const std::string& keyUid) {
  const auto keypair = storedKeypair(keyUid);
  return keypair ? keypair->name : std::string();
}

std::string Module::getKeyPairAccountPathsJsonForKeyUid(const std::string& keyUid) {
  JsonNode paths = JsonNode::array();
  if (const auto keypair = storedKeypair(keyUid)) {
    for (const auto& account : keypair->accounts) {
      JsonNode entry = JsonNode::object();
      // A null account still gets an entry, so the array has one per account: a first account at
      // "m/1" and a null second give [{"path":"m/1"},{"path":""}].
      entry["path"] = account ? account->path : std::string();
      paths.push_back(std::move(entry));
    }
  }
  return core::json::compactText(paths);
}

std::shared_ptr<shared::KeyPairItem> Module::getKeyPairItemForKeyUid(const std::string& keyUid) {
  const auto keypair = storedKeypair(keyUid);
  // Built anew on each call from the stored key pair.
  return keypair ? shared::buildKeyPairItem(*keypair) : nullptr;
}

std::int64_t Module::remainingKeypairCapacity() {
  // 0 makes a caller that compares capacities act as if the limit were reached.
  if (!controller_.checkServiceSet(Kind::WalletAccount)) return 0;
  return controller_.walletAccountService()->remainingKeypairCapacity();
}

std::int64_t Module::remainingAccountCapacity() {
  if (!controller_.checkServiceSet(Kind::WalletAccount)) return 0;
  return controller_.walletAccountService()->remainingAccountCapacity();
}

std::string Module::generateMnemonic() {
  // An empty text means that no phrase was made, so callers must check for it.
  if (!controller_.checkServiceSet(Kind::Accounts)) return {};
  return controller_.accountsService()->getRandomMnemonic();
}

std::string Module::getMnemonic() {
  if (!controller_.checkServiceSet(Kind::Privacy)) return {};
  return controller_.privacyService()->getMnemonic();
}

bool Module::isMnemonicBackedUp() {
  if (!controller_.checkServiceSet(Kind::Privacy)) return false;
  // The phrase counts as backed up once the privacy service no longer holds it. The service is
  // checked separately: going through `getMnemonic`, a missing service would give an empty text
  // and so a wrong true.
  return controller_.privacyService()->getMnemonic().empty();
}

void Module::populateKeyPairModel() {
  std::vector<std::shared_ptr<services::accounts::KeypairDto>> keypairs;
  // Without the service the list stays empty, and the model is still set from it.
  if (controller_.checkServiceSet(Kind::WalletAccount))
    keypairs = controller_.walletAccountService()->getKeypairsFromLocalStore();
  view().setKeyPairModelItems(shared::buildKeyPairsList(keypairs, true, false));
}

}  // namespace modules::quenlet_management
