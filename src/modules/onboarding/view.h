#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dispatch/qobject_base.h"
#include "dispatch/qvariant.h"
#include "modules/onboarding/io_interface.h"
#include "modules/onboarding/login_accounts_model.h"

namespace modules::onboarding {

// The onboarding screens as QML sees them ("View", published as "onboardingModule"): the
// stored profiles, the card as its last status event reported it, the sync and conversion
// states, the card-management module while one exists, and the flows and logins QML finishes.
// Slots hand over to the module; the module writes the fields through the setters. UI thread
// only.
class View : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate) : delegate_(delegate) {}

  void setup() override;
  // The accounts model and its variant, then the view.
  void release() override;

  // The module its slots call.
  ModuleInterface& delegate() const { return delegate_; }

  int getSyncState() const { return syncState_; }
  int getQuenletState() const;
  std::string getQuenletKeyUID() const { return quenletEvent_.quenletInfo.keyUID; }
  std::string getQuenletUID() const { return quenletEvent_.quenletInfo.instanceUID; }
  int getQuenletRemainingPinAttempts() const;
  int getQuenletRemainingPukAttempts() const;
  bool getQuenletStatusAvailable() const { return quenletEvent_.quenletStatus.keyInitialized; }
  int getQuenletAvailableSlots() const;
  std::string getQuenletCardMetadataName() const { return quenletEvent_.metadata.name; }
  std::string getQuenletCardMetadataWalletAccountsJson() const;
  const dispatch::QVariant& getLoginAccountsModel() const { return loginAccountsModelVariant_; }
  int getConvertQuenletAccountState() const { return static_cast<int>(convertState_); }
  const dispatch::QVariant& getQuenletModule() const { return quenletModule_; }

  // Always announces the event.
  void setQuenletEvent(const QuenletEvent& event);
  // These two announce a change only.
  void setSyncState(int state);
  void setConvertQuenletAccountState(ProgressState state);
  void setQuenletModule(dispatch::QVariant module);

  void emitAppLoaded() { emitSignal("appLoaded"); }
  void emitAccountLoginError(const std::string& error, bool wrongPassword) {
    emitSignal("accountLoginError", error, wrongPassword);
  }
  void emitSaveBiometricsRequested(const std::string& account, const std::string& credential) {
    emitSignal("saveBiometricsRequested", account, credential);
  }
  void emitDeleteBiometricsRequested(const std::string& account) {
    emitSignal("deleteBiometricsRequested", account);
  }
  void emitQuenletModuleChanged() { emitSignal("quenletModuleChanged"); }

  LoginAccountsModel& loginAccountsModel() const { return *loginAccountsModel_; }
  const QuenletEvent& quenletEvent() const { return quenletEvent_; }

 private:
  ModuleInterface& delegate_;
  QuenletEvent quenletEvent_;
  int syncState_ = 0;
  std::shared_ptr<LoginAccountsModel> loginAccountsModel_;
  dispatch::QVariant loginAccountsModelVariant_;
  ProgressState convertState_ = ProgressState::Idle;
  dispatch::QVariant quenletModule_;
};

}  // namespace modules::onboarding
