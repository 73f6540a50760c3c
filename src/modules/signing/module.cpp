/*
 * Signs hashes for the signing popup in two ways. A password signature is returned directly by
 * `signMessage`, with an empty string on failure. A card signature is started by
 * `startQuenletSigning` and its outcome arrives later through the controller's events, which this
 * module turns into view signals. Both ways assemble the final text with `buildSignature`.
 */
#include "modules/signing/module.h"

#include <cstdio>

#include "core/logging/log.h"
#include "core/wipe.h"
#include "global/text_helpers.h"
#include "modules/signing/signature.h"
#include "services/quenlet_v2/service.h"
#include "services/transaction/service.h"
#include "services/wallet_account/service.h"

namespace modules::signing {

namespace topics = core::logging::topics;

Module::Module(dispatch::ModuleBase& delegate, const shared::Services& services)
    : delegate_(delegate),
      view_(static_cast<ModuleInterface&>(*this)),
      controller_(*this, services) {
  // Subscribes only once the view and controller are constructed, because an event handler reaches
  // into the view.
  controller_.init();
}

void Module::release() {
  // The controller goes first, since its events lead to calls on the view.
  controller_.release();
  view_.release();
}

bool Module::verifyPassword(const std::string& password) {
  return shared::verifyProfilePassword(controller_.accountsService(), password);
}

std::string Module::signMessage(const std::string& address, const std::string& password,
                                const std::string& txHash) {
  auto* transactions = controller_.transactionService();
  if (transactions == nullptr) {
    LOG_ERROR(topics::appController, "signMessage failed", "error",
              "the transaction service is not available");
    return {};
  }
  // Only the hash of the password leaves this module.
  std::string hashedPassword = global::hashPassword(password);
  const auto result = transactions->signMessage(address, hashedPassword, txHash);
  // Wiped before the result is examined, so the failure path does not leave the hash behind
  // either.
  core::wipeText(hashedPassword);
  if (!result.error.empty()) {
    LOG_ERROR(topics::appController, "signMessage failed", "error", result.error);
    return {};
  }
  const auto parts = global::splitSignature(result.signature);
  return buildSignature(parts.r, parts.s, parts.v);
}

bool Module::isKeypairMigratedToColdWallet(const std::string& keyUid) {
  return shared::isKeypairOnCard(controller_.walletAccountService(), keyUid);
}

std::string Module::getAccountNameByAddress(const std::string& address) {
  auto* wallet = controller_.walletAccountService();
  // An empty name stands for both a missing service and an unknown address.
  if (wallet == nullptr) return {};
  // The signer's address, possibly as a dApp wrote it.
  const auto account = wallet->getSignerAccountByAddress(address);
  return account ? account->name : std::string();
}

void Module::buildKeyPairForProcessing(const std::string& keyUid) {
  shared::showStoredKeyPair(view_.view(), controller_.walletAccountService(), keyUid);
}

void Module::startQuenletSigning(const std::string& keyUid, const std::string& pin,
                                 const std::string& txHash, const std::string& path) {
  controller_.quenletService()->signWithQuenlet(keyUid, pin, txHash, path);
}

void Module::stopQuenletSigning() {
  controller_.quenletService()->stop();
}

void Module::onQuenletStateUpdated(const services::quenlet_v2::QuenletEvent& event) {
  view_->updateCardState(event);
}

void Module::onQuenletSignFinished(const services::quenlet_v2::QuenletSignature& signature,
                                   const std::string& error) {
  if (!error.empty()) {
    LOG_ERROR(topics::appController, "quenlet sign error", "error", error);
    view_->emitSignal("quenletSignError", error);
    // Returning here ensures that each finished signing emits exactly one signal, either error or
    // success.
    return;
  }
  // Room for two hex digits and the terminating null. The mask keeps the low byte so the output
  // never exceeds two digits: 27 becomes "1B" and 1 becomes "01".
  char v[3];
  std::snprintf(v, sizeof v, "%02X", static_cast<unsigned>(signature.v) & 0xffu);
  const std::string assembled = buildSignature(signature.r, signature.s, v);
  // A card answer of the wrong shape is an error, not an empty success.
  if (assembled.empty()) {
    view_->emitSignal("quenletSignError",
                      std::string("unexpected signature length from signMessage"));
    return;
  }
  view_->emitSignal("quenletSignSuccess", assembled);
}

std::unique_ptr<Module> newSigningModule(dispatch::ModuleBase& owner,
                                         const shared::Services& services) {
  return std::make_unique<Module>(owner, services);
}

}  // namespace modules::signing
