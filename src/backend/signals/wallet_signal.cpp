#include "backend/signals/wallet_signal.h"

#include "core/logging/log.h"

namespace backend::signals {

using namespace core::json;

namespace topics = core::logging::topics;
using namespace backend::router;

namespace {

constexpr std::string_view kPendingStatusChanged = "pending-transaction-status-changed";

void readWallet(const JsonNode& signal, const JsonNode& ev, WalletSignal& out) {
  out.content = dumpText(signal);
  objectOf(ev, "event");
  out.eventType = reqText(ev, "type");
  out.blockNumber = optInt(ev, "blockNumber");
  out.erc20 = optBool(ev, "erc20");
  const JsonNode& accounts = required(ev, "accounts");
  if (!accounts.is_null()) out.accounts = textList(accounts, "accounts");
  out.at = optInt(ev, "at");
  out.chainID = optInt(ev, "chainId");
  out.message = optText(ev, "message");
  if (const JsonNode* requestId = member(ev, "requestId")) out.requestId = intOf(*requestId);

  if (out.eventType != kPendingStatusChanged) return;
  out.signalType = SignalType::WalletTransactionStatusChanged;
  if (out.message.empty()) return;
  auto parsed = parseSignalText(out.message);
  if (!parsed) return;
  out.transactionStatusChange = toTransactionStatusChange(*parsed);
}

void readSuggestedRoutes(const JsonNode& ev, WalletSignal& out) {
  try {
    objectOf(ev, "event");
    out.uuid = optText(ev, "Uuid");
    if (const JsonNode* route = member(ev, "Route")) {
      out.bestRouteRaw = dumpText(*route);
      if (route->is_array())
        for (const auto& path : *route) out.bestRoute.push_back(toTransactionPathDtoV2(path));
    }
    if (const JsonNode* error = member(ev, "ErrorResponse")) {
      objectOf(*error, "ErrorResponse");
      out.error = optText(*error, "details");
      out.errorCode = optText(*error, "code");
    }
    if (const JsonNode* prices = member(ev, "UpdatedPrices")) {
      for (const auto& [symbol, price] : objectOf(*prices, "UpdatedPrices").items())
        out.updatedPrices.emplace_back(symbol, floatOf(price));
    }
  } catch (const std::exception& e) {
    LOG_ERROR(topics::signalsManager, "Error parsing best route: ", "err",
              std::string_view(e.what()));
  }
}

}  // namespace

std::shared_ptr<WalletSignal> WalletSignal::fromEvent(SignalType type, const JsonNode& signal) {
  auto out = std::make_shared<WalletSignal>();
  out->signalType = type;
  const JsonNode& ev = required(signal, "event");
  if (ev.is_null()) return out;

  switch (type) {
    case SignalType::Wallet:
      readWallet(signal, ev, *out);
      break;
    case SignalType::WalletSignTransactions:
      out->txHashes = textListIfArray(ev);
      break;
    case SignalType::WalletRouterSendingTransactionsStarted:
      out->routerTransactionsSendingDetails = toSendDetailsDto(ev);
      break;
    case SignalType::WalletRouterSignTransactions:
      out->routerTransactionsForSigning = toRouterTransactionsForSigning(ev);
      break;
    case SignalType::WalletRouterTransactionsSent:
      out->routerSentTransactions = toRouterSentTransactions(ev);
      break;
    case SignalType::WalletSuggestedRoutes:
      readSuggestedRoutes(ev, *out);
      break;
    default:
      break;
  }
  return out;
}

}  // namespace backend::signals
