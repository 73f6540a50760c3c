#pragma once

// The transaction service's events about a send at each stage of its life.

#include <memory>
#include <string>
#include <string_view>

#include "backend/args.h"
#include "backend/event.h"
#include "backend/router/router_records.h"

namespace services::transaction {

// The argument of the three events: the send as the router described it and, once it went
// out, the transaction that was sent (absent before, and for a send that failed).
struct TransactionArgs : backend::Args {
  std::string status;
  backend::router::SendDetailsDto sendDetails;
  std::shared_ptr<backend::router::RouterSentTransaction> sentTransaction;
};

// The events, each with the record its emits carry.
inline constexpr backend::Event<"sendingTransactionsStarted", TransactionArgs>
    sendingTransactionsStarted;
inline constexpr backend::Event<"transactionSent", TransactionArgs> transactionSent;
inline constexpr backend::Event<"transactionStatusChanged", TransactionArgs>
    transactionStatusChanged;

}  // namespace services::transaction
