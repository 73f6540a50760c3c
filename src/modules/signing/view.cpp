#include "modules/signing/view.h"

#include "dispatch/class_builder.h"

namespace modules::signing {

const dispatch::ClassInfo& View::staticClassInfo() {
  using dispatch::MetaType;
  using dispatch::PropertyDefinition;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal<std::string>("quenletSignSuccess", {"signature"})
          .signal<std::string>("quenletSignError", {"error"})
          .signal("quenletStateChanged")
          .signal("remainingPinAttemptsChanged")
          .signal("keyPairForProcessingChanged")
          .slot("verifyPassword", &View::verifyPassword, {"password"})
          .slot("signMessage", &View::signMessage, {"address", "password", "txHash"})
          .slot("isKeypairMigratedToColdWallet", &View::isKeypairMigratedToColdWallet, {"keyUid"})
          .slot("getAccountNameByAddress", &View::getAccountNameByAddress, {"address"})
          .slot("buildKeyPairForProcessing", &View::buildKeyPairForProcessing, {"keyUid"})
          .slot("startQuenletSigning", &View::startQuenletSigning,
                {"keyUid", "pin", "txHash", "path"})
          .slot("stopQuenletSigning", &View::stopQuenletSigning)
          .slot("getQuenletState", &View::getQuenletState)
          .slot("getRemainingPinAttempts", &View::getRemainingPinAttempts)
          .slot("getKeyPairForProcessingVariant", &View::getKeyPairForProcessingVariant)
          .property(PropertyDefinition{"quenletState", MetaType::QString, "getQuenletState", "",
                                       "quenletStateChanged"})
          .property(PropertyDefinition{"remainingPinAttempts", MetaType::Int,
                                       "getRemainingPinAttempts", "",
                                       "remainingPinAttemptsChanged"})
          .property(PropertyDefinition{"keyPairForProcessing", MetaType::QVariant,
                                       "getKeyPairForProcessingVariant", "",
                                       "keyPairForProcessingChanged"})
          .build();
  return info;
}

}  // namespace modules::signing
