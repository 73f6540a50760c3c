/*
 * Carries a transfer from the user's confirmation to its reported outcome, with the steps sharing
 * pending_. begin records the request id, prepareSignatures takes in the hashes to sign, and
 * requestNextSignature and onSigningResult then alternate until no hash is left unsigned and the
 * signatures are sent. Failures on the way go through fail, which reports them as an outcome
 * without a transaction hash.
 */
#include "modules/main/wallet_section/send/transfer_road.h"

#include "core/logging/log.h"
#include "services/transaction/service.h"

namespace modules::main::wallet_section::send {

namespace topics = core::logging::topics;

void TransferRoad::begin(const std::string& uuid, const std::string& fromAddr) {
  pending_.uuid = uuid;
  pending_.fromAddr = fromAddr;
  pending_.resolvedSignatures.clear();
  // While this is set, reset() calls clear(true), so the request id survives and prepareSignatures
  // can still match the signing request that follows.
  tmpClearLocalDataLater_ = true;
  const std::string error =
      transactionService_ ? transactionService_->transfer(uuid) : "no transaction service";
  if (!error.empty()) fail(uuid, error);
}

void TransferRoad::prepareSignatures(const backend::router::RouterTransactionsForSigning& request) {
  const std::string uuid = request.sendDetails ? request.sendDetails->uuid : std::string();
  // The second test is needed because two empty ids are equal: a request without sendDetails would
  // otherwise pass while no transfer is pending.
  if (uuid != pending_.uuid || pending_.uuid.empty()) return;
  const std::string error = pending_.accept(request);
  if (!error.empty()) {
    LOG_ERROR(topics::walletSendModule, "prepareSignaturesForTransactions failed: ", "msg", error);
    fail(uuid, error);
    return;
  }
  requestNextSignature();
}

void TransferRoad::requestNextSignature() {
  if (const auto& hash = pending_.nextUnsigned(); !hash.empty()) {
    screen_.askSignature(pending_, hash);
    return;
  }
  screen_.allSigned(pending_.uuid);
  sendSignedTransactions();
}

void TransferRoad::onSigningResult(const std::string& signature) {
  if (signature.empty()) {
    fail(pending_.uuid, "authenticationCanceled");
    return;
  }
  // With no hash out for signing, a signature has nothing to belong to and is dropped.
  if (pending_.txHashBeingProcessed.empty()) return;
  pending_.store(signature);
  requestNextSignature();
}

void TransferRoad::sendSignedTransactions() {
  const std::string error = pending_.send(transactionService_);
  if (error.empty()) return;
  LOG_ERROR(topics::walletSendModule, "sendSignedTransactions failed: ", "msg", error);
  fail(pending_.uuid, error);
}

void TransferRoad::fail(const std::string& uuid, const std::string& error) {
  wasSent(uuid, 0, false, "", error);
  pending_.clear(false);
}

void TransferRoad::wasSent(const std::string& uuid, std::int64_t chainId, bool approvalTx,
                           const std::string& txHash, const std::string& error) {
  // Both send screens hear every outcome; only this screen's own touches its transfer.
  const bool ours = uuid.empty() || uuid == pending_.uuid;
  if (ours) tmpClearLocalDataLater_ = false;
  if (txHash.empty()) {
    screen_.reportSent(ours ? pending_.uuid : uuid, 0, false, "", error);
  } else {
    screen_.reportSent(uuid, chainId, approvalTx, txHash, error);
  }
  // The clear comes after the report because uuid may be a reference to pending_.uuid, as when
  // fail passes it in. An approval keeps the request id, so the outcome of the transaction after
  // it still counts as ours.
  if (ours) pending_.clear(approvalTx);
}

void TransferRoad::reset() {
  if (transactionService_) transactionService_->stopSuggestedRoutesAsyncCalculation();
  if (pending_.txHashBeingProcessed.empty()) pending_.clear(tmpClearLocalDataLater_);
}

}  // namespace modules::main::wallet_section::send
