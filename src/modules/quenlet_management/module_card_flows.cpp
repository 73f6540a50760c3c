// The card's own upkeep (PIN, PUK, name, unblocking) and the login with the card.
#include <algorithm>
#include <exception>

#include "backend/guarded.h"
#include "core/json/json_node.h"
#include "core/json/writer.h"
#include "core/logging/log.h"
#include "modules/quenlet_management/module.h"
#include "services/quenlet_v2/service.h"

namespace modules::quenlet_management {

namespace {

namespace topics = core::logging::topics;
using core::json::JsonNode;
using services::quenlet_v2::QuenletKeyPair;

constexpr std::string_view kLoginFlow = "onboarding-login-with-quenlet";

JsonNode keyPairJson(const QuenletKeyPair& key) {
  JsonNode node = JsonNode::object();
  node["address"] = key.address;
  node["publicKey"] = key.publicKey;
  node["privateKey"] = key.privateKey;
  return node;
}

// Empty fields are written as empty strings, not left out. After a login with an extended key,
// "walletKey" therefore still has a "privateKey" entry, with the value "".
JsonNode exportedKeysJson(const QuenletExportedKeys& keys) {
  JsonNode node = JsonNode::object();
  node["eip1581Key"] = keyPairJson(keys.eip1581Key);
  node["encryptionKey"] = keyPairJson(keys.encryptionKey);
  node["masterKey"] = keyPairJson(keys.masterKey);
  node["walletKey"] = keyPairJson(keys.walletKey);
  node["walletRootKey"] = keyPairJson(keys.walletRootKey);
  node["whisperKey"] = keyPairJson(keys.whisperKey);
  node["masterKeyAddress"] = keys.masterKeyAddress;
  JsonNode extended = JsonNode::object();
  extended["address"] = keys.extendedPublicKey.address;
  extended["publicKey"] = keys.extendedPublicKey.publicKey;
  extended["chainCode"] = keys.extendedPublicKey.chainCode;
  extended["xpub"] = keys.extendedPublicKey.xpub;
  node["extendedPublicKey"] = std::move(extended);
  return node;
}

}  // namespace

// The flow type is set before the card service is called, because finishMaintenance drops an
// answer whose flow is not the running one. The key uid and card uid are read from the view at
// this moment, so the view must already describe the card in question.
void Module::startChangeQuenletPIN(const std::string& currentPin, const std::string& newPin) {
  tmpFlowType_ = FlowType::ChangingQuenletPIN;
  controller_.quenletService().changeQuenletPin(view().getKeyUid(), view().getQuenletUid(),
                                                currentPin, newPin);
}

void Module::startChangeQuenletPUK(const std::string& currentPin, const std::string& newPuk) {
  tmpFlowType_ = FlowType::ChangingQuenletPUK;
  controller_.quenletService().changeQuenletPuk(view().getKeyUid(), view().getQuenletUid(),
                                                currentPin, newPuk);
}

void Module::startRenameQuenlet(const std::string& currentPin, const std::string& newName,
                                const std::string& metadataAccountsJson) {
  // Set before the accounts text is parsed, since emitFlowError reports for the running flow;
  // otherwise a bad text would be announced as the error of an earlier flow. Nothing goes to the
  // card unless the parser returns an empty error.
  tmpFlowType_ = FlowType::RenamingQuenlet;
  std::vector<std::string> paths;
  if (const std::string error = parseMetadataAccountPaths(metadataAccountsJson, paths);
      !error.empty()) {
    emitFlowError(error);
    return;
  }
  controller_.quenletService().storeQuenletMetadata(currentPin, newName, paths);
}

// The service takes the PUK first and the new PIN second, the reverse of this method's parameters.
// All of them are strings, so a swap would compile unnoticed.
void Module::startUnblockQuenletUsingPuk(const std::string& newPin, const std::string& puk) {
  tmpFlowType_ = FlowType::UnblockingQuenlet;
  controller_.quenletService().unblockQuenletPin(view().getKeyUid(), view().getQuenletUid(), puk,
                                                 newPin);
}

void Module::startUnblockQuenletUsingRecoveryPhrase(const std::string& newPin,
                                                    const std::string& seedPhrase,
                                                    const std::string& metadataName,
                                                    const std::string& metadataAccountsJson) {
  // Kept apart from UnblockingQuenlet although both end in "quenletUnblockSuccess": an answer to a
  // PUK unblock then cannot finish a recovery, nor the other way round.
  tmpFlowType_ = FlowType::UnblockingQuenletWithRecoveryPhrase;
  tmpQuenletUid_ = view().getQuenletUid();
  std::vector<std::string> paths;
  if (const std::string error = parseMetadataAccountPaths(metadataAccountsJson, paths);
      !error.empty()) {
    emitFlowError(error);
    return;
  }
  auto& card = controller_.quenletService();
  // The new PUK goes to the card only: it is neither kept nor shown.
  card.recoverQuenlet(tmpQuenletUid_, newPin, card.generateRandomPUK(), seedPhrase, metadataName,
                      paths);
}

// Shared ending of the five upkeep flows. An answer for a flow that is no longer running is
// dropped without a signal. Otherwise a non-empty error gets the prefix, so "timeout" from a
// rename becomes "quenlet rename error: timeout", and an empty one leads to the success signal.
void Module::finishMaintenance(FlowType flow, std::string_view prefix, std::string_view success,
                               const std::string& error) {
  if (!running(flow)) return;
  if (!error.empty()) {
    emitFlowError(std::string(prefix) + error);
    return;
  }
  finishFlow(success);
}

void Module::onChangeQuenletPINFinished(const std::string& error) {
  finishMaintenance(FlowType::ChangingQuenletPIN,
                    "quenlet change PIN error: ", "quenletChangePinSuccess", error);
}

void Module::onChangeQuenletPUKFinished(const std::string& error) {
  finishMaintenance(FlowType::ChangingQuenletPUK,
                    "quenlet change PUK error: ", "quenletChangePukSuccess", error);
}

void Module::onRenameQuenletFinished(const std::string& error) {
  finishMaintenance(FlowType::RenamingQuenlet, "quenlet rename error: ", "quenletRenameSuccess",
                    error);
}

void Module::onUnblockQuenletFinished(const std::string& error) {
  finishMaintenance(FlowType::UnblockingQuenlet, "quenlet unblock error: ", "quenletUnblockSuccess",
                    error);
}

void Module::onQuenletRecoverFinished(const std::string& error) {
  finishMaintenance(FlowType::UnblockingQuenletWithRecoveryPhrase,
                    "quenlet recover error: ", "quenletUnblockSuccess", error);
}

// emitLoginData later reports the key uid stored here. Keys still held from an earlier login are
// dropped, so that a wait still pending for them cannot announce them under the new key uid.
void Module::startAsyncLogin(const std::string& keyUid, const std::string& pin, bool generateXPub) {
  tmpKeyUid_ = keyUid;
  tmpFlowType_ = FlowType::AsyncLogin;
  awaitedLoginKeys_.reset();
  controller_.quenletService().loginWithQuenlet(keyUid, pin, generateXPub ? "m/44'/60'/0'" : "",
                                                true);
}

void Module::onQuenletAsyncLoginFinished(const QuenletExportedKeys& exportedKeys,
                                         const std::string& error) {
  if (!running(FlowType::AsyncLogin)) return;
  if (!error.empty()) {
    view().emitSignal("quenletAsyncLoginError", error);
    return;
  }
  // An exception thrown while the keys are prepared or the text is built ends in loginDataFailed,
  // so the view still gets an error signal for the login.
  backend::guarded(
      [&] {
        QuenletExportedKeys keys = exportedKeys;
        // Whether an extended key was asked for is judged by the answer, not remembered from the
        // start. The single account m/44'/60'/0'/0/0 is derived from it as "0/0"; the check for an
        // empty list must come before front() is used below.
        if (!keys.extendedPublicKey.xpub.empty()) {
          if (!prepareAccountsData(keys.extendedPublicKey.xpub,
                                   R"([{"path":"m/44'/60'/0'/0/0"}])") ||
              tmpAccountsData_.empty()) {
            emitFlowError("failed to prepare accounts data");
            return;
          }
          // An extended public key yields only an address and a public key, so the private part
          // stays empty.
          keys.walletKey = {tmpAccountsData_.front().address, tmpAccountsData_.front().publicKey,
                            ""};
        }
        // The card's uid comes with its status, which may reach us after the login's answer: a
        // profile stored without it would not know its card.
        if (view().getQuenletUid().empty()) {
          awaitQuenletUid(std::move(keys));
          return;
        }
        emitLoginData(keys);
      },
      [this](const std::string& text) { loginDataFailed(text); });
}

void Module::emitLoginData(const QuenletExportedKeys& keys) {
  JsonNode data = JsonNode::object();
  data["flow"] = kLoginFlow;
  data["keyUid"] = tmpKeyUid_;
  data["quenletUid"] = view().getQuenletUid();
  data["exportedKeys"] = exportedKeysJson(keys);
  view().emitSignal("quenletAsyncLoginSuccess", core::json::compactText(data));
}

// The timer is created on the first wait and reused later, while its delay is set anew each time
// because setQuenletUidWait may have changed it. The callback checks for keys first, as they may
// have been announced or dropped in the meantime.
void Module::awaitQuenletUid(QuenletExportedKeys keys) {
  awaitedLoginKeys_ = std::move(keys);
  if (!quenletUidWait_) {
    quenletUidWait_ = global::newDebouncer(controller_.quenletService().threadpool());
    quenletUidWait_->registerCallback([this] {
      if (!awaitedLoginKeys_) return;
      LOG_WARN(topics::appController, "no card status named the card of the login");
      finishAwaitedLogin();
    });
  }
  // Measured in short steps, so that a worker never sleeps long on it.
  quenletUidWait_->delay = quenletUidWaitMs_;
  // The interval never exceeds the wait itself: 2000 ms is checked every 100 ms, a wait of 20 ms
  // every 20 ms.
  quenletUidWait_->checkInterval = std::min<std::int64_t>(quenletUidWaitMs_, 100);
  quenletUidWait_->callDebounced();
}

// Must be called only while keys are held, since the optional is dereferenced unchecked. It is
// emptied before anything is emitted, because a moved-from optional still counts as filled and the
// timer would announce the login again. If another flow has started meanwhile, the keys are
// dropped without a signal. After an expired wait the card uid may still be empty, and the login
// succeeds all the same.
void Module::finishAwaitedLogin() {
  QuenletExportedKeys keys = std::move(*awaitedLoginKeys_);
  awaitedLoginKeys_.reset();
  if (!running(FlowType::AsyncLogin)) return;
  backend::guarded([&] { emitLoginData(keys); },
                   [this](const std::string& text) { loginDataFailed(text); });
}

void Module::loginDataFailed(const std::string& text) {
  LOG_ERROR(topics::appController, "failed to parse exported keys", "err", text);
  view().emitSignal("quenletAsyncLoginError", text);
}

}  // namespace modules::quenlet_management
