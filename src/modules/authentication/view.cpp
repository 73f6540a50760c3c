/*
 * Describes the popup's view class to QML: its signals, the slots and the shared card readers. The
 * slots are forwarded to the delegate's ModuleInterface methods, so the view carries no logic of
 * its own.
 */
#include "modules/authentication/view.h"

#include "dispatch/class_builder.h"

namespace modules::authentication {

const dispatch::ClassInfo& View::staticClassInfo() {
  // Built on the first call and returned by reference from then on.
  static const dispatch::ClassInfo info = [] {
    dispatch::ClassBuilder<View> builder("View");
    // The module emits these signals by name, so the names and the argument order here must match
    // its emitSignal calls.
    builder
        .signal<std::string, std::string>("quenletAuthSuccess",
                                          {"encryptionPublicKey", "chatPrivateKey"})
        .signal<std::string>("quenletAuthError", {"error"});
    shared::describeCardSignals(builder);
    using M = ModuleInterface;
    builder.forward("verifyPassword", &M::verifyPassword, {"password"})
        .forward("isKeypairMigratedToColdWallet", &M::isKeypairMigratedToColdWallet, {"keyUid"})
        .forward("buildKeyPairForProcessing", &M::buildKeyPairForProcessing, {"keyUid"})
        .forward("startQuenletAuthentication", &M::startQuenletAuthentication,
                 {"keyUid", "pin", "exportChatKey"})
        .forward("stopQuenletAuthentication", &M::stopQuenletAuthentication);
    shared::describeCardReaders(builder);
    return builder.build();
  }();
  return info;
}

}  // namespace modules::authentication
