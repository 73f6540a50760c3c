/*
 * Sets out the calls the onboarding module can receive: requests from QML, events passed on by the
 * controller's subscriptions, and steps of the application's start. The controller's event table
 * calls part of these methods by itself once it is subscribed, so a module that uses the
 * controller has to override those. The text results of the requests to delete a profile or check
 * a phrase come from the services behind the module.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/signals/node_signals.h"
#include "dispatch/module_interface.h"
#include "dispatch/qvariant.h"
#include "modules/onboarding/states.h"
#include "services/accounts/dto/account.h"
#include "services/devices/local_pairing.h"
#include "services/quenlet_v2/dto/quenlet_dto.h"

namespace modules::onboarding {

using services::quenlet_v2::QuenletEvent;
using services::quenlet_v2::QuenletExportedKeys;

// What the view, the controller and the application controller ask of the onboarding module.
// `release` is the module's delete. An operation a module does not override fails with
// "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual void onAppLoaded(const services::accounts::AccountDto&) { dispatch::noImplementation(); }
  virtual void onMainLoaded() { dispatch::noImplementation(); }
  // Ends the onboarding screen while the module object stays: the module takes back the QML
  // property and releases its view and subscriptions.
  virtual void cleanupAfterMainTransition() { dispatch::noImplementation(); }
  virtual void onMainFailedToLoad() { dispatch::noImplementation(); }
  // The event table binds this method without an adapter, so its parameter has to fit what the
  // NodeLogin signal delivers.
  virtual void onNodeLogin(const backend::signals::NodeSignal&) { dispatch::noImplementation(); }
  virtual void loginQuenlet(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  // The password comes first, then the user name; both are strings, so swapped arguments would
  // still compile.
  virtual int getPasswordStrengthScore(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual bool validMnemonic(const std::string&) { dispatch::noImplementation(); }
  // True when the key uid found for the phrase belongs to a stored profile.
  virtual bool isMnemonicDuplicate(const std::string&) { dispatch::noImplementation(); }
  virtual bool validateLocalPairingConnectionString(const std::string&) {
    dispatch::noImplementation();
  }
  virtual void inputConnectionStringForBootstrapping(const std::string&) {
    dispatch::noImplementation();
  }
  virtual std::string finishOnboardingFlow(int, const std::string&) {
    dispatch::noImplementation();
  }
  virtual void loginRequested(const std::string&, int, const std::string&) {
    dispatch::noImplementation();
  }
  // The controller sends only AppSync updates here. The status is shared and read-only for the
  // receiver, which may keep it.
  virtual void onLocalPairingStatusUpdate(
      const std::shared_ptr<const services::devices::LocalPairingStatus>&) {
    dispatch::noImplementation();
  }
  virtual void onQuenletStateUpdated(const QuenletEvent&) { dispatch::noImplementation(); }
  // This and the success call below form a pair: the controller makes one of them for each
  // finished login event.
  virtual void onQuenletExportLoginKeysFailure(const std::string&) { dispatch::noImplementation(); }
  virtual void onQuenletExportLoginKeysSuccess(const QuenletExportedKeys&) {
    dispatch::noImplementation();
  }
  virtual void onAccountLoginError(const std::string&) { dispatch::noImplementation(); }
  virtual void onMessengerStarted(const std::string&) { dispatch::noImplementation(); }
  virtual std::vector<PostOnboardingTaskPtr> getPostOnboardingTasks() {
    dispatch::noImplementation();
  }
  virtual void onQuenletAccountConverted(bool) { dispatch::noImplementation(); }
  virtual void requestSaveBiometrics(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual void requestDeleteBiometrics(const std::string&) { dispatch::noImplementation(); }
  virtual void requestLocalBackup(const std::string&) { dispatch::noImplementation(); }
  // Creates the nested module once; further calls do nothing until destroyQuenletModule has
  // removed it.
  virtual void prepareQuenletModule() { dispatch::noImplementation(); }
  virtual void destroyQuenletModule() { dispatch::noImplementation(); }
  // Returns the error text; empty means that the profile was deleted.
  virtual std::string requestDeleteMultiaccount(const std::string&) {
    dispatch::noImplementation();
  }
};

}  // namespace modules::onboarding
