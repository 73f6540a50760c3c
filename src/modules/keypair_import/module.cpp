/*
 * Runs the popup from opening to closing. `load` fills the selected key pair and sets the first
 * state, `act` turns each click into a state command and then a change of state, and
 * `onUserAuthenticated` completes whatever the current state was asking a password for. The view
 * holds the current state, the selected key pair and the connection string, while the controller
 * supplies the account and the typed secret that `makeOperable` uses. States call back into this
 * class, and closing goes through the owner, so a handler must not touch members after such a call
 * until it has checked `alive_`.
 */
#include "modules/keypair_import/module.h"

#include <utility>

#include "core/logging/log.h"
#include "core/wipe.h"
#include "global/global_singleton.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "modules/shared/keypairs.h"
#include "services/devices/service.h"
#include "services/wallet_account/service.h"

namespace modules::keypair_import {

namespace {

// An item without a uid gives an empty list, not a list holding one empty string, so the devices
// service is never handed a blank uid.
std::vector<std::string> keyUidsOf(const shared::KeyPairItem& keypair) {
  std::string keyUid = keypair.getKeyUid();
  if (keyUid.empty()) return {};
  return {std::move(keyUid)};
}

std::string stateName(const State& state) {
  return std::string(stateTypeName(state.stateType()));
}

}  // namespace

// The view and the controller receive `*this` before `tmpPassword_`, `moduleLoaded_` and `alive_`
// are constructed, so their constructors must not call back into the module.
Module::Module(DelegateInterface& delegate, const shared::Services& services,
               const core::logging::Topic& topic)
    : delegate_(delegate),
      topic_(topic),
      view_(static_cast<ModuleInterface&>(*this)),
      controller_(*this, services) {
  view_->connectWrapper();
}

// The wipe is repeated here because the module can be destroyed without `release` having run.
Module::~Module() {
  core::wipeText(tmpPassword_);
}

// `alive_` goes first, so a handler still on the stack sees its weak pointer expire before the
// controller or the view is torn down.
void Module::release() {
  alive_.reset();
  controller_.release();
  core::wipeText(tmpPassword_);
  view_.release();
}

// The options are tested in order of how much they need: a list of key pairs, then only a uid,
// then a full stored key pair. The owner is notified last in each branch, once the state and the
// selection are in place for it to show.
void Module::load(const std::string& keyUid, int importOption) {
  controller_.init();
  auto* wallet = controller_.walletAccountService();
  if (importOption == kSelectKeypairOption) {
    // Without the wallet service no model is created, but the popup still opens on its selection
    // page.
    if (wallet)
      view_->createKeypairModel(
          shared::buildKeyPairsList(wallet->getKeypairsFromLocalStore(), true, false));
    setState(newSelectKeypairState());
    moduleLoaded_ = true;
    delegate_.onKeypairImportModuleLoaded();
    return;
  }
  // The selection first gets just the uid. That is enough for the export and QR options, since
  // `keyUidsOf` reads nothing else from it.
  auto& selected = view_->selectedKeypair();
  {
    const auto onlyKeyUid = emptyKeypairItem(keyUid);
    selected.setItem(*onlyKeyUid);
    onlyKeyUid->release();
  }
  // Null when the service is missing or the uid is not in the local store. This is fatal only for
  // the options handled after the QR branch.
  const auto keypair = wallet ? wallet->getKeypairByKeyUidFromLocalStore(keyUid) : nullptr;
  if (keypair) selected.setName(keypair->name);
  if (importOption == kExportKeypairOption) {
    // Shown only once the user has authenticated.
    setState(newExportKeypairState());
    // The state has to be set before this request, because `onUserAuthenticated` decides what to
    // do from the current state. The owner is not told that the popup is loaded until then.
    onAuthenticationRequest();
    return;
  }
  // Handled ahead of the null check below, so a key pair absent from the local store can still be
  // imported by connection string.
  if (importOption == kImportQrOption) {
    setState(createState(StateType::ImportQr, nullptr));
    moduleLoaded_ = true;
    delegate_.onKeypairImportModuleLoaded();
    return;
  }
  if (!keypair) {
    LOG_ERROR(topic_, "ki_trying to import an unknown keypair");
    closeKeypairImportPopup();
    return;
  }
  const auto item = shared::buildKeyPairItem(*keypair);
  if (!item) {
    LOG_ERROR(topic_, "ki_cannot generate keypair item for provided keypair");
    closeKeypairImportPopup();
    return;
  }
  selected.setItem(*item);
  item->release();
  // Any option not named below starts on the method page. For example, 4 gives ImportPrivateKey
  // and 2 keeps SelectImportMethod. The first state has no back state.
  StateType first = StateType::SelectImportMethod;
  if (importOption == kImportSeedPhraseOption) first = StateType::ImportSeedPhrase;
  if (importOption == kImportPrivateKeyOption) first = StateType::ImportPrivateKey;
  setState(createState(first, nullptr));
  moduleLoaded_ = true;
  delegate_.onKeypairImportModuleLoaded();
}

// The reference is to the pointer held by the wrapper, which `setState` replaces. Copy it if the
// state has to outlive a transition.
const std::shared_ptr<State>& Module::resolvedState() const {
  const auto& state = view_->currentState().getStateObj();
  if (!state) LOG_ERROR(topic_, "ki_cannot resolve current state");
  return state;
}

// Runs the current state's command, then asks it for the next state, then installs that. For
// example, Secondary on SelectImportMethod with a seed phrase key pair installs ImportSeedPhrase,
// and Back from there returns to the same SelectImportMethod object. Primary on ExportKeypair
// closes the popup instead, and the function returns without touching a member.
void Module::act(Action action) {
  // Held here: the next state replaces it in the wrapper.
  const std::shared_ptr<State> current = resolvedState();
  if (!current) return;
  // A local copy of the token, so it can still be tested when the module itself is gone.
  const std::weak_ptr<char> alive = alive_;
  std::shared_ptr<State> next;
  switch (action) {
    case Action::Primary:
      LOG_DEBUG(topic_, "ki_primary_action", "currState", stateName(*current));
      current->executePrimaryCommand(controller_);
      if (alive.expired()) return;  // the command closed the popup
      next = current->getNextPrimaryState(controller_);
      break;
    case Action::Secondary:
      LOG_DEBUG(topic_, "ki_secondary_action", "currState", stateName(*current));
      current->executeSecondaryCommand(controller_);
      if (alive.expired()) return;
      next = current->getNextSecondaryState(controller_);
      break;
    case Action::Back:
      LOG_DEBUG(topic_, "ki_back_action", "currState", stateName(*current));
      current->executeBackCommand(controller_);
      if (alive.expired()) return;
      next = current->backState();
      break;
  }
  // A null next state means staying on this page. The token is tested again because asking for the
  // next state can also call the module, as ImportQr does for its primary action.
  if (!next || alive.expired()) return;
  // Read before the move below empties `next`.
  const std::string name = stateName(*next);
  setState(std::move(next));
  if (action == Action::Back)
    LOG_DEBUG(topic_, "ki_back_action - set state", "newCurrState", name);
  else if (action == Action::Primary)
    LOG_DEBUG(topic_, "ki_primary_action - set state", "setCurrState", name);
  else
    LOG_DEBUG(topic_, "ki_secondary_action - set state", "setCurrState", name);
}

void Module::onPrimaryActionClicked() {
  act(Action::Primary);
}
void Module::onSecondaryActionClicked() {
  act(Action::Secondary);
}
void Module::onBackActionClicked() {
  act(Action::Back);
}

// Runs no state command. Closing comes last because the owner may destroy the module during that
// call.
void Module::onCancelActionClicked() {
  const auto& current = resolvedState();
  if (!current) return;
  LOG_DEBUG(topic_, "ki_cancel_action", "currState", stateName(*current));
  closeKeypairImportPopup();
}

void Module::onAuthenticationRequest() {
  // The uid sent is the profile's, not that of the key pair being imported: the user authenticates
  // as the profile's owner.
  view_->emitAuthenticationRequested(global::userProfileInstance()->keyUid);
}

bool Module::makeOperable(StateType type, const std::string& password) {
  const auto& account = controller_.tmpGeneratedAccount();
  // What was typed must be the selected key pair's own: its key pair is the one made operable.
  if (account.keyUid.empty() || account.keyUid != view_->selectedKeypair().getKeyUid()) {
    LOG_ERROR(topic_, "ki_entered private key doesn't refer to a keyapir being imported");
    return false;
  }
  auto* wallet = controller_.walletAccountService();
  if (!wallet) return false;
  const bool hashing = !global::userProfileInstance()->migratedToColdWallet;
  // Every type other than ImportPrivateKey takes the seed phrase branch, so callers may pass only
  // the two typed import states. An empty result means success.
  const std::string error =
      type == StateType::ImportPrivateKey
          ? wallet->makePrivateKeyKeypairFullyOperable(account.keyUid, controller_.tmpPrivateKey(),
                                                       password, hashing)
          : wallet->makeSeedPhraseKeypairFullyOperable(account.keyUid, controller_.tmpSeedPhrase(),
                                                       password, hashing);
  if (error.empty()) return true;
  LOG_ERROR(topic_, "ki_unable to make a keypair operable", "errDesription", error);
  return false;
}

// An empty password means authentication did not succeed, and the popup stays as it is. A failed
// import also returns early and leaves the popup open for another try, while a successful one
// falls through to the close at the end. Export returns without closing, since its page is only
// now about to be shown.
void Module::onUserAuthenticated(const std::string& password) {
  if (password.empty()) {
    LOG_INFO(topic_, "ki_unsuccessful authentication");
    return;
  }
  const auto current = resolvedState();
  if (!current) return;
  switch (current->stateType()) {
    case StateType::ExportKeypair: {
      // Wiped before the assignment, which may move to a new buffer and leave the earlier password
      // behind in freed memory. The new one is kept because QML can ask for another connection
      // string later.
      core::wipeText(tmpPassword_);
      tmpPassword_ = password;
      const std::weak_ptr<char> alive = alive_;
      generateConnectionStringForExporting();
      if (alive.expired()) return;
      // Reached whether a connection string or an error came back, so the page opens and can show
      // either.
      moduleLoaded_ = true;
      delegate_.onKeypairImportModuleLoaded();
      return;
    }
    case StateType::ImportQr: {
      auto* devices = controller_.devicesService();
      if (!devices) return;
      const std::string error = devices->inputConnectionStringForImportingKeystore(
          keyUidsOf(view_->selectedKeypair()), view_->getConnectionString(), password);
      if (!error.empty()) {
        LOG_ERROR(topic_, "ki_unable to make a keypair operable", "errDesription", error);
        return;
      }
      break;
    }
    case StateType::ImportPrivateKey:
    case StateType::ImportSeedPhrase:
      if (!makeOperable(current->stateType(), password)) return;
      break;
    default:
      break;
  }
  closeKeypairImportPopup();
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
  // A usable key that belongs to another key pair leaves the address cleared and only turns the
  // match flag off.
  if (view_->selectedKeypair().getKeyUid() != account.keyUid) {
    view_->setEnteredPrivateKeyMatchTheKeypair(false);
    LOG_ERROR(topic_, "ki_entered private key doesn't refer to a keyapir being imported");
    return;
  }
  view_->setEnteredPrivateKeyMatchTheKeypair(true);
  shared::DerivedAddressFields fields;
  fields.address = account.address;
  fields.publicKey = account.publicKey;
  // Stored before the fetch, because `onAddressDetailsFetched` accepts a reply only if it matches
  // this address. Until then the item carries just the address and the public key.
  view_->setPrivateKeyAccAddress(fields);
  controller_.fetchDetailsForAddresses({account.address});
}

// Checks only that the phrase yields an account. Whether it belongs to the selected key pair is
// checked by `validSeedPhrase`, and again by `makeOperable` before anything is changed.
void Module::changeSeedPhrase(const std::string& seedPhrase) {
  if (seedPhrase.empty()) return;
  if (controller_.createAccountFromSeedPhrase(seedPhrase).address.empty())
    LOG_ERROR(topic_, "ki_unable to create an account from the provided seed phrase");
}

// Compares uids, so a well-formed phrase for a different key pair gives false.
bool Module::validSeedPhrase(const std::string& seedPhrase) {
  return controller_.createAccountFromSeedPhrase(seedPhrase).keyUid ==
         view_->selectedKeypair().getKeyUid();
}

void Module::onAddressDetailsFetched(const DerivedAddresses& addresses, const std::string& error) {
  if (!error.empty()) {
    LOG_ERROR(topic_, "ki_fetching address details error", "err", error);
    return;
  }
  const auto& current = resolvedState();
  if (!current) return;
  if (addresses.size() == 1 && current->stateType() == StateType::ImportPrivateKey) {
    const auto& details = addresses.front();
    // Letter case is ignored because the same hex address may be written in different cases: 0xAB
    // and 0xab are equal. A late reply for a key typed earlier has another address and is not
    // applied.
    if (global::equalsIgnoringAsciiCase(details.address,
                                        view_->privateKeyAccAddress().getAddress())) {
      shared::DerivedAddressFields fields;
      fields.address = details.address;
      fields.publicKey = details.publicKey;
      fields.path = details.path;
      fields.hasActivity = details.hasActivity;
      fields.alreadyCreated = details.alreadyCreated;
      fields.alreadyCreatedChecked = true;
      fields.detailsLoaded = true;
      view_->setPrivateKeyAccAddress(fields);
      return;
    }
  }
  // Also reached when the single address differs or the popup has left the private key page, so a
  // logged length of 1 is possible.
  LOG_ERROR(topic_, "ki_unknown error, since the length of the response is not expected", "length",
            static_cast<std::int64_t>(addresses.size()));
}

void Module::clearSelectedKeypair() {
  const auto empty = emptyKeypairItem();
  view_->selectedKeypair().setItem(*empty);
  empty->release();
}

// Searches the model that `load` creates only for the select option. With no model or no match,
// the popup closes.
void Module::setSelectedKeyPairByKeyUid(const std::string& keyUid) {
  const auto* model = view_->keypairModel();
  const auto item = model ? model->findItemByKeyUid(keyUid) : nullptr;
  if (!item) {
    LOG_ERROR(topic_, "ki_cannot generate keypair item for provided keypair");
    closeKeypairImportPopup();
    return;
  }
  // Unlike the temporary items in `load`, this one is not released, because it came from the
  // model, which still lists it.
  view_->selectedKeypair().setItem(*item);
}

// Both texts are cleared first, so a string from an earlier call never stands beside a new error.
// Afterwards at most one of them is set. Outside the export state nothing is generated, as the
// password is stored only there.
void Module::generateConnectionStringForExporting() {
  view_->setConnectionString("");
  view_->setConnectionStringError("");
  const auto& current = resolvedState();
  if (!current || current->stateType() != StateType::ExportKeypair) return;
  auto* devices = controller_.devicesService();
  if (!devices) return;
  auto made = devices->generateConnectionStringForExportingKeypairsKeystores(
      keyUidsOf(view_->selectedKeypair()), tmpPassword_);
  if (!made.error.empty())
    view_->setConnectionStringError(made.error);
  else
    view_->setConnectionString(made.connectionString);
}

std::string Module::validateConnectionString(const std::string& text) {
  auto* devices = controller_.devicesService();
  return devices ? devices->validateConnectionString(text) : std::string();
}

}  // namespace modules::keypair_import
