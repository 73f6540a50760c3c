/*
 * Sets the contract between the card-management module and the code around it. Card requests such
 * as `startGetMetadata` return nothing; their outcome comes later through an "on" operation, which
 * the controller calls from an event. Questions about key pairs and phrases answer at once. Many
 * parameters are unnamed texts, so their order is part of the contract and the compiler won't
 * notice a swap.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dispatch/module_interface.h"
#include "modules/shared/keypair_model.h"
#include "services/quenlet_v2/dto/quenlet_dto.h"
#include "services/wallet_account/event_args.h"

namespace modules::quenlet_management {

using services::quenlet_v2::QuenletEvent;
using services::quenlet_v2::QuenletExportedKeys;
using services::quenlet_v2::QuenletExtendedKey;
using services::quenlet_v2::QuenletMetadata;
using services::wallet_account::QuenletArgs;

// What the view, the controller and the owners ask of the card-management module. `release`
// deletes the instance's view and handlers; `getModuleAsVariant` answers the view's variant. An
// operation a module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // Takes the card's PIN. The answer arrives in `onQuenletGetMetadataFinished`.
  virtual void startGetMetadata(const std::string&) { dispatch::noImplementation(); }
  virtual void stopQuenletAction() { dispatch::noImplementation(); }
  // The event describes the card as a whole, so an override can refresh everything it shows from
  // one call.
  virtual void onQuenletStateUpdated(const QuenletEvent&) { dispatch::noImplementation(); }
  // The text is the error and is empty on success; the metadata is to be used only then.
  virtual void onQuenletGetMetadataFinished(const QuenletMetadata&, const std::string&) {
    dispatch::noImplementation();
  }
  // Takes the card's uid, not a PIN.
  virtual void startFactoryReset(const std::string&) { dispatch::noImplementation(); }
  virtual void onQuenletFactoryResetFinished(const std::string&) { dispatch::noImplementation(); }
  // The defaults with a result have no return statement; they rely on `noImplementation` not
  // coming back.
  virtual std::string getKeyUidForSeedPhrase(const std::string&) { dispatch::noImplementation(); }
  // False also for a removed key pair and for an instance without a wallet account service, so it
  // does not prove that the key was never stored.
  virtual bool isKnownKeyUid(const std::string&) { dispatch::noImplementation(); }
  // An unknown key pair answers false, just like a known one that was not migrated.
  virtual bool isKeypairMigratedToColdWallet(const std::string&) { dispatch::noImplementation(); }
  virtual std::string getKeyPairNameForKeyUid(const std::string&) { dispatch::noImplementation(); }
  // Answers compact JSON such as [{"path":"m/1"}], a shape `parseMetadataAccountPaths` can read,
  // and [] for an unknown key pair.
  virtual std::string getKeyPairAccountPathsJsonForKeyUid(const std::string&) {
    dispatch::noImplementation();
  }
  virtual void startImportingKeyPair(const std::string&, const std::string&, const std::string&,
                                     const std::string&) {
    dispatch::noImplementation();
  }
  virtual void startMigratingNonProfileKeypairToQuenlet(const std::string&, const std::string&,
                                                        const std::string&) {
    dispatch::noImplementation();
  }
  virtual void startAddingKeyPairToMirvokFromQuenlet(const std::string&, const std::string&,
                                                     const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  // The error comes first and the master key address last, the reverse of the other card outcomes.
  virtual void onQuenletExportExtendedPublicKeyFinished(const std::string&,
                                                        const QuenletExtendedKey&,
                                                        const std::string&) {
    dispatch::noImplementation();
  }
  virtual void onQuenletLoadSeedPhraseFinished(const QuenletExportedKeys&, const std::string&) {
    dispatch::noImplementation();
  }
  // Answers a new random phrase, whereas `getMnemonic` answers the one the privacy service holds.
  virtual std::string generateMnemonic() { dispatch::noImplementation(); }
  virtual void populateKeyPairModel() { dispatch::noImplementation(); }
  // Not the same as `getMnemonic` being empty: without a privacy service that one is empty and
  // this one is false.
  virtual bool isMnemonicBackedUp() { dispatch::noImplementation(); }
  virtual std::string getMnemonic() { dispatch::noImplementation(); }
  virtual void startMigratingProfileKeypairToQuenlet(const std::string&, const std::string&,
                                                     const std::string&) {
    dispatch::noImplementation();
  }
  // Success or failure only; there is no error text to pass on.
  virtual void onConvertingProfileKeypairFinished(bool) { dispatch::noImplementation(); }
  virtual void startStopUsingQuenletForKeyPair(const std::string&, const std::string&,
                                               const std::string&) {
    dispatch::noImplementation();
  }
  // Called when the wallet account service reports "allQuenletsDeleted".
  virtual void onStopUsingQuenletForKeyPairFinished(const QuenletArgs&) {
    dispatch::noImplementation();
  }
  // Called on "newQuenletSet". It has the signature of the handler above, so swapping the two in
  // the controller's table would still compile.
  virtual void onNonProfileKeypairMigratedToColdWalletFinished(const QuenletArgs&) {
    dispatch::noImplementation();
  }
  virtual void startStopUsingQuenletForProfileKeyPair(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual void startChangeQuenletPIN(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  // The text is the error alone, as in the other handlers here that take a single text.
  virtual void onChangeQuenletPINFinished(const std::string&) { dispatch::noImplementation(); }
  virtual void startChangeQuenletPUK(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual void onChangeQuenletPUKFinished(const std::string&) { dispatch::noImplementation(); }
  virtual void startRenameQuenlet(const std::string&, const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual void onRenameQuenletFinished(const std::string&) { dispatch::noImplementation(); }
  virtual void startUnblockQuenletUsingPuk(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual void onUnblockQuenletFinished(const std::string&) { dispatch::noImplementation(); }
  virtual void startUnblockQuenletUsingRecoveryPhrase(const std::string&, const std::string&,
                                                      const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  // Has its own event, apart from `onUnblockQuenletFinished`, although both unblocking flows share
  // the error signal "quenletUnblockError".
  virtual void onQuenletRecoverFinished(const std::string&) { dispatch::noImplementation(); }
  virtual void startAsyncLogin(const std::string&, const std::string&, bool) {
    dispatch::noImplementation();
  }
  // Shares its signature with `onQuenletLoadSeedPhraseFinished`; the controller's table keeps them
  // apart.
  virtual void onQuenletAsyncLoginFinished(const QuenletExportedKeys&, const std::string&) {
    dispatch::noImplementation();
  }
  // None when the key pair is unknown, removed, or the instance has no wallet account service.
  virtual std::shared_ptr<shared::KeyPairItem> getKeyPairItemForKeyUid(const std::string&) {
    dispatch::noImplementation();
  }
  // Answers 0 without a wallet account service, which looks the same as having no room left. The
  // account capacity below does likewise.
  virtual std::int64_t remainingKeypairCapacity() { dispatch::noImplementation(); }
  virtual std::int64_t remainingAccountCapacity() { dispatch::noImplementation(); }
};

}  // namespace modules::quenlet_management
