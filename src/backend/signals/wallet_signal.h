#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/router/router_records.h"
#include "backend/signals/signal.h"
#include "core/json/json_node.h"
#include "core/json/json_reader.h"

namespace backend::signals {

using core::json::JsonNode;

using router::RouterSentTransactions;
using router::RouterTransactionsForSigning;
using router::SigningDetails;
using router::TransactionStatusChange;

// One record for the eight wallet signal types; each type fills its own fields.
struct WalletSignal : Signal {
  std::string content;
  std::string eventType;
  std::int64_t blockNumber = 0;
  std::vector<std::string> accounts;
  bool erc20 = false;
  std::int64_t at = 0;
  std::int64_t chainID = 0;
  std::string message;
  std::optional<std::int64_t> requestId;
  std::vector<std::string> txHashes;
  std::string uuid;
  std::string bestRouteRaw;
  std::vector<std::shared_ptr<router::TransactionPathDtoV2>> bestRoute;
  std::string error;
  std::string errorCode;
  // Member order of "UpdatedPrices" kept.
  std::vector<std::pair<std::string, double>> updatedPrices;
  std::shared_ptr<router::SendDetailsDto> routerTransactionsSendingDetails;
  std::shared_ptr<RouterTransactionsForSigning> routerTransactionsForSigning;
  std::shared_ptr<RouterSentTransactions> routerSentTransactions;
  std::shared_ptr<TransactionStatusChange> transactionStatusChange;

  // `type` is one of Wallet .. WalletTokenListsUpdated; `event` stands at the signal's "event"
  // (nullptr when it has none) in a reading of the backend's rules; a "wallet" event keeps
  // `signalText`, the whole signal's text, in `content`.
  static std::shared_ptr<WalletSignal> fromEvent(SignalType type, std::string_view signalText,
                                                 core::json::JsonReader* event);
};

}  // namespace backend::signals
