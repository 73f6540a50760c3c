#pragma once

// The transaction service's events: route answers, the stages of a send, the history
// conditions the wallet signal reports, and decoded transaction data.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/args.h"
#include "backend/event.h"
#include "backend/router/router_records.h"
#include "backend/transactions.h"
#include "services/transaction/cost_per_path.h"
#include "services/wallet_account/event_args.h"

namespace services::transaction {

// The argument of the three events: the send as the router described it and, once it went
// out, the transaction that was sent (absent before, and for a send that failed).
struct TransactionArgs : backend::Args {
  std::string status;
  backend::router::SendDetailsDto sendDetails;
  std::shared_ptr<backend::router::RouterSentTransaction> sentTransaction;
};

// The answer to a route request, in the router's form and in the older one the send screens
// show; a community request also carries the cost of each path and the totals.
struct SuggestedRoutesArgs : backend::Args {
  std::string uuid;
  backend::SendType sendType = backend::SendType::Transfer;
  backend::SuggestedRoutesDto suggestedRoutes;
  std::vector<std::shared_ptr<backend::router::TransactionPathDtoV2>> routes;
  std::string errCode;
  std::string errDescription;
  std::vector<CostPerPath> costPerPath;
  std::shared_ptr<currency::CurrencyAmount> totalCostNativeCryptoCurrency;
  std::shared_ptr<currency::CurrencyAmount> totalCostFiatCurrency;
};

// The transactions of a route the backend has built and wants signed.
struct RouterTransactionsForSigningArgs : backend::Args {
  backend::router::RouterTransactionsForSigning data;
};

// A transaction's input data as the backend decoded it (JSON text; empty when it could not).
struct TransactionDecodedArgs : backend::Args {
  std::string dataDecoded;
  std::string txHash;
};

// The events, each with the record its emits carry.
inline constexpr backend::Event<"suggestedRoutesReady", SuggestedRoutesArgs> suggestedRoutesReady;
inline constexpr backend::Event<"sendingTransactionsStarted", TransactionArgs>
    sendingTransactionsStarted;
inline constexpr backend::Event<"signRouterTransactions", RouterTransactionsForSigningArgs>
    signRouterTransactions;
using wallet_account::markWalletAddressesAsShown;
inline constexpr backend::Event<"transactionSent", TransactionArgs> transactionSent;
inline constexpr backend::Event<"transactionStatusChanged", TransactionArgs>
    transactionStatusChanged;
inline constexpr backend::Event<"historyNonArchivalNode"> historyNonArchivalNode;
inline constexpr backend::Event<"historyError"> historyError;
inline constexpr backend::Event<"transactionDecoded", TransactionDecodedArgs> transactionDecoded;

}  // namespace services::transaction
