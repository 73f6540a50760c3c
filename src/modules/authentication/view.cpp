#include "modules/authentication/view.h"

#include "dispatch/class_builder.h"

namespace modules::authentication {

const dispatch::ClassInfo& View::staticClassInfo() {
  static const dispatch::ClassInfo info = [] {
    dispatch::ClassBuilder<View> builder("View");
    builder
        .signal<std::string, std::string>("quenletAuthSuccess",
                                          {"encryptionPublicKey", "chatPrivateKey"})
        .signal<std::string>("quenletAuthError", {"error"});
    shared::describeCardSignals(builder);
    builder.slot("verifyPassword", &View::verifyPassword, {"password"})
        .slot("isKeypairMigratedToColdWallet", &View::isKeypairMigratedToColdWallet, {"keyUid"})
        .slot("buildKeyPairForProcessing", &View::buildKeyPairForProcessing, {"keyUid"})
        .slot("startQuenletAuthentication", &View::startQuenletAuthentication,
              {"keyUid", "pin", "exportChatKey"})
        .slot("stopQuenletAuthentication", &View::stopQuenletAuthentication);
    shared::describeCardReaders(builder);
    return builder.build();
  }();
  return info;
}

}  // namespace modules::authentication
