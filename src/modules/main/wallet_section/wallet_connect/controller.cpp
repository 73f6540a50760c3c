/*
 * Carries a dApp's sign request from a slot to the UI and the signature back to the dApp. The sign
 * slots check and hash or build their input inside `prepared`, then hand over to `requestSigning`,
 * which stores the request in `pendingSignRequests_` and emits `signingRequested`.
 * `onSigningResult` takes that entry out by its request id, turns the signature into the answer
 * for its kind, and reports through `emitSigningResultReceived`. An empty result stands for a
 * failed or cancelled request, so the dApp side is not left waiting. The estimate slots pass their
 * work to the service, whose events come back through the handlers `init` subscribes.
 */
#include "modules/main/wallet_section/wallet_connect/controller.h"

#include <functional>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/json/writer.h"
#include "core/logging/log.h"
#include "core/types/uint256.h"
#include "dispatch/class_builder.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "services/wallet_account/service.h"
#include "services/wallet_connect/helpers.h"
#include "services/wallet_connect/service.h"

namespace modules::main::wallet_section::wallet_connect {

namespace topics = core::logging::topics;
namespace wc = services::wallet_connect;
using core::json::JsonNode;

// Binds names to signals and slots for QML. Signals are emitted elsewhere in the class by these
// same name strings and with arguments in this order, so a renamed or reordered signal must change
// in both places.
const dispatch::ClassInfo& Controller::staticClassInfo() {
  using C = Controller;
  // Built at the first call and shared by all later ones, as a function-local static.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<C>("Controller")
          .signal<std::string, std::int64_t>("estimatedTimeResponse", {"topic", "estimatedTime"})
          .signal<std::string, std::string>("suggestedFeesResponse", {"topic", "suggestedFeesJson"})
          .signal<std::string, std::string>("estimatedGasResponse", {"topic", "gasEstimate"})
          .signal<std::string, std::string, std::string, std::string, std::string>(
              "signingRequested", {"reason", "keyUid", "hash", "path", "address"})
          .signal<std::string, std::string, std::string>("signingResultReceived",
                                                         {"topic", "id", "data"})
          .slot("onSigningResult", &C::onSigningResult, {"reason", "signature"})
          .slot("signMessage", &C::signMessage, {"topic", "id", "address", "message"})
          .slot("signMessageUnsafe", &C::signMessageUnsafe, {"topic", "id", "address", "message"})
          .slot("safeSignTypedData", &C::safeSignTypedData,
                {"topic", "id", "address", "typedDataJson", "chainId", "legacy"})
          .slot("signTransaction", &C::signTransaction,
                {"topic", "id", "address", "chainId", "txJson"})
          .slot("sendTransaction", &C::sendTransaction,
                {"topic", "id", "address", "chainId", "txJson"})
          .slot("requestEstimatedTime", &C::requestEstimatedTime,
                {"topic", "chainId", "maxFeePerGasHex"})
          .slot("requestSuggestedFeesJson", &C::requestSuggestedFeesJson, {"topic", "chainId"})
          .slot("requestGasEstimate", &C::requestGasEstimate, {"topic", "chainId", "txJson"})
          .slot("hexToDecBigString", &C::hexToDecBigString, {"hex"})
          .slot("convertFeesInfoToHex", &C::convertFeesInfoToHex, {"feesInfoJson"})
          .build();
  return info;
}

// `subscriptions_` is given the member `events_`, not the parameter, which has already been moved
// from. This relies on `events_` being declared before `subscriptions_` in the class, since
// members are initialised in declaration order.
Controller::Controller(std::shared_ptr<wc::Service> service,
                       std::shared_ptr<services::wallet_account::Service> walletAccountService,
                       std::shared_ptr<backend::EventEmitter> events)
    : service_(std::move(service)),
      walletAccountService_(std::move(walletAccountService)),
      events_(std::move(events)),
      subscriptions_(events_) {}

std::shared_ptr<Controller> newController(
    std::shared_ptr<wc::Service> service,
    std::shared_ptr<services::wallet_account::Service> walletAccountService,
    std::shared_ptr<backend::EventEmitter> events) {
  return dispatch::make<Controller>(std::move(service), std::move(walletAccountService),
                                    std::move(events));
}

// The key holds the id alone, not the topic: id "7" gives "wallet-connect-7" for any session.
// `requestSigning` therefore has to deal with two sessions that use the same id.
std::string signRequestId(std::string_view id) {
  return "wallet-connect-" + std::string(id);
}

// The handlers capture `this` unguarded, so they must not outlive the controller; `release` drops
// them.
void Controller::init() {
  subscriptions_.on(wc::estimatedTimeEvent, [this](const wc::EstimatedTimeArgs& args) {
    emitSignal("estimatedTimeResponse", args.topic, args.estimatedTime);
  });
  subscriptions_.on(wc::suggestedFeesEvent, [this](const wc::SuggestedFeesArgs& args) {
    // The signal is declared with text arguments, so the fees' JSON is written out as compact text
    // before it is emitted.
    emitSignal("suggestedFeesResponse", args.topic, core::json::compactText(args.suggestedFees));
  });
  subscriptions_.on(wc::estimatedGasEvent, [this](const wc::EstimatedGasArgs& args) {
    emitSignal("estimatedGasResponse", args.topic, args.estimatedGas);
  });
}

void Controller::release() {
  // The handlers go first, so that no service event reaches the controller once its base is
  // released.
  subscriptions_.clear();
  QObjectBase::release();
}

void Controller::emitSigningResultReceived(const std::string& topic, const std::string& id,
                                           const std::string& data) {
  emitSignal("signingResultReceived", topic, id, data);
}

namespace {

// Runs a sign slot's preparation; a failure is logged as `failure` and ends the request with
// an empty result.
template <class Body>
void prepared(std::string_view failure, Body&& body, const std::function<void()>& endEmpty) {
  // The handler turns a thrown failure into false. `endEmpty` runs after the guarded call rather
  // than inside it, so the empty answer is not itself part of the guarded work.
  const bool ran = backend::guarded(
      [&] {
        body();
        return true;
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::walletConnectController, failure, "msg", text);
        return false;
      });
  if (!ran) endEmpty();
}

}  // namespace

void Controller::signMessage(const std::string& topic, const std::string& id,
                             const std::string& address, const std::string& message) {
  prepared(
      "signMessage failed: ",
      [&] {
        // An EIP-191 hash can be computed for an empty message too, so the check on the hash below
        // would not be enough to refuse one.
        if (message.empty()) throw core::ValueError("message is empty");
        const std::string hash = service_->hashMessageEIP191(message);
        if (hash.empty()) throw core::ValueError("hashMessageEIP191 failed");
        // Chain id 0 and no transaction data are fine here: for a message, `onSigningResult`
        // returns the signature before it reads either of them.
        requestSigning(topic, id, address, 0, SignRequestKind::wskMessage, hash, std::nullopt);
      },
      [&] { emitSigningResultReceived(topic, id, ""); });
}

void Controller::signMessageUnsafe(const std::string& topic, const std::string& id,
                                   const std::string& address, const std::string& message) {
  signMessage(topic, id, address, message);
}

void Controller::safeSignTypedData(const std::string& topic, const std::string& id,
                                   const std::string& address, const std::string& typedDataJson,
                                   std::int64_t chainId, bool legacy) {
  prepared(
      "safeSignTypedData failed: ",
      [&] {
        // `legacy` chooses only the hash function. Both hashes are signed as a message, so the
        // signature goes back to the dApp unchanged, with no transaction step.
        const std::string hash = legacy ? service_->hashTypedData(typedDataJson)
                                        : service_->hashTypedDataV4(typedDataJson);
        if (hash.empty()) throw core::ValueError("hashTypedData failed");
        requestSigning(topic, id, address, chainId, SignRequestKind::wskMessage, hash,
                       std::nullopt);
      },
      [&] { emitSigningResultReceived(topic, id, ""); });
}

namespace {

// A transaction another account sends is not this account's to sign. Text that is not JSON
// is left to the backend to refuse.
void checkSender(const std::string& txJson, const std::string& address) {
  const auto tx = core::json::parseSignalText(txJson);
  // Valid JSON that is not an object, such as a list, passes here as well and goes on to
  // `buildTransaction`.
  if (!tx || !tx->is_object()) return;
  // Hex letter case only carries a checksum in an Ethereum address, so "0xAB..." and "0xab..."
  // name the same sender.
  if (!global::equalsIgnoringAsciiCase(core::json::optText(*tx, "from"), address))
    throw core::ValueError("the transaction's sender is not the signing account");
}

}  // namespace

// The shared path of signing and sending. Up to the signature the two differ only in the log text;
// `kind` is stored with the request and decides in `onSigningResult` whether the transaction is
// returned or sent.
void Controller::signTransactionOfKind(const std::string& topic, const std::string& id,
                                       const std::string& address, std::int64_t chainId,
                                       const std::string& txJson, SignRequestKind kind,
                                       std::string_view failure) {
  prepared(
      failure,
      [&] {
        // Checked before building, so a transaction with another sender never reaches the service.
        checkSender(txJson, address);
        auto built = service_->buildTransaction(chainId, txJson);
        // Both parts are needed: the UI signs `messageToSign`, while `txArgs` waits in the pending
        // request, because the signature alone cannot give the transaction back.
        if (built.messageToSign.empty() || !built.txArgs)
          throw core::ValueError("building transaction failed");
        requestSigning(topic, id, address, chainId, kind, built.messageToSign,
                       std::move(built.txArgs));
      },
      [&] { emitSigningResultReceived(topic, id, ""); });
}

void Controller::signTransaction(const std::string& topic, const std::string& id,
                                 const std::string& address, std::int64_t chainId,
                                 const std::string& txJson) {
  signTransactionOfKind(topic, id, address, chainId, txJson, SignRequestKind::wskSignTx,
                        "signTransaction failed: ");
}

void Controller::sendTransaction(const std::string& topic, const std::string& id,
                                 const std::string& address, std::int64_t chainId,
                                 const std::string& txJson) {
  signTransactionOfKind(topic, id, address, chainId, txJson, SignRequestKind::wskSendTx,
                        "sendTransaction failed: ");
}

// Finds who signs and under which key and path, stores the request, then asks the UI. Each early
// return first reports an empty result, so a caller must not report one again after a normal
// return.
void Controller::requestSigning(const std::string& topic, const std::string& id,
                                const std::string& address, std::int64_t chainId,
                                SignRequestKind kind, const std::string& hash,
                                std::optional<JsonNode> txData) {
  // The three callers already refuse an empty hash; this keeps the rule for a caller added later.
  if (hash.empty()) {
    LOG_ERROR(topics::walletConnectController, "wallet connect: empty hash to sign", "topic", topic,
              "id", id);
    emitSigningResultReceived(topic, id, "");
    return;
  }
  // The dApp's address may be checksummed: the signer is found in any letter case, and the
  // request keeps the address as the dApp gave it.
  const auto account =
      walletAccountService_ ? walletAccountService_->getSignerAccountByAddress(address) : nullptr;
  const auto keypair =
      walletAccountService_ ? walletAccountService_->getKeypairBySignerAddress(address) : nullptr;
  // The path comes from the account and the key uid from the keypair, so either one missing ends
  // the request. An absent wallet account service ends here too.
  if (!account || !keypair) {
    LOG_ERROR(topics::walletConnectController, "wallet connect: cannot resolve signing params",
              "address", address);
    emitSigningResultReceived(topic, id, "");
    return;
  }
  // A keypair with a cold wallet type is signed for under its own key uid. For others the UI gets
  // the logged-in profile's key uid, even when the keypair's own differs.
  const std::string keyUid = !keypair->coldWalletType.empty()
                                 ? keypair->keyUid
                                 : global::userProfileInstance()->getKeyUid();
  const std::string requestId = signRequestId(id);
  // The request it replaces ends first when it belongs to another session.
  if (const auto replaced = pendingSignRequests_.find(requestId);
      replaced != pendingSignRequests_.end() && replaced->second.topic != topic) {
    // Moved out and erased before the signal, because a listener could call back into the
    // controller and change the map. Example: session A has id "7" pending and session B asks with
    // id "7"; A receives an empty result for "7", then B's request takes the key. Within one
    // session the new request simply overwrites the old one.
    const PendingSignRequest ended = std::move(replaced->second);
    pendingSignRequests_.erase(replaced);
    emitSigningResultReceived(ended.topic, ended.id, "");
  }
  // Stored before the signal goes out: a result that comes back while the signal is being
  // delivered must already find its entry, or `onSigningResult` would drop it.
  pendingSignRequests_[requestId] =
      PendingSignRequest{topic, id, address, chainId, kind, std::move(txData)};
  emitSignal("signingRequested", requestId, keyUid, hash, account->path, address);
}

// `reason` is the request id sent with `signingRequested`. An unknown one is ignored, and so is a
// second result for a request already answered.
void Controller::onSigningResult(const std::string& reason, const std::string& signature) {
  const auto found = pendingSignRequests_.find(reason);
  if (found == pendingSignRequests_.end()) return;
  // The entry leaves the map before the service is called or the result emitted, so a repeated
  // result cannot send a transaction twice.
  const PendingSignRequest request = std::move(found->second);
  pendingSignRequests_.erase(found);
  const std::string data = backend::guarded(
      [&]() -> std::string {
        // The UI reports a cancelled or failed signing as an empty signature; throwing sends it
        // down the same logged path as the other failures.
        if (signature.empty()) throw core::ValueError("signing cancelled or failed");
        if (request.kind == SignRequestKind::wskMessage) return signature;
        const auto parts = global::splitSignature(signature);
        // A signature lacking any of its three parts is refused before the service sees it; a
        // complete one is joined again in the order r, s, v.
        if (parts.r.empty() || parts.s.empty() || parts.v.empty())
          throw core::ValueError("invalid signature");
        const std::string joined = parts.r + parts.s + parts.v;
        // The transaction kinds were stored with their arguments, so the fallback to JSON null
        // only covers an entry without any.
        const std::string txArgs = core::json::compactText(request.txData.value_or(nullptr));
        // `wskSignTx` hands the raw transaction back without sending it. Whatever kind is left
        // over gets sent, so a new kind needs its own branch before this one.
        return request.kind == SignRequestKind::wskSignTx
                   ? service_->buildRawTransaction(request.chainId, txArgs, joined)
                   : service_->sendTransactionWithSignature(request.chainId, txArgs, joined);
      },
      [](const std::string& text) {
        LOG_ERROR(topics::walletConnectController, "wallet connect: onSigningResult failed", "msg",
                  text);
        return std::string();
      });
  // Reached after success and after a caught failure alike. It uses the dApp's own topic and id,
  // not the prefixed request id the UI knows.
  emitSigningResultReceived(request.topic, request.id, data);
}

// Returns nothing itself: the answer comes later as `estimatedTimeResponse`, matched to its
// request by `topic` alone.
void Controller::requestEstimatedTime(const std::string& topic, std::int64_t chainId,
                                      const std::string& maxFeePerGasHex) {
  service_->requestEstimatedTime(topic, chainId, maxFeePerGasHex);
}

void Controller::requestSuggestedFeesJson(const std::string& topic, std::int64_t chainId) {
  service_->requestSuggestedFees(topic, chainId);
}

void Controller::requestGasEstimate(const std::string& topic, std::int64_t chainId,
                                    const std::string& txJson) {
  const auto tx = core::json::parseSignalText(txJson);
  // The service is not called in this case, so no event would follow; the empty estimate has to be
  // emitted here.
  if (!tx) {
    LOG_ERROR(topics::walletConnectController, "requestGasEstimate failed: ", "msg",
              "the transaction is not JSON");
    emitSignal("estimatedGasResponse", topic, std::string());
    return;
  }
  service_->requestGasEstimate(topic, chainId, *tx);
}

// Converts through a 256-bit integer, since wei amounts can exceed 64 bits. "0x1F" and "1F" both
// give "31"; text that fails to parse is logged and gives an empty string.
std::string Controller::hexToDecBigString(const std::string& hex) {
  return backend::guarded(
      [&] {
        std::string_view digits(hex);
        if (digits.starts_with("0x") || digits.starts_with("0X")) digits.remove_prefix(2);
        return core::types::toDecimal(core::types::parseHexDigits(digits));
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::walletConnectController, "Failed to convert hex big int: ", "hex", hex,
                  "ex", text);
        return std::string();
      });
}

// A conversion failure is logged with its input and reaches QML as an empty string, not as an
// exception.
std::string Controller::convertFeesInfoToHex(const std::string& feesInfoJson) {
  return backend::guarded([&] { return wc::convertFeesInfoToHex(feesInfoJson); },
                          [&](const std::string& text) {
                            LOG_ERROR(topics::walletConnectController,
                                      "Failed to convert fees info to hex: ", "feesInfoJson",
                                      feesInfoJson, "ex", text);
                            return std::string();
                          });
}

}  // namespace modules::main::wallet_section::wallet_connect
