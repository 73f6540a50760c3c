/*
 * Fills the add-account popup for a new or an existing account and reacts to what the user picks
 * or types in it. Either load starts the controller, fills the view and then tells the owner; a
 * load that lacks its data ends without telling it. Choosing an origin settles its derivation path
 * and starts the derivation, unless authentication is needed first. The view's selected origin and
 * the controller's key uid and password are the state these steps share, so they have to change
 * together. Storing is left to doAddAccount, called once authentication and any derivation are
 * done.
 */
#include "modules/wallet_add_account/module.h"

#include "core/logging/log.h"
#include "core/logging/topics.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "modules/shared/keypairs.h"
#include "services/accounts/dto/generated_account.h"

namespace modules::wallet_add_account {

namespace {

using core::logging::topics::walletSectionModule;
using shared::KeyPairType;

// Makes the rows of the origin list that are not key pairs. They all have the type Unknown, so
// only the key uid tells a heading from the watch-only option.
std::shared_ptr<shared::KeyPairItem> optionItem(std::string_view keyUid, std::string_view name,
                                                std::string_view icon) {
  return shared::newKeyPairItem(keyUid, "", name, icon, KeyPairType::Unknown, "", 0, false, "");
}

}  // namespace

Module::Module(DelegateInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      view_(static_cast<ModuleInterface&>(*this)),
      controller_(*this, services) {
  // Done in the body, when both the view and the controller exist.
  view_->connectWrapper();
}

void Module::release() {
  controller_.release();
  view_.release();
}

void Module::announceLoaded() {
  // Set before the owner is told, so a call the owner makes back into the module already finds it
  // set.
  moduleLoaded_ = true;
  delegate_.onAddAccountModuleLoaded();
}

void Module::loadForAddingAccount(bool addingWatchOnlyAccount) {
  controller_.init();
  view_->setEditMode(false);
  view_->setCurrentState(createState(StateType::Main, nullptr));
  auto items = shared::buildKeyPairsList(controller_.getKeypairsFromLocalStore(), false, true);
  if (items.empty()) {
    LOG_ERROR(walletSectionModule,
              "list of identified keypairs is empty, but it must have at least a profile keypair");
    return;
  }
  // The heading goes below the first pair and above the others: pairs P, A, B become P, heading,
  // A, B. With P alone it would head nothing.
  if (items.size() > 1) items.insert(items.begin() + 1, optionItem("LABEL-EXISTING", "", ""));
  items.push_back(optionItem("LABEL-IMPORT-NEW", "", ""));
  items.push_back(optionItem("LABEL-OPTION-ADD-NEW-MASTER-KEY", "", "objects"));
  items.push_back(optionItem(kWatchOnlyOption, "LABEL-NEW-WATCH-ONLY-ACCOUNT", "show"));
  view_->setDisablePopup(false);
  // Copied before the list is moved into the model, after which items can no longer be relied on.
  const std::string first = items.front()->getKeyUid();
  view_->originModel().setItems(std::move(items));
  view_->emitSignal("originModelChanged");
  // Must follow setItems, because the key uid is looked up in the model.
  changeSelectedOrigin(addingWatchOnlyAccount ? std::string(kWatchOnlyOption) : first);
  announceLoaded();
}

void Module::loadForEditingAccount(const std::string& address) {
  controller_.init();
  view_->setEditMode(true);
  view_->setCurrentState(createState(StateType::Main, nullptr));
  auto account = controller_.getAccountByAddress(address);
  if (!account) {
    // The address may come in other letter case than the store keeps it.
    for (const auto& keypair : controller_.getKeypairsFromLocalStore()) {
      for (const auto& held : keypair->accounts) {
        // The store's list may hold empty entries, hence the check before the address is read.
        if (held && global::equalsIgnoringAsciiCase(held->address, address)) account = held;
      }
    }
  }
  if (!account) {
    // Not settled for an address the service does not know: nothing is announced.
    LOG_ERROR(walletSectionModule,
              "selected address for editing is not known among identified keypairs", "address",
              address);
    return;
  }
  const auto item = shared::newDerivedAddressItem(0, account->address, account->publicKey,
                                                  account->path, true, false, true, true, false);
  view_->setDisablePopup(false);
  // The stored values and the working ones start equal. Only the working ones are what
  // finalizeAction later sends as the update.
  view_->setStoredAccountName(account->name);
  view_->setStoredSelectedColorId(account->colorId);
  view_->setStoredSelectedEmoji(account->emoji);
  view_->setAccountName(account->name);
  view_->setSelectedColorId(account->colorId);
  view_->setSelectedEmoji(account->emoji);
  if (account->walletType == "watch") {
    // Set on the origin directly: setSelectedOrigin would replace the watched address with a blank
    // one. finalizeAction then reads the address from the watch-only slot filled here.
    view_->selectedOrigin().setItem(
        *optionItem(kWatchOnlyOption, "LABEL-WATCH-ONLY-ACCOUNT", "show"));
    view_->setWatchOnlyAccAddress(*item);
    announceLoaded();
    return;
  }
  auto items = shared::buildKeyPairsList(controller_.getKeypairsFromLocalStore(), false, false);
  if (items.empty()) {
    LOG_ERROR(walletSectionModule,
              "list of identified keypairs is empty, but it must have at least a profile keypair");
    return;
  }
  std::shared_ptr<shared::KeyPairItem> found;
  for (const auto& keyPair : items) {
    for (const auto& held : keyPair->accounts().items()) {
      if (global::equalsIgnoringAsciiCase(held->getAddress(), address)) {
        found = keyPair;
        break;
      }
    }
    // The break above leaves only the loop over one pair's accounts; this one ends the search.
    if (found) break;
  }
  if (!found || found->getKeyUid().empty()) {
    LOG_ERROR(walletSectionModule,
              "selected address for editing is not known among identified keypairs", "address",
              address);
    return;
  }
  // The slot filled here has to be the one finalizeAction reads for the same pair type, or the
  // update would go to another address.
  switch (found->pairType()) {
    case KeyPairType::Profile:
    case KeyPairType::SeedImport:
      view_->setSelectedDerivedAddress(*item);
      break;
    case KeyPairType::PrivateKeyImport:
      view_->setPrivateKeyAccAddress(*item);
      break;
    default:
      break;
  }
  view_->originModel().setItems(std::move(items));
  view_->emitSignal("originModelChanged");
  view_->setDerivationPath(account->path);
  // Bypasses setSelectedOrigin on purpose of order: that method could clear the derived address
  // set above, and would replace the account's own path with a suggested one.
  view_->selectedOrigin().setItem(*found);
  announceLoaded();
}

void Module::changeSelectedOrigin(const std::string& keyUid) {
  setSelectedOrigin(view_->originModel().findItemByKeyUid(keyUid));
}

// Also takes items that are not in the model, such as a pair just made from an entered key or
// phrase. A null item leaves the present origin as it is.
void Module::setSelectedOrigin(const std::shared_ptr<shared::KeyPairItem>& item) {
  if (!item) {
    LOG_ERROR(walletSectionModule, "provided item cannot be set as selected origin");
    return;
  }
  // Compared before setItem below overwrites the old origin. Choosing the same pair again keeps
  // its derived addresses; another pair must not inherit them.
  if (item->getKeyUid() != view_->selectedOrigin().getKeyUid()) {
    view_->derivedAddressModel().clear();
    view_->setSelectedDerivedAddress(*shared::newDerivedAddressItem());
  }
  view_->selectedOrigin().setItem(*item);
  // A watched address has no keys, so it needs neither a path nor authentication.
  if (item->getKeyUid() == kWatchOnlyOption) {
    view_->setWatchOnlyAccAddress(*shared::newDerivedAddressItem());
    return;
  }
  const std::string suggested = suggestedPathFor(*item);
  view_->setSuggestedDerivationPath(suggested);
  view_->setDerivationPath(suggested);
  if (!isAuthenticationNeeded()) {
    fetchDerivedAddresses();
    return;
  }
  // The earlier authentication does not serve this origin.
  forgetAuthentication();
}

std::string Module::suggestedPathFor(const shared::KeyPairItem& origin) {
  // A key pair not stored yet has no path of its own: its first account takes the wallet's
  // first path (a private key's, "m"), and that is the path stored.
  if (!controller_.getKeypairByKeyUidFromLocalStore(origin.getKeyUid())) {
    if (origin.pairType() == KeyPairType::SeedImport)
      return std::string(services::accounts::kPathDefaultWallet);
    if (origin.pairType() == KeyPairType::PrivateKeyImport) return "m";
  }
  // Reached for pairs in the store, and for unstored ones that are neither a seed nor a private
  // key import.
  return controller_.resolveSuggestedPathForKeypair(origin.getKeyUid());
}

// Without a password there is nothing to forget: a smart card's authentication, which sets just
// the key uid, survives a failed storing.
void Module::forgetPassword() {
  if (!controller_.getPassword().empty()) forgetAuthentication();
}

// The three go together: isAuthenticationNeeded decides by the key uid and password, while the
// view shows the flag.
void Module::forgetAuthentication() {
  controller_.setAuthenticatedKeyUid("");
  controller_.setPassword("");
  view_->setActionAuthenticated(false);
}

bool Module::watchOnlySelected() const {
  const auto& origin = view_->selectedOrigin();
  return origin.pairType() == KeyPairType::Unknown && origin.getKeyUid() == kWatchOnlyOption;
}

// Say the profile pair is P and the others are S and T, none on a smart card. Authenticated as P
// with a password held, S needs nothing more. Authenticated as S, S passes at once but T is asked
// for, since S is not the profile pair.
bool Module::isAuthenticationNeeded() {
  const auto& origin = view_->selectedOrigin();
  // The view always holds an origin; one without a key uid has not been chosen.
  if (origin.getKeyUid().empty()) {
    LOG_ERROR(walletSectionModule, "selected origin is not set");
    return true;
  }
  if (watchOnlySelected()) return false;
  const std::string& authenticated = controller_.getAuthenticatedKeyUid();
  if (origin.getKeyUid() == authenticated) return false;
  // Must come before the profile check, as the profile's password does not serve a pair on a smart
  // card.
  if (origin.getMigratedToColdWallet()) return true;
  if (authenticated != global::userProfileInstance()->keyUid) return true;
  // A password given for the profile key pair serves every key pair not on a smart card.
  return controller_.getPassword().empty();
}

// The reason is kept because the password arrives later, in onUserAuthenticated, which chooses by
// it between deriving only and storing.
void Module::authenticate(AddAccountMode reason) {
  authenticationReason_ = reason;
  const auto& origin = view_->selectedOrigin();
  if (!origin.getMigratedToColdWallet()) {
    // Raised before the signal, so that an answer given while the signal is still being handled is
    // not turned away.
    authenticationAsked_ = true;
    view_->emitSignal("authenticationRequested", std::string());
    return;
  }
  // A key pair on a smart card derives from its extended public key: no password.
  controller_.setAuthenticatedKeyUid(origin.getKeyUid());
  view_->setActionAuthenticated(true);
  // No password answer follows for a smart card, so the work goes on here. A derivation that was
  // started stores through its result; storing directly is only for the case where none was
  // started.
  if (!fetchDerivedAddresses() && reason == AddAccountMode::AddingAccount) doAddAccount();
}

void Module::onUserAuthenticated(const std::string& password, const std::string& keyUid) {
  if (!authenticationAsked_) {
    // Nothing asked: a password from elsewhere neither serves nor stores anything.
    LOG_WARN(walletSectionModule, "authentication answered without a request");
    return;
  }
  // Returns with the request still open, so a second attempt is accepted without a new signal.
  if (password.empty()) {
    LOG_INFO(walletSectionModule, "unsuccessful authentication");
    return;
  }
  // One request takes one successful answer; a repeated one is then ignored.
  authenticationAsked_ = false;
  controller_.setPassword(password);
  // The key uid may be the profile's and not the origin's; isAuthenticationNeeded accepts that
  // while the password is held.
  controller_.setAuthenticatedKeyUid(keyUid);
  if (authenticationReason_ == AddAccountMode::EditingDerivationPath) {
    view_->setActionAuthenticated(true);
    fetchDerivedAddresses();
    return;
  }
  view_->setDisablePopup(true);
  // The address of an entered private key is already known from the key, so there is nothing to
  // derive.
  if (view_->selectedOrigin().pairType() == KeyPairType::PrivateKeyImport) {
    doAddAccount();
    return;
  }
  // The derivation's result stores the account; an address known already is stored at once.
  if (!fetchDerivedAddresses()) doAddAccount();
}

// The path is kept even when authentication is missing; only the derivation is held back.
void Module::changeDerivationPath(const std::string& path) {
  view_->setDerivationPath(path);
  if (!isAuthenticationNeeded()) fetchDerivedAddresses();
}

void Module::resetDerivationPath() {
  changeDerivationPath(suggestedPathFor(view_->selectedOrigin()));
}

void Module::changeWatchOnlyAccountAddress(const std::string& address) {
  view_->setScanningForActivityIsOngoing(false);
  view_->setWatchOnlyAccAddress(*shared::newDerivedAddressItem(0, address));
  // Clearing the field ends here, with the earlier address and its scan already dropped.
  if (address.empty()) return;
  view_->setScanningForActivityIsOngoing(true);
  view_->setWatchOnlyAccAddress(*shared::newDerivedAddressItem(0, address));
  controller_.fetchDetailsForAddresses({address});
}

void Module::changePrivateKey(const std::string& privateKey) {
  view_->setScanningForActivityIsOngoing(false);
  // Blanked first, so that a key which is refused below does not leave the previous key's address
  // on show.
  view_->setPrivateKeyAccAddress(*shared::newDerivedAddressItem());
  if (privateKey.empty()) return;
  const auto& account = controller_.createAccountFromPrivateKey(privateKey);
  if (account.address.empty()) {
    LOG_ERROR(walletSectionModule, "unable to resolve an address from the provided private key");
    return;
  }
  // Raised before the details are asked for, so it cannot overwrite what a quick answer sets.
  view_->setScanningForActivityIsOngoing(true);
  view_->setPrivateKeyAccAddress(
      *shared::newDerivedAddressItem(0, account.address, account.publicKey));
  controller_.fetchDetailsForAddresses({account.address});
}

// Leaves the selected origin alone: the pair becomes an origin only in
// buildNewSeedPhraseKeypairAndAddItToOrigin, which refuses a generated account without a key uid.
void Module::changeSeedPhrase(const std::string& seedPhrase) {
  view_->setSelectedDerivedAddress(*shared::newDerivedAddressItem());
  if (seedPhrase.empty()) return;
  if (controller_.createAccountFromSeedPhrase(seedPhrase).address.empty())
    LOG_ERROR(walletSectionModule, "unable to create an account from the provided seed phrase");
}

bool Module::validSeedPhrase(const std::string& seedPhrase) {
  // Only a phrase the backend accepts (its words and their checksum) makes a key pair.
  if (!controller_.validateMnemonic(seedPhrase)) return false;
  const std::string keyUid = controller_.getKeyUidForSeedPhrase(seedPhrase);
  // The check for an empty key uid comes first because a failed lookup would otherwise make it
  // look like a new pair.
  return !keyUid.empty() && !controller_.getKeypairByKeyUidFromLocalStore(keyUid);
}

std::unique_ptr<Module> newModule(
    DelegateInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
    std::shared_ptr<services::accounts::Service> accountsService,
    std::shared_ptr<services::wallet_account::Service> walletAccountService,
    std::shared_ptr<services::saved_address::Service> savedAddressService) {
  shared::Services services;
  services.events = std::move(events);
  services.accountsService = std::move(accountsService);
  services.walletAccountService = std::move(walletAccountService);
  services.savedAddressService = std::move(savedAddressService);
  // The bundle ends with this call, so its pointers have to be copied and no reference to it kept.
  // The owner is passed by reference and has to outlive the module's calls to it.
  return std::make_unique<Module>(delegate, services);
}

}  // namespace modules::wallet_add_account
