#pragma once

// The road of one transfer, shared by both send screens: building the chosen route, one
// signature per hash asked of QML, sending, and the outcome. The screen shows each step.

#include <cstdint>
#include <string>

#include "backend/router/router_records.h"
#include "modules/main/wallet_section/send/pending_transfer.h"

namespace services::transaction {
class Service;
}

namespace modules::main::wallet_section::send {

class TransferRoad {
 public:
  // What a screen shows of the road.
  class Screen {
   public:
    virtual ~Screen() = default;
    virtual void askSignature(const PendingTransfer& pending, const std::string& hash) = 0;
    // Every hash is signed; the signatures go out next.
    virtual void allSigned(const std::string&) {}
    virtual void reportSent(const std::string& uuid, std::int64_t chainId, bool approvalTx,
                            const std::string& txHash, const std::string& error) = 0;
  };

  TransferRoad(Screen& screen, services::transaction::Service* transactionService)
      : screen_(screen), transactionService_(transactionService) {}

  // The route of `uuid` is built; its failure is reported at once.
  void begin(const std::string& uuid, const std::string& fromAddr);
  // A signing request: only one for the pending transfer is taken.
  void prepareSignatures(const backend::router::RouterTransactionsForSigning& request);
  // QML's answer to one signing request; empty text cancels.
  void onSigningResult(const std::string& signature);
  // An outcome; only one of the pending transfer (or without an id) touches it.
  void wasSent(const std::string& uuid, std::int64_t chainId, bool approvalTx,
               const std::string& txHash, const std::string& error);
  // The screen was reset: nothing goes while a signature is awaited; after `begin` and until
  // the outcome the request id stays.
  void reset();
  // A new route request drops whatever was under way.
  void drop() { pending_.clear(false); }

  const PendingTransfer& pending() const { return pending_; }

 private:
  void requestNextSignature();
  void sendSignedTransactions();
  void fail(const std::string& uuid, const std::string& error);

  Screen& screen_;
  services::transaction::Service* transactionService_;
  PendingTransfer pending_;
  bool tmpClearLocalDataLater_ = false;
};

}  // namespace modules::main::wallet_section::send
