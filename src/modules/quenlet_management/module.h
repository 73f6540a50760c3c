#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/event_emitter.h"
#include "global/debouncer.h"
#include "modules/quenlet_management/controller.h"
#include "modules/quenlet_management/flow_state.h"
#include "modules/quenlet_management/io_interface.h"
#include "modules/quenlet_management/view.h"
#include "modules/shared/screen.h"
#include "modules/shared/services.h"

namespace modules::quenlet_management {

// The shared card-management module: every smart-card flow (metadata, factory reset, key pairs
// onto and off a card, PIN, PUK, name, unblocking, login). Written once for two owners, the main
// module and the onboarding module; the owner is kept but never called. At most one flow runs
// per instance: a start operation writes the flow fields, and only the handler of the running
// flow's event acts on it. Every flow ends in exactly one view signal; the password and the
// phrase it was handed are forgotten then. PINs, PUKs and phrases never reach a log. UI thread
// only.
class Module : public ModuleInterface {
 public:
  Module(dispatch::ModuleBase& delegate, const shared::Services& services);
  ~Module() override { release(); }

  // The view's part, the view's variant, then the handlers.
  void release() override;
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }

  void startGetMetadata(const std::string& pin) override;
  void stopQuenletAction() override;
  void onQuenletStateUpdated(const QuenletEvent& event) override;
  void onQuenletGetMetadataFinished(const QuenletMetadata& metadata,
                                    const std::string& error) override;
  void startFactoryReset(const std::string& quenletUid) override;
  void onQuenletFactoryResetFinished(const std::string& error) override;
  std::string getKeyUidForSeedPhrase(const std::string& seedPhrase) override;
  bool isKnownKeyUid(const std::string& keyUid) override;
  bool isKeypairMigratedToColdWallet(const std::string& keyUid) override;
  std::string getKeyPairNameForKeyUid(const std::string& keyUid) override;
  std::string getKeyPairAccountPathsJsonForKeyUid(const std::string& keyUid) override;
  void startImportingKeyPair(const std::string& pin, const std::string& seedPhrase,
                             const std::string& metadataName,
                             const std::string& metadataAccounts) override;
  void startMigratingNonProfileKeypairToQuenlet(const std::string& password, const std::string& pin,
                                                const std::string& seedPhrase) override;
  void startAddingKeyPairToMirvokFromQuenlet(const std::string& pin, const std::string& keyUid,
                                             const std::string& metadataName,
                                             const std::string& metadataAccounts) override;
  void onQuenletExportExtendedPublicKeyFinished(const std::string& error,
                                                const QuenletExtendedKey& extendedKey,
                                                const std::string& masterKeyAddress) override;
  void onQuenletLoadSeedPhraseFinished(const QuenletExportedKeys& exportedKeys,
                                       const std::string& error) override;
  std::string generateMnemonic() override;
  void populateKeyPairModel() override;
  bool isMnemonicBackedUp() override;
  std::string getMnemonic() override;
  void startMigratingProfileKeypairToQuenlet(const std::string& password, const std::string& pin,
                                             const std::string& seedPhrase) override;
  void onConvertingProfileKeypairFinished(bool success) override;
  void startStopUsingQuenletForKeyPair(const std::string& keyUid, const std::string& seedPhrase,
                                       const std::string& newPassword) override;
  void onStopUsingQuenletForKeyPairFinished(const QuenletArgs& args) override;
  void onNonProfileKeypairMigratedToColdWalletFinished(const QuenletArgs& args) override;
  void startStopUsingQuenletForProfileKeyPair(const std::string& seedPhrase,
                                              const std::string& newPassword) override;
  void startChangeQuenletPIN(const std::string& currentPin, const std::string& newPin) override;
  void onChangeQuenletPINFinished(const std::string& error) override;
  void startChangeQuenletPUK(const std::string& currentPin, const std::string& newPuk) override;
  void onChangeQuenletPUKFinished(const std::string& error) override;
  void startRenameQuenlet(const std::string& currentPin, const std::string& newName,
                          const std::string& metadataAccountsJson) override;
  void onRenameQuenletFinished(const std::string& error) override;
  void startUnblockQuenletUsingPuk(const std::string& newPin, const std::string& puk) override;
  void onUnblockQuenletFinished(const std::string& error) override;
  void startUnblockQuenletUsingRecoveryPhrase(const std::string& newPin,
                                              const std::string& seedPhrase,
                                              const std::string& metadataName,
                                              const std::string& metadataAccountsJson) override;
  void onQuenletRecoverFinished(const std::string& error) override;
  void startAsyncLogin(const std::string& keyUid, const std::string& pin,
                       bool generateXPub) override;
  void onQuenletAsyncLoginFinished(const QuenletExportedKeys& exportedKeys,
                                   const std::string& error) override;
  std::shared_ptr<shared::KeyPairItem> getKeyPairItemForKeyUid(const std::string& keyUid) override;
  std::int64_t remainingKeypairCapacity() override;
  std::int64_t remainingAccountCapacity() override;

  // The failure of the running flow: logged, then the flow's error signal.
  void emitFlowError(const std::string& error);
  // How long a login answered before any card status waits for the card's uid (tests shorten
  // it).
  void setQuenletUidWait(std::int64_t milliseconds) { quenletUidWaitMs_ = milliseconds; }
  bool awaitsQuenletUid() const { return awaitedLoginKeys_.has_value(); }
  // Fills the account data from an accounts JSON and the key at m/44'/60'/0'; false when the
  // flow must fail.
  bool prepareAccountsData(const std::string& xpub, const std::string& accountsJson);

  View& view() const { return view_.view(); }
  Controller& controller() { return controller_; }
  dispatch::ModuleBase& delegate() const { return delegate_; }
  std::optional<FlowType> flowType() const { return tmpFlowType_; }
  const std::vector<AccountData>& accountsData() const { return tmpAccountsData_; }
  // Whether the running flow still holds a password or a phrase.
  bool holdsSecrets() const { return !tmpPassword_.empty() || !tmpSeedPhrase_.empty(); }

 private:
  // A flow's final success signal (the secrets it was handed are forgotten first).
  void finishFlow(std::string_view signal);
  void forgetSecrets();
  void loadKeyPairToQuenlet(const std::string& pin, const std::string& seedPhrase,
                            const std::string& keypairName, const std::string& accountsJson);
  void convertProfileKeypairToQuenlet();
  // The phrase's encryption public key (the card profile's database password), the keychain
  // question answered "notNow"; empty, with the flow's error, when it cannot be derived.
  std::string prepareProfileConversion(const std::string& seedPhrase);
  std::string addNewQuenletStoredKeypair();
  // The stored key pair when it is there and not removed.
  std::shared_ptr<services::accounts::KeypairDto> storedKeypair(std::string_view keyUid);
  bool running(FlowType flow) const { return tmpFlowType_ == flow; }
  // The maintenance handlers: acts only while `flow` runs.
  void finishMaintenance(FlowType flow, std::string_view prefix, std::string_view success,
                         const std::string& error);
  // The password the wallet account service expects: the user's own on a card profile.
  std::string walletPassword(const std::string& password) const;
  // The login's data text with the card's uid as the last status gave it; raises when it
  // cannot be built.
  void emitLoginData(const QuenletExportedKeys& keys);
  // Keeps the login's keys until a card status names the card (or the wait is over).
  void awaitQuenletUid(QuenletExportedKeys keys);
  void finishAwaitedLogin();
  // The login's data could not be built: logged, then the login's error signal.
  void loginDataFailed(const std::string& text);

  dispatch::ModuleBase& delegate_;
  shared::OwnedView<View> view_;
  Controller controller_;
  // None until the first flow starts, so a fresh instance takes no event as its own.
  std::optional<FlowType> tmpFlowType_;
  std::string tmpPassword_;
  std::string tmpKeyUid_;
  std::string tmpQuenletUid_;
  std::string tmpKeypairName_;
  std::string tmpXpub_;
  std::string masterAddress_;
  std::vector<AccountData> tmpAccountsData_;
  std::string tmpSeedPhrase_;
  std::string tmpMetadataAccountsJson_;
  // A login answered before the card's uid was known: its keys, and the wait's timer.
  std::optional<QuenletExportedKeys> awaitedLoginKeys_;
  std::shared_ptr<global::Debouncer> quenletUidWait_;
  std::int64_t quenletUidWaitMs_ = 2000;
  bool released_ = false;
};

// Made by either owner from its bundle: the main module's has every service, the onboarding
// module's no wallet account and no privacy service.
std::unique_ptr<Module> newQuenletManagementModule(dispatch::ModuleBase& owner,
                                                   const shared::Services& services);

}  // namespace modules::quenlet_management
