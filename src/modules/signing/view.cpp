#include "modules/signing/view.h"

#include "dispatch/class_builder.h"

namespace modules::signing {

const dispatch::ClassInfo& View::staticClassInfo() {
  static const dispatch::ClassInfo info = [] {
    dispatch::ClassBuilder<View> builder("View");
    builder.signal<std::string>("quenletSignSuccess", {"signature"})
        .signal<std::string>("quenletSignError", {"error"});
    shared::describeCardSignals(builder);
    builder.slot("verifyPassword", &View::verifyPassword, {"password"})
        .slot("signMessage", &View::signMessage, {"address", "password", "txHash"})
        .slot("isKeypairMigratedToColdWallet", &View::isKeypairMigratedToColdWallet, {"keyUid"})
        .slot("getAccountNameByAddress", &View::getAccountNameByAddress, {"address"})
        .slot("buildKeyPairForProcessing", &View::buildKeyPairForProcessing, {"keyUid"})
        .slot("startQuenletSigning", &View::startQuenletSigning,
              {"keyUid", "pin", "txHash", "path"})
        .slot("stopQuenletSigning", &View::stopQuenletSigning);
    shared::describeCardReaders(builder);
    return builder.build();
  }();
  return info;
}

}  // namespace modules::signing
