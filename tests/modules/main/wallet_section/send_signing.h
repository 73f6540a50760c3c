// What the backend's signing road hands both send screens: a signing request of a route's
// transfer, a signature that splits and the outcome of a send.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/event_emitter.h"
#include "services/transaction/event_args.h"

namespace wallet_section_test {

// 65 bytes of hexadecimal text, the last byte 0x1b.
inline const std::string kSignature = "0x" + std::string(128, 'a') + "1b";

// "signRouterTransactions" for the transfer `uuid` from `address`, asking `hashes`.
inline void requestSignatures(backend::EventEmitter& bus, const std::string& uuid,
                              std::vector<std::string> hashes, const std::string& address,
                              const std::string& keyUid = "k") {
  namespace tx = services::transaction;
  auto args = std::make_shared<tx::RouterTransactionsForSigningArgs>();
  args->data.sendDetails = std::make_shared<backend::router::SendDetailsDto>();
  args->data.sendDetails->uuid = uuid;
  args->data.signingDetails = std::make_shared<backend::router::SigningDetails>();
  args->data.signingDetails->keyUid = keyUid;
  args->data.signingDetails->address = address;
  args->data.signingDetails->addressPath = "m/44'/60'/0'/0/0";
  args->data.signingDetails->hashes = std::move(hashes);
  backend::emit(bus, tx::signRouterTransactions, args);
}

// "transactionSent" of the transfer `uuid` on chain 1: a sent transaction when `hash` is given, a
// failure when `error` is.
inline void reportSent(backend::EventEmitter& bus, const std::string& uuid, const std::string& hash,
                       bool approvalTx, const std::string& error = "") {
  namespace tx = services::transaction;
  auto args = std::make_shared<tx::TransactionArgs>();
  args->sendDetails.uuid = uuid;
  args->sendDetails.fromChain = 1;
  if (!error.empty())
    args->sendDetails.errorResponse =
        std::make_shared<backend::router::ErrorResponse>(backend::router::ErrorResponse{error, ""});
  if (!hash.empty()) {
    args->sentTransaction = std::make_shared<backend::router::RouterSentTransaction>();
    args->sentTransaction->hash = hash;
    args->sentTransaction->approvalTx = approvalTx;
  }
  backend::emit(bus, tx::transactionSent, args);
}

}  // namespace wallet_section_test
