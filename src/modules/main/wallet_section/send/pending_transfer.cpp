/*
 * Carries a transfer through signing: accept() records the signer and the hashes, then
 * nextUnsigned() and store() alternate until no hash is left, and send() hands everything to the
 * transaction service. The signature map is the shared state; an entry with an empty part counts
 * as unsigned.
 */
#include "modules/main/wallet_section/send/pending_transfer.h"

#include "global/text_helpers.h"
#include "services/transaction/service.h"

namespace modules::main::wallet_section::send {

namespace {

bool complete(const backend::TransactionSignature& signature) {
  return !signature.r.empty() && !signature.s.empty() && !signature.v.empty();
}

}  // namespace

void PendingTransfer::clear(bool keepPendingTx) {
  keyUid.clear();
  fromAddr.clear();
  fromAddrPath.clear();
  txHashBeingProcessed.clear();
  resolvedSignatures.clear();
  // The request id can outlive the signing data, so a retained request can still be recognised.
  if (!keepPendingTx) uuid.clear();
}

std::string PendingTransfer::accept(const backend::router::RouterTransactionsForSigning& request) {
  const auto* details = request.signingDetails.get();
  if (!details || details->hashes.empty()) return "no transaction hashes to be signed";
  if (details->keyUid.empty() || details->address.empty() || details->addressPath.empty())
    return "preparing signatures for transactions failed";
  keyUid = details->keyUid;
  fromAddr = details->address;
  fromAddrPath = details->addressPath;
  // Entries are added or reset, never removed, so clear() must drop an earlier transfer's hashes
  // first.
  for (const auto& hash : details->hashes) resolvedSignatures[hash] = {};
  return "";
}

const std::string& PendingTransfer::nextUnsigned() {
  // Resetting first makes the result "" when the loop finds nothing unsigned.
  txHashBeingProcessed.clear();
  for (const auto& [hash, signature] : resolvedSignatures) {
    if (complete(signature)) continue;
    txHashBeingProcessed = hash;
    break;
  }
  return txHashBeingProcessed;
}

void PendingTransfer::store(const std::string& signature) {
  const auto parts = global::splitSignature(signature);
  // Needs a preceding nextUnsigned() that returned a hash, since that hash is the key written
  // here.
  resolvedSignatures[txHashBeingProcessed] = {parts.r, parts.s, parts.v};
}

std::string PendingTransfer::send(services::transaction::Service* transactionService) const {
  for (const auto& [hash, signature] : resolvedSignatures)
    if (!complete(signature)) return "not all transactions are signed";
  const std::string error =
      transactionService ? transactionService->sendRouterTransactions(uuid, resolvedSignatures)
                         : "no transaction service";
  return error.empty() ? "" : "sending transaction failed: " + error;
}

}  // namespace modules::main::wallet_section::send
