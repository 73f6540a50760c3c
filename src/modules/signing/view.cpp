/*
 * Describes the popup's view to QML: its own signals, the shared card signals and readers, and the
 * slots, which pass their arguments on to the module behind the view.
 */
#include "modules/signing/view.h"

#include "dispatch/class_builder.h"

namespace modules::signing {

const dispatch::ClassInfo& View::staticClassInfo() {
  // The lambda runs once, on the first call; later calls return the same object, so the reference
  // stays valid.
  static const dispatch::ClassInfo info = [] {
    dispatch::ClassBuilder<View> builder("View");
    builder.signal<std::string>("quenletSignSuccess", {"signature"})
        .signal<std::string>("quenletSignError", {"error"});
    shared::describeCardSignals(builder);
    using M = ModuleInterface;
    // The names in braces stand in the order of the method's parameters, so a change to one list
    // must be made in the other.
    builder.forward("verifyPassword", &M::verifyPassword, {"password"})
        .forward("signMessage", &M::signMessage, {"address", "password", "txHash"})
        .forward("isKeypairMigratedToColdWallet", &M::isKeypairMigratedToColdWallet, {"keyUid"})
        .forward("getAccountNameByAddress", &M::getAccountNameByAddress, {"address"})
        .forward("buildKeyPairForProcessing", &M::buildKeyPairForProcessing, {"keyUid"})
        .forward("startQuenletSigning", &M::startQuenletSigning,
                 {"keyUid", "pin", "txHash", "path"})
        .forward("stopQuenletSigning", &M::stopQuenletSigning);
    shared::describeCardReaders(builder);
    return builder.build();
  }();
  return info;
}

}  // namespace modules::signing
