#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "modules/shared/screen.h"
#include "modules/shared/services.h"
#include "modules/wallet_add_account/actions.h"
#include "modules/wallet_add_account/controller.h"
#include "modules/wallet_add_account/io_interface.h"
#include "modules/wallet_add_account/view.h"

namespace modules::wallet_add_account {

// Why the user was last asked to authenticate.
enum class AddAccountMode : std::uint8_t { AddingAccount = 0, EditingDerivationPath = 1 };

// The origin that stands for a new watch-only account.
inline constexpr std::string_view kWatchOnlyOption = "LABEL-OPTION-ADD-WATCH-ONLY-ACC";

// The add-account popup, opened for a new account or on an existing one. It lives from its
// owner's opening until the owner's `destroyAddAccountPopup`, which closing it asks for. Logs
// under the wallet section's topic. UI thread only.
class Module : public ModuleInterface {
 public:
  // Builds the view with its wrapper, models and items, and the controller over the bus and
  // the accounts, wallet account and saved address services.
  Module(DelegateInterface& delegate, const shared::Services& services);

  void loadForAddingAccount(bool addingWatchOnlyAccount) override;
  void loadForEditingAccount(const std::string& address) override;
  bool isLoaded() override { return moduleLoaded_; }
  void viewDidLoad() override {}
  void closeAddAccountPopup() override { delegate_.destroyAddAccountPopup(); }
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }
  void release() override;
  std::string getSeedPhrase() override { return controller_.getSeedPhrase(); }

  void onBackActionClicked() override { act(Action::Back); }
  void onPrimaryActionClicked() override { act(Action::Primary); }
  void onSecondaryActionClicked() override { act(Action::Secondary); }
  void onTertiaryActionClicked() override { act(Action::Tertiary); }
  void onQuaternaryActionClicked() override { act(Action::Quaternary); }
  void onCancelActionClicked() override { act(Action::Cancel); }

  void finalizeAction() override;
  void authenticateForEditingDerivationPath() override {
    authenticate(AddAccountMode::EditingDerivationPath);
  }
  void onUserAuthenticated(const std::string& password, const std::string& keyUid) override;
  void changeSelectedOrigin(const std::string& keyUid) override;
  void changeDerivationPath(const std::string& path) override;
  void changeSelectedDerivedAddress(const std::string& address) override;
  void changeWatchOnlyAccountAddress(const std::string& address) override;
  void changePrivateKey(const std::string& privateKey) override;
  void changeSeedPhrase(const std::string& seedPhrase) override;
  bool validSeedPhrase(const std::string& seedPhrase) override;
  void resetDerivationPath() override;
  void onDerivedAddressesFetched(const DerivedAddresses& derived,
                                 const std::string& error) override;
  void onAddressesFromNotImportedMnemonicFetched(const Derivations& derivations,
                                                 const std::string& error) override;
  void updateDerivedAddresses(const DerivedAddresses& derived, const std::string& error,
                              bool fromDetails) override;
  void startScanningForActivity() override;
  bool buildNewPrivateKeyKeypairAndAddItToOrigin() override;
  bool buildNewSeedPhraseKeypairAndAddItToOrigin() override;
  void removingSavedAddressConfirmed(const std::string& address) override;
  void removingSavedAddressRejected() override { addressAwaitingRemoval_.clear(); }
  void savedAddressDeleted(const std::string& address, const std::string& error) override;
  bool isChecksumValidForAddress(const std::string& address) override {
    return controller_.isChecksumValidForAddress(address);
  }
  std::int64_t remainingAccountCapacity() override {
    return controller_.remainingAccountCapacity();
  }
  std::int64_t remainingKeypairCapacity() override {
    return controller_.remainingKeypairCapacity();
  }
  std::int64_t remainingWatchOnlyAccountCapacity() override {
    return controller_.remainingWatchOnlyAccountCapacity();
  }
  // Nothing starts the derivation that answers here.
  void onDerivedAddressesFromMnemonicFetched(const DerivedAddresses&, const std::string&) override {
  }

  // Whether the selected origin needs the user's password first.
  bool isAuthenticationNeeded();

  View& view() const { return view_.view(); }
  Controller& controller() { return controller_; }
  AddAccountMode authenticationReason() const { return authenticationReason_; }
  bool fetchingAddressesIsInProgress() const { return fetchingAddressesIsInProgress_; }

 private:
  void act(Action action) { runAction(action, view_->currentState(), controller_); }
  void announceLoaded();
  void setSelectedOrigin(const std::shared_ptr<shared::KeyPairItem>& item);
  std::string suggestedPathFor(const shared::KeyPairItem& origin);
  void forgetAuthentication();
  // Drops a kept password with the authentication it made: a failed derivation or store may
  // have been given a wrong one, so the next try asks again.
  void forgetPassword();
  bool watchOnlySelected() const;
  // Whether the selected origin stands for an account to store (a key pair or the watch-only
  // option; the other option items store nothing).
  bool storableOrigin() const;
  void authenticate(AddAccountMode reason);
  // False when the address of the set path is known already and nothing was started.
  bool fetchDerivedAddresses();
  // The derivation paths asked for: a branch's (ending in "/") without the origin's own paths,
  // else the set path alone.
  std::vector<std::string> pathsToDerive();
  void deriveFromExtendedPublicKey(const std::vector<std::string>& paths);
  // For an answer to the running derivation whose origin or path is no longer the selected
  // one: derives the selected one instead, and the answer is dropped (true).
  bool deriveAgainIfOutdated();
  void setDerivedAddresses(const DerivedAddresses& derived);
  // What a derivation's end means while adding: the account is stored when an address is
  // selected; otherwise the popup is enabled again.
  void continueAddingAfterDerivation();
  void derivationFailed();
  void doAddAccount();
  bool buildNewKeypairAndAddItToOrigin(std::string_view icon, shared::KeyPairType pairType,
                                       std::string_view derivedFrom);

  DelegateInterface& delegate_;
  shared::OwnedView<View> view_;
  Controller controller_;
  AddAccountMode authenticationReason_ = AddAccountMode::AddingAccount;
  bool fetchingAddressesIsInProgress_ = false;
  // The origin and path of the derivation running.
  std::string derivingKeyUid_;
  std::string derivingPath_;
  bool moduleLoaded_ = false;
  // "authenticationRequested" was emitted and no password has answered it yet.
  bool authenticationAsked_ = false;
  // The address being added that is also a saved address, until its deletion is reported.
  std::string addressAwaitingRemoval_;
};

// The popup as its owner opens it: module, View (its wrapper connected) and controller.
std::unique_ptr<Module> newModule(
    DelegateInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
    std::shared_ptr<services::accounts::Service> accountsService,
    std::shared_ptr<services::wallet_account::Service> walletAccountService,
    std::shared_ptr<services::saved_address::Service> savedAddressService);

}  // namespace modules::wallet_add_account
