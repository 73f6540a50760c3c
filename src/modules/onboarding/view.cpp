/*
 * Exposes the onboarding module to QML: the calls QML makes are forwarded to `ModuleInterface`,
 * and state comes back as properties with change signals. The module pushes state in through the
 * setters, which store it for the getters to read. Card properties are all read from one stored
 * event, so they change together and share one signal. `setup` creates the model of login accounts
 * and must run before QML reads it; `release` drops the model and the variants before the base
 * object goes.
 */
#include "modules/onboarding/view.h"

#include <utility>

#include "dispatch/class_builder.h"
#include "modules/quenlet_management/flow_state.h"

namespace modules::onboarding {

namespace {

using M = ModuleInterface;

// Narrows the card's 64-bit counters to the `int` the properties are declared with. The values are
// small counts of attempts and slots; one beyond the range of `int` would not survive the cast.
int asInt(std::int64_t value) {
  return static_cast<int>(value);
}

}  // namespace

// The description is built on the first call and shared by all views afterwards. Signals,
// properties and methods are found by the strings given here, so renaming one breaks the QML that
// uses it even though the C++ still compiles. A property's last argument names the signal that
// makes QML read it again.
const dispatch::ClassInfo& View::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal("appLoaded")
          .signal<std::string, bool>("accountLoginError", {"error", "wrongPassword"})
          .signal<std::string, std::string>("saveBiometricsRequested", {"account", "credential"})
          .signal<std::string>("deleteBiometricsRequested", {"account"})
          .signal("syncStateChanged")
          .signal("quenletEventChanged")
          .signal("convertQuenletAccountStateChanged")
          .signal("quenletModuleChanged")
          .property("syncState", &View::getSyncState, "syncStateChanged")
          .property("quenletState", &View::getQuenletState, "quenletEventChanged")
          .property("quenletKeyUID", &View::getQuenletKeyUID, "quenletEventChanged")
          .property("quenletUID", &View::getQuenletUID, "quenletEventChanged")
          .property("quenletRemainingPinAttempts", &View::getQuenletRemainingPinAttempts,
                    "quenletEventChanged")
          .property("quenletRemainingPukAttempts", &View::getQuenletRemainingPukAttempts,
                    "quenletEventChanged")
          .property("quenletStatusAvailable", &View::getQuenletStatusAvailable,
                    "quenletEventChanged")
          .property("quenletAvailableSlots", &View::getQuenletAvailableSlots, "quenletEventChanged")
          .property("quenletCardMetadataName", &View::getQuenletCardMetadataName,
                    "quenletEventChanged")
          .property("quenletCardMetadataWalletAccountsJson",
                    &View::getQuenletCardMetadataWalletAccountsJson, "quenletEventChanged")
          .property("loginAccountsModel", &View::getLoginAccountsModel, "")
          .property("convertQuenletAccountState", &View::getConvertQuenletAccountState,
                    "convertQuenletAccountStateChanged")
          .property("quenletModule", &View::getQuenletModule, "quenletModuleChanged")
          .forward("getPasswordStrengthScore", &M::getPasswordStrengthScore,
                   {"password", "userName"})
          .forward("validMnemonic", &M::validMnemonic, {"mnemonic"})
          .forward("isMnemonicDuplicate", &M::isMnemonicDuplicate, {"mnemonic"})
          .forward("validateLocalPairingConnectionString", &M::validateLocalPairingConnectionString,
                   {"connectionString"})
          .forward("inputConnectionStringForBootstrapping",
                   &M::inputConnectionStringForBootstrapping, {"connectionString"})
          .forward("finishOnboardingFlow", &M::finishOnboardingFlow, {"flowInt", "dataJson"})
          .forward("loginRequested", &M::loginRequested, {"keyUid", "loginFlow", "dataJson"})
          .forward("prepareQuenletModule", &M::prepareQuenletModule)
          .forward("destroyQuenletModule", &M::destroyQuenletModule)
          .forward("requestDeleteMultiaccount", &M::requestDeleteMultiaccount, {"keyUid"})
          .forward("cleanupAfterMainTransition", &M::cleanupAfterMainTransition)
          .build();
  return info;
}

void View::setup() {
  QObjectBase::setup();
  // The model has to exist before the next line, which dereferences it to wrap it in the variant
  // QML receives.
  loginAccountsModel_ = dispatch::make<LoginAccountsModel>();
  loginAccountsModelVariant_ = dispatch::QVariant(*loginAccountsModel_);
}

void View::release() {
  // The check lets a view be released even when `setup` never created the model. The variants are
  // then replaced by empty ones, so the view no longer hands out the model or the card module, and
  // the base is released last.
  if (loginAccountsModel_) loginAccountsModel_->release();
  loginAccountsModelVariant_ = dispatch::QVariant();
  quenletModule_ = dispatch::QVariant();
  QObjectBase::release();
}

int View::getQuenletState() const {
  // QML gets the ordinal of the card state, so reordering that enum would change what the screens
  // see.
  return static_cast<int>(quenletEvent_.stateString);
}

int View::getQuenletRemainingPinAttempts() const {
  return asInt(quenletEvent_.quenletStatus.remainingAttemptsPIN);
}

int View::getQuenletRemainingPukAttempts() const {
  return asInt(quenletEvent_.quenletStatus.remainingAttemptsPUK);
}

int View::getQuenletAvailableSlots() const {
  return asInt(quenletEvent_.quenletInfo.availableSlots);
}

std::string View::getQuenletCardMetadataWalletAccountsJson() const {
  // Built from the stored metadata on every read instead of being cached, so it cannot fall behind
  // the event.
  return quenlet_management::walletAccountsJson(quenletEvent_.metadata);
}

void View::setQuenletEvent(const QuenletEvent& event) {
  // Stored before the signal, so a binding that reads back during the emit sees the new event.
  // Nothing is compared: an identical event signals again.
  quenletEvent_ = event;
  emitSignal("quenletEventChanged");
}

void View::setSyncState(int state) {
  // An unchanged state emits nothing, so repeated pairing updates with the same value do not make
  // QML evaluate its bindings again.
  if (state == syncState_) return;
  syncState_ = state;
  emitSignal("syncStateChanged");
}

void View::setConvertQuenletAccountState(ProgressState state) {
  // Going from `InProgress` to `Success` or `Failed` signals once. A second conversion ending in
  // the same state is noticed only because `InProgress` is set in between.
  if (state == convertState_) return;
  convertState_ = state;
  emitSignal("convertQuenletAccountStateChanged");
}

void View::setQuenletModule(dispatch::QVariant module) {
  quenletModule_ = std::move(module);
}

}  // namespace modules::onboarding
