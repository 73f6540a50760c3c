#pragma once

// The one transfer a send screen carries from building to its outcome: the request id, the
// signing account and one signature per hash. Both send screens walk it the same way.

#include <string>

#include "backend/router/router_records.h"
#include "backend/transactions.h"

namespace services::transaction {
class Service;
}

namespace modules::main::wallet_section::send {

struct PendingTransfer {
  std::string uuid;
  std::string keyUid;
  std::string fromAddr;
  std::string fromAddrPath;
  std::string txHashBeingProcessed;
  backend::TransactionSignatures resolvedSignatures;

  // Everything but the request id, which stays when `keepPendingTx` is set.
  void clear(bool keepPendingTx);
  // Stores the signing details and one empty signature per hash; the failure text, "" when
  // accepted. The caller has checked the request's id.
  std::string accept(const backend::router::RouterTransactionsForSigning& request);
  // The first hash still unsigned, now the one being processed; "" when all are signed.
  const std::string& nextUnsigned();
  // The signature of the hash being processed; one that does not split leaves it unsigned.
  void store(const std::string& signature);
  // Hands the signatures on; the failure text, "" when the backend took them.
  std::string send(services::transaction::Service* transactionService) const;
};

}  // namespace modules::main::wallet_section::send
