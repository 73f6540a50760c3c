#include "modules/authentication/view.h"

#include "dispatch/class_builder.h"

namespace modules::authentication {

const dispatch::ClassInfo& View::staticClassInfo() {
  using dispatch::MetaType;
  using dispatch::PropertyDefinition;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal<std::string, std::string>("quenletAuthSuccess",
                                            {"encryptionPublicKey", "chatPrivateKey"})
          .signal<std::string>("quenletAuthError", {"error"})
          .signal("quenletStateChanged")
          .signal("remainingPinAttemptsChanged")
          .signal("keyPairForProcessingChanged")
          .slot("verifyPassword", &View::verifyPassword, {"password"})
          .slot("isKeypairMigratedToColdWallet", &View::isKeypairMigratedToColdWallet, {"keyUid"})
          .slot("buildKeyPairForProcessing", &View::buildKeyPairForProcessing, {"keyUid"})
          .slot("startQuenletAuthentication", &View::startQuenletAuthentication,
                {"keyUid", "pin", "exportChatKey"})
          .slot("stopQuenletAuthentication", &View::stopQuenletAuthentication)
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

}  // namespace modules::authentication
