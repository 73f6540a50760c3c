#include "modules/onboarding/view.h"

#include <utility>

#include "dispatch/class_builder.h"
#include "modules/quenlet_management/flow_state.h"

namespace modules::onboarding {

namespace {

using dispatch::MetaType;
using dispatch::PropertyDefinition;

int asInt(std::int64_t value) {
  return static_cast<int>(value);
}

}  // namespace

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
          .slot("getSyncState", &View::getSyncState)
          .slot("getQuenletState", &View::getQuenletState)
          .slot("getQuenletKeyUID", &View::getQuenletKeyUID)
          .slot("getQuenletUID", &View::getQuenletUID)
          .slot("getQuenletRemainingPinAttempts", &View::getQuenletRemainingPinAttempts)
          .slot("getQuenletRemainingPukAttempts", &View::getQuenletRemainingPukAttempts)
          .slot("getQuenletStatusAvailable", &View::getQuenletStatusAvailable)
          .slot("getQuenletAvailableSlots", &View::getQuenletAvailableSlots)
          .slot("getQuenletCardMetadataName", &View::getQuenletCardMetadataName)
          .slot("getQuenletCardMetadataWalletAccountsJson",
                &View::getQuenletCardMetadataWalletAccountsJson)
          .slot("getLoginAccountsModel", &View::getLoginAccountsModel)
          .slot("getConvertQuenletAccountState", &View::getConvertQuenletAccountState)
          .slot("getQuenletModule", &View::getQuenletModule)
          .slot("getPasswordStrengthScore", &View::getPasswordStrengthScore,
                {"password", "userName"})
          .slot("validMnemonic", &View::validMnemonic, {"mnemonic"})
          .slot("isMnemonicDuplicate", &View::isMnemonicDuplicate, {"mnemonic"})
          .slot("validateLocalPairingConnectionString", &View::validateLocalPairingConnectionString,
                {"connectionString"})
          .slot("inputConnectionStringForBootstrapping",
                &View::inputConnectionStringForBootstrapping, {"connectionString"})
          .slot("finishOnboardingFlow", &View::finishOnboardingFlow, {"flowInt", "dataJson"})
          .slot("loginRequested", &View::loginRequested, {"keyUid", "loginFlow", "dataJson"})
          .slot("prepareQuenletModule", &View::prepareQuenletModule)
          .slot("destroyQuenletModule", &View::destroyQuenletModule)
          .slot("requestDeleteMultiaccount", &View::requestDeleteMultiaccount, {"keyUid"})
          .slot("cleanupAfterMainTransition", &View::cleanupAfterMainTransition)
          .property(PropertyDefinition{"syncState", MetaType::Int, "getSyncState", "",
                                       "syncStateChanged"})
          .property(PropertyDefinition{"quenletState", MetaType::Int, "getQuenletState", "",
                                       "quenletEventChanged"})
          .property(PropertyDefinition{"quenletKeyUID", MetaType::QString, "getQuenletKeyUID", "",
                                       "quenletEventChanged"})
          .property(PropertyDefinition{"quenletUID", MetaType::QString, "getQuenletUID", "",
                                       "quenletEventChanged"})
          .property(PropertyDefinition{"quenletRemainingPinAttempts", MetaType::Int,
                                       "getQuenletRemainingPinAttempts", "", "quenletEventChanged"})
          .property(PropertyDefinition{"quenletRemainingPukAttempts", MetaType::Int,
                                       "getQuenletRemainingPukAttempts", "", "quenletEventChanged"})
          .property(PropertyDefinition{"quenletStatusAvailable", MetaType::Bool,
                                       "getQuenletStatusAvailable", "", "quenletEventChanged"})
          .property(PropertyDefinition{"quenletAvailableSlots", MetaType::Int,
                                       "getQuenletAvailableSlots", "", "quenletEventChanged"})
          .property(PropertyDefinition{"quenletCardMetadataName", MetaType::QString,
                                       "getQuenletCardMetadataName", "", "quenletEventChanged"})
          .property(PropertyDefinition{"quenletCardMetadataWalletAccountsJson", MetaType::QString,
                                       "getQuenletCardMetadataWalletAccountsJson", "",
                                       "quenletEventChanged"})
          .property(PropertyDefinition{"loginAccountsModel", MetaType::QVariant,
                                       "getLoginAccountsModel", "", ""})
          .property(PropertyDefinition{"convertQuenletAccountState", MetaType::Int,
                                       "getConvertQuenletAccountState", "",
                                       "convertQuenletAccountStateChanged"})
          .property(PropertyDefinition{"quenletModule", MetaType::QVariant, "getQuenletModule", "",
                                       "quenletModuleChanged"})
          .build();
  return info;
}

void View::setup() {
  QObjectBase::setup();
  loginAccountsModel_ = dispatch::make<LoginAccountsModel>();
  loginAccountsModelVariant_ = dispatch::QVariant(*loginAccountsModel_);
}

void View::release() {
  if (loginAccountsModel_) loginAccountsModel_->release();
  loginAccountsModelVariant_ = dispatch::QVariant();
  quenletModule_ = dispatch::QVariant();
  QObjectBase::release();
}

int View::getQuenletState() const {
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
  return quenlet_management::walletAccountsJson(quenletEvent_.metadata);
}

void View::setQuenletEvent(const QuenletEvent& event) {
  quenletEvent_ = event;
  emitSignal("quenletEventChanged");
}

void View::setSyncState(int state) {
  if (state == syncState_) return;
  syncState_ = state;
  emitSignal("syncStateChanged");
}

void View::setConvertQuenletAccountState(ProgressState state) {
  if (state == convertState_) return;
  convertState_ = state;
  emitSignal("convertQuenletAccountStateChanged");
}

void View::setQuenletModule(dispatch::QVariant module) {
  quenletModule_ = std::move(module);
}

}  // namespace modules::onboarding
