// How the add-account popup turns the origin and the derivation path into addresses to pick
// from: by a task of the wallet account service for a key pair the wallet holds, from the
// extended public key of a key pair on a smart card, or by a task of the accounts service for a
// recovery phrase not imported yet; then the addresses' details (activity, already added).
#include <algorithm>

#include "core/logging/log.h"
#include "core/logging/topics.h"
#include "core/wipe.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "modules/wallet_add_account/module.h"

namespace modules::wallet_add_account {

namespace {

using core::logging::topics::walletSectionModule;
using shared::KeyPairType;

// What a path is derived as below an extended public key.
constexpr std::string_view kWalletRootPrefix = "m/44'/60'/0'/";

// A path ending in a slash stands for the addresses below it: "m/44'/60'/0'/0/" is a branch,
// "m/44'/60'/0'/0/3" is one full path. An empty path is no branch.
bool isBranch(std::string_view path) {
  return !path.empty() && path.back() == '/';
}

// The origins for which this code derives; another type is logged as an error, both when asking
// and when an answer arrives.
bool derivesAddresses(KeyPairType type) {
  return type == KeyPairType::Profile || type == KeyPairType::SeedImport;
}

// For a branch, order is the index below it, so the orders of the rows may have gaps.
std::shared_ptr<shared::DerivedAddressItem> itemOf(
    std::int64_t order, const services::wallet_account::DerivedAddressDto& entry) {
  return shared::newDerivedAddressItem(order, entry.address, entry.publicKey, entry.path,
                                       entry.alreadyCreated);
}

}  // namespace

// A full path is returned as it is, even if the origin holds it. A branch gives one candidate per
// index, less those the origin's accounts already use: with a count of 3 and an account at index
// 1, the paths end in 0 and 2. The result can therefore be shorter than the count, or empty.
std::vector<std::string> Module::pathsToDerive() {
  const std::string path = view_->getDerivationPath();
  if (!isBranch(path)) return {path};
  const auto& origin = view_->selectedOrigin();
  const std::int64_t count = controller_.getNumOfAddressesToGenerateForKeypair(origin.getKeyUid());
  std::vector<std::string> paths;
  for (std::int64_t i = 0; i < count; ++i) {
    std::string candidate = path + std::to_string(i);
    const auto& held = origin.accounts().items();
    const bool taken = std::any_of(held.begin(), held.end(), [&](const auto& account) {
      return account->getPath() == candidate;
    });
    if (!taken) paths.push_back(std::move(candidate));
  }
  return paths;
}

// False means the address is already known and no answer will come, so the caller must go on by
// itself. True covers the rest: a derivation started, one already running, one finished within
// this call, or an origin that cannot be derived.
bool Module::fetchDerivedAddresses() {
  const auto& selected = view_->selectedDerivedAddress();
  if (view_->getDerivationPath() == selected.getPath() && !selected.getAddress().empty())
    return false;  // the address is known
  // One at a time: the running one's answer derives the path set by then.
  if (fetchingAddressesIsInProgress_) return true;
  // Set before any route is taken, because the extended public key route answers inside this call
  // and clears it again.
  fetchingAddressesIsInProgress_ = true;
  // What the running derivation is about; deriveAgainIfOutdated compares it with the view when the
  // answer comes.
  derivingKeyUid_ = view_->selectedOrigin().getKeyUid();
  derivingPath_ = view_->getDerivationPath();
  view_->setScanningForActivityIsOngoing(false);
  // The old rows and the old selection go at once, so an address of the former path cannot be
  // stored under the new one.
  view_->derivedAddressModel().clear();
  view_->setSelectedDerivedAddress(*shared::newDerivedAddressItem());

  const std::vector<std::string> paths = pathsToDerive();
  const auto& origin = view_->selectedOrigin();
  if (!derivesAddresses(origin.pairType())) {
    LOG_ERROR(walletSectionModule,
              "derivation is not supported for other than profile and seed imported keypairs for "
              "origin");
    fetchingAddressesIsInProgress_ = false;
    return true;
  }
  if (!controller_.getKeypairByKeyUidFromLocalStore(origin.getKeyUid())) {
    // A key pair being made from a recovery phrase.
    controller_.fetchAddressesFromNotImportedMnemonic(paths);
    return true;
  }
  // Public derivation needs no password, and it has finished by the time this returns.
  if (origin.getMigratedToColdWallet()) {
    deriveFromExtendedPublicKey(paths);
    return true;
  }
  // With the profile on a card the kept password is passed as it stands, otherwise it is hashed
  // first. The local copy is wiped right after the call.
  const bool profileOnSmartCard = global::userProfileInstance()->migratedToColdWallet;
  std::string password = profileOnSmartCard ? controller_.getPassword()
                                            : global::hashPassword(controller_.getPassword());
  controller_.fetchDerivedAddresses(password, origin.getDerivedFrom(), paths);
  core::wipeText(password);
  return true;
}

// Reports through onDerivedAddressesFetched, failure included, so the flag, the rows and a pending
// add are handled as for an answer from the task.
void Module::deriveFromExtendedPublicKey(const std::vector<std::string>& paths) {
  const auto stored =
      controller_.getKeypairByKeyUidFromLocalStore(view_->selectedOrigin().getKeyUid());
  const std::string extendedPublicKey = stored ? stored->extendedPublicKey : std::string();
  if (extendedPublicKey.empty()) {
    onDerivedAddressesFetched({},
                              "cannot resolve the extended public key for the selected keypair");
    return;
  }
  // Hardened steps cannot be derived from a public key, so the paths are given relative to it:
  // "m/44'/60'/0'/0/3" becomes "0/3". A path outside that root is left out.
  std::vector<std::string> shortened;
  for (const auto& path : paths)
    if (path.starts_with(kWalletRootPrefix))
      shortened.push_back(path.substr(kWalletRootPrefix.size()));
  const auto derived = controller_.deriveAccountsPublicInfoFromExtendedPublicKeyForPaths(
      extendedPublicKey, shortened);
  DerivedAddresses list;
  for (const auto& path : paths) {
    if (!path.starts_with(kWalletRootPrefix)) continue;
    // Answered under the shortened path or, as the stand-in does, under the full one.
    auto found = derived.derivations.find(path.substr(kWalletRootPrefix.size()));
    if (found == derived.derivations.end()) found = derived.derivations.find(path);
    // A path without an answer is skipped, and setDerivedAddresses copes with the gap.
    if (found == derived.derivations.end()) continue;
    services::wallet_account::DerivedAddressDto entry;
    entry.address = found->second.address;
    entry.publicKey = found->second.publicKey;
    // The full path goes back in, since setDerivedAddresses looks entries up by it.
    entry.path = path;
    list.push_back(std::move(entry));
  }
  onDerivedAddressesFetched(list, "");
}

// Clears the flag so that a later derivation can start, and drops the password so that it must be
// given again. The popup is enabled again only if the user had authenticated to add the account.
void Module::derivationFailed() {
  fetchingAddressesIsInProgress_ = false;
  forgetPassword();
  if (authenticationReason_ == AddAccountMode::AddingAccount) view_->setDisablePopup(false);
}

// The second half of an add that had to wait for an address. Authentication for another reason
// ends here without effect.
void Module::continueAddingAfterDerivation() {
  if (authenticationReason_ != AddAccountMode::AddingAccount) return;
  if (view_->selectedDerivedAddress().getAddress().empty()) {
    // No address to store (a full path without a match, or a branch): the user picks again.
    view_->setDisablePopup(false);
    return;
  }
  doAddAccount();
}

// True means the answer was dealt with here and the caller must drop it. Say index 1 was being
// derived when the user set index 2: the paths differ, so index 2 is derived now and the answer
// for index 1 never reaches the rows.
bool Module::deriveAgainIfOutdated() {
  // With nothing running there is no request to compare with, so the answer is taken as it is.
  if (!fetchingAddressesIsInProgress_) return false;
  if (view_->getDerivationPath() == derivingPath_ &&
      view_->selectedOrigin().getKeyUid() == derivingKeyUid_)
    return false;
  // The answer is about a path no longer set: the set one is derived now, as setting it would
  // have done had nothing been running.
  fetchingAddressesIsInProgress_ = false;
  // The flag had to be cleared first, since fetchDerivedAddresses returns at once while it is set.
  // If authentication is needed, nothing is derived, and a popup held for an add is opened again.
  if (!isAuthenticationNeeded()) {
    // False says that no further answer will come, so a waiting add has to go on from here.
    if (!fetchDerivedAddresses()) continueAddingAfterDerivation();
  } else if (authenticationReason_ == AddAccountMode::AddingAccount) {
    view_->setDisablePopup(false);
  }
  return true;
}

// The checks run from error to origin to outdated request, and only an answer that passes them
// touches the rows. A waiting add continues last, when the selected address is set.
void Module::onDerivedAddressesFetched(const DerivedAddresses& derived, const std::string& error) {
  if (!error.empty()) {
    LOG_ERROR(walletSectionModule, "fetching derived addresses error", "err", error);
    derivationFailed();  // the set path is derived once the password is given again
    return;
  }
  // The origin may have changed while the task ran. The answer is dropped, but the flag is still
  // cleared, or no later derivation could start.
  if (!derivesAddresses(view_->selectedOrigin().pairType())) {
    LOG_ERROR(walletSectionModule,
              "received derived addresses reffer to profile or seed imported origin, but that's "
              "not the selected origin");
    fetchingAddressesIsInProgress_ = false;
    return;
  }
  // For a key pair on a card this can call the present method again before returning. The inner
  // call finds the path and key uid just recorded, so it does not repeat.
  if (deriveAgainIfOutdated()) return;
  setDerivedAddresses(derived);
  continueAddingAfterDerivation();
}

void Module::onAddressesFromNotImportedMnemonicFetched(const Derivations& derivations,
                                                       const std::string& error) {
  if (!error.empty()) {
    LOG_ERROR(walletSectionModule, "fetching derived addresses from not imported mnemonic error",
              "err", error);
    derivationFailed();
    return;
  }
  // Narrower than the test in onDerivedAddressesFetched: a profile origin is refused here too.
  if (view_->selectedOrigin().pairType() != KeyPairType::SeedImport) {
    LOG_ERROR(walletSectionModule,
              "received derived addresses from not imported mnemonic reffer to seed imported "
              "origin, but that's not the selected origin");
    fetchingAddressesIsInProgress_ = false;
    return;
  }
  if (deriveAgainIfOutdated()) return;
  // The order of the entries does not matter, as setDerivedAddresses finds them by path.
  DerivedAddresses list;
  for (const auto& [path, details] : derivations) {
    services::wallet_account::DerivedAddressDto entry;
    entry.address = details.address;
    entry.publicKey = details.publicKey;
    entry.path = path;
    list.push_back(std::move(entry));
  }
  setDerivedAddresses(list);
  continueAddingAfterDerivation();
}

// Turns an answer into rows. A branch fills the list and selects nothing; a full path gives at
// most one row, which is selected at once.
void Module::setDerivedAddresses(const DerivedAddresses& derived) {
  const std::string path = view_->getDerivationPath();
  const auto entryAt = [&](const std::string& wanted) {
    return std::find_if(derived.begin(), derived.end(),
                        [&](const auto& entry) { return entry.path == wanted; });
  };
  std::vector<std::shared_ptr<shared::DerivedAddressItem>> items;
  if (isBranch(path)) {
    // Goes by index, not by the order of the answer. Paths left out by pathsToDerive are missing
    // here: with a count of 3 and index 1 taken, the rows get the orders 0 and 2.
    const std::int64_t count =
        controller_.getNumOfAddressesToGenerateForKeypair(view_->selectedOrigin().getKeyUid());
    for (std::int64_t i = 0; i < count; ++i) {
      const auto found = entryAt(path + std::to_string(i));
      if (found != derived.end()) items.push_back(itemOf(i, *found));
    }
    view_->derivedAddressModel().setItems(std::move(items));  // the user picks one
    fetchingAddressesIsInProgress_ = false;
    return;
  }
  const auto found = entryAt(path);
  if (found != derived.end()) items.push_back(itemOf(0, *found));
  view_->derivedAddressModel().setItems(std::move(items));
  fetchingAddressesIsInProgress_ = false;
  // The iterator points into the answer, not into the moved rows, so it is still valid. Without a
  // match the selected address stays empty, which continueAddingAfterDerivation checks.
  if (found == derived.end()) {
    LOG_INFO(walletSectionModule, "couldn't resolve an address for the set path");
    return;
  }
  changeSelectedDerivedAddress(found->address);
}

// Looks the address up by exact text among the current rows, so the rows must be set first. An
// unknown address leaves the selection and the path as they were.
void Module::changeSelectedDerivedAddress(const std::string& address) {
  const auto& rows = view_->derivedAddressModel().items();
  const auto found = std::find_if(rows.begin(), rows.end(),
                                  [&](const auto& item) { return item->getAddress() == address; });
  if (found == rows.end()) {
    LOG_ERROR(walletSectionModule, "cannot resolve derived address item by provided address",
              "address", address);
    return;
  }
  const auto item = *found;  // held: the rows may change below
  view_->setSelectedDerivedAddress(*item);
  // After a pick from a branch the path becomes the full one, for example from "m/44'/60'/0'/0/"
  // to "m/44'/60'/0'/0/2".
  view_->setDerivationPath(item->getPath());
  // Set before the request, because updateDerivedAddresses ignores answers while it is false.
  view_->setScanningForActivityIsOngoing(true);
  controller_.fetchDetailsForAddresses({item->getAddress()});
}

// Asks for the details of all rows under one scan id, which replaces the id of a scan started by a
// single pick.
void Module::startScanningForActivity() {
  view_->setScanningForActivityIsOngoing(true);
  std::vector<std::string> addresses;
  for (const auto& item : view_->derivedAddressModel().items())
    addresses.push_back(item->getAddress());
  controller_.fetchDetailsForAddresses(addresses);
}

// Takes answers both from the details scan and from the check for addresses already added;
// fromDetails tells them apart and decides which flags a failure sets.
void Module::updateDerivedAddresses(const DerivedAddresses& derived, const std::string& error,
                                    bool fromDetails) {
  // A new derivation turns the flag off, so late answers about the earlier rows stop here.
  if (!view_->getScanningForActivityIsOngoing()) return;
  const bool failed = !error.empty();
  if (failed && fromDetails)
    LOG_ERROR(walletSectionModule, "fetching address details error", "err", error);
  const auto state = view_->currentState().getStateObj();
  if (!state) {
    LOG_ERROR(walletSectionModule, "waa_cannot resolve current state");
    return;
  }
  // An answer must be about exactly one address; an empty list or two entries are logged and
  // dropped.
  if (derived.size() != 1) {
    LOG_ERROR(walletSectionModule,
              "unknown error, since the length of the response is not expected", "length",
              static_cast<std::int64_t>(derived.size()));
    return;
  }
  const auto& entry = derived.front();
  shared::DerivedAddressFields fields;
  fields.address = entry.address;
  fields.publicKey = entry.publicKey;
  fields.path = entry.path;
  fields.alreadyCreated = entry.alreadyCreated;
  fields.hasActivity = entry.hasActivity;
  // A failed check for added addresses gives checked false and no scan error. A failed details
  // scan gives checked true, loaded true and the scan error set.
  fields.alreadyCreatedChecked = !(failed && !fromDetails);
  fields.detailsLoaded = fromDetails;
  fields.errorInScanningActivity = failed && fromDetails;
  const auto sameAddress = [&](const shared::DerivedAddressItem& item) {
    return global::equalsIgnoringAsciiCase(item.getAddress(), fields.address);
  };
  // The answer may name the address in another letter case (its checksummed form): it brings
  // the details, and the address stays as shown, so a typed one keeps the case whose checksum
  // the press checks.
  const auto shownWithDetails = [&](const shared::DerivedAddressItem& shown) {
    auto kept = fields;
    kept.address = shown.getAddress();
    return kept;
  };

  // The current state decides which shown address the answer may belong to. Leaving the switch by
  // break leads to the error line at the end.
  switch (state->stateType()) {
    case StateType::EnterPrivateKey:
      if (sameAddress(view_->privateKeyAccAddress())) {
        view_->setPrivateKeyAccAddress(
            shared::DerivedAddressItem(shownWithDetails(view_->privateKeyAccAddress())));
        return;
      }
      break;
    case StateType::Main: {
      // In watch-only mode an answer for another address goes on to the derived rows below.
      if (watchOnlySelected() && sameAddress(view_->watchOnlyAccAddress())) {
        view_->setWatchOnlyAccAddress(
            shared::DerivedAddressItem(shownWithDetails(view_->watchOnlyAccAddress())));
        return;
      }
      const auto& selected = view_->selectedDerivedAddress();
      if (sameAddress(selected)) {
        // Public key and path stay those of the selected item; the answer adds only the flags.
        auto kept = shownWithDetails(selected);
        kept.publicKey = selected.getPublicKey();
        kept.path = selected.getPath();
        view_->setSelectedDerivedAddress(shared::DerivedAddressItem(kept));
      }
      // Done whether or not the address is the selected one, since a scan of the whole list brings
      // answers for the other rows too.
      view_->derivedAddressModel().updateAddressDetails(
          fields.address, fields.hasActivity, fromDetails, fields.errorInScanningActivity);
      return;
    }
    default:
      break;
  }
  // Reached in a state that shows no such address, or when the private key address is no longer
  // the one asked about.
  LOG_ERROR(walletSectionModule,
            "derived addresses received in the state in which the app doesn't expect them");
}

}  // namespace modules::wallet_add_account
