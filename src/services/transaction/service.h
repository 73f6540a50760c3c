#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/signals/wallet_signal.h"
#include "backend/subscriptions.h"
#include "backend/transactions.h"
#include "core/json/json_node.h"
#include "dispatch/qobject_base.h"
#include "services/transaction/event_args.h"

namespace core::tasks {
class ThreadPool;
}

namespace services {
namespace currency {
class Service;
}
namespace network {
class Service;
}
namespace settings {
class Service;
}
namespace token {
class Service;
}
}  // namespace services

namespace services::transaction {

using backend::PendingTransactionTypeDto;
using backend::SendType;
using backend::TransactionDto;
using backend::router::TransactionPathDtoV2;

// The backend's estimate of how long a transaction takes; the ordinal is the backend's integer.
enum class EstimatedTime : std::uint8_t {
  Unknown = 0,
  LessThanOneMin = 1,
  LessThanThreeMins = 2,
  LessThanFiveMins = 3,
  MoreThanFiveMins = 4,
};

// The wallet's link to the backend's router: route requests and their answers (only the answer
// to the last request is passed on), the router's signals as the events of event_args.h, and
// the operations on a computed route (building, sending, fees, re-evaluation), pending
// transactions, signing and decoding. A QObject ("Service") whose one slot receives decoded
// data from a worker. UI thread only.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool,
          std::shared_ptr<currency::Service> currencyService,
          std::shared_ptr<network::Service> networkService,
          std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<token::Service> tokenService);

  // The handlers of the six router signals.
  void init();
  // Drops the handlers with the service's own bridge object.
  void release() override;

  // Route requests. Each becomes the current request; the answer, or an error answer made
  // during the call, arrives as "suggestedRoutesReady".
  void suggestedRoutes(std::string_view uuid, SendType sendType, std::string_view fromAddress,
                       std::string_view toAddress, std::string_view token, bool tokenIsOwnerToken,
                       std::string_view amountIn, std::string_view toToken,
                       std::string_view amountOut, std::int64_t fromChainId, std::int64_t toChainId,
                       double slippagePercentage,
                       const std::vector<std::pair<std::string, std::string>>& extraParamsTable);
  void suggestedCommunityRoutes(std::string_view uuid, SendType sendType, std::int64_t chainId,
                                std::string_view fromAddress, std::string_view communityId,
                                std::string_view signerPubKey,
                                const std::vector<std::string>& tokenIds,
                                const std::vector<std::string>& walletAddresses,
                                const std::vector<core::json::JsonNode>& transferDetails,
                                std::string_view tokenDeploymentSignature,
                                const core::json::JsonNode& ownerTokenParameters,
                                const core::json::JsonNode& masterTokenParameters,
                                const core::json::JsonNode& deploymentParameters);
  // Emits the answer when it belongs to the current request; else logs the mismatch.
  void suggestedRoutesReady(std::shared_ptr<SuggestedRoutesArgs> args);
  void stopSuggestedRoutesAsyncCalculation();
  // Builds the answer record from the router's paths (or an error) and hands it on.
  void prepareSuggestedRoutes(std::string_view uuid,
                              const std::vector<std::shared_ptr<TransactionPathDtoV2>>& route,
                              std::string_view routeRaw, std::string_view errCode,
                              std::string_view errDescription);
  // Makes (uuid, send type) the current request without asking the router, so that an error
  // answer made before the route is asked reaches the screen.
  void markLastRequestForSuggestedRoutes(std::string_view uuid, SendType sendType) {
    lastRequestForSuggestedRoutes_ = {std::string(uuid), sendType};
  }
  const std::pair<std::string, SendType>& lastRequestForSuggestedRoutes() const {
    return lastRequestForSuggestedRoutes_;
  }

  // Operations on a computed route; each gives an error text, empty on success.
  std::string transfer(std::string_view uuid);
  std::string sendRouterTransactions(std::string_view uuid,
                                     const backend::TransactionSignatures& signatures);
  std::string setFeeMode(std::int64_t feeMode, std::string_view uuid, std::string_view pathName,
                         std::int64_t chainId, bool isApprovalTx, std::string_view communityId);
  std::string setCustomTxDetails(std::int64_t nonce, std::int64_t gasAmount,
                                 std::string_view gasPrice, std::string_view maxFeesPerGas,
                                 std::string_view priorityFee, std::string_view uuid,
                                 std::string_view pathName, std::int64_t chainId, bool isApprovalTx,
                                 std::string_view communityId);
  // The ordinal of an EstimatedTime; 0 (Unknown) on any failure.
  std::int64_t getTransactionEstimatedTime(std::int64_t chainId, std::string_view gasPrice,
                                           std::string_view maxFeesPerGas,
                                           std::string_view priorityFee);
  // Re-evaluation runs on a worker; a new route arrives as any route does.
  void reevaluateRouterPath(std::string_view uuid, std::string_view pathName, std::int64_t chainId,
                            bool isApprovalTx);

  // Pending transactions; empty on any failure.
  std::vector<std::shared_ptr<TransactionDto>> getPendingTransactions();
  std::vector<std::shared_ptr<TransactionDto>> getPendingTransactionsForType(
      PendingTransactionTypeDto transactionType);

  struct Signature {
    std::string signature;  // as the backend answers it
    std::string error;      // empty on success
  };
  // Signs `hash` with the account's key; `hashedPassword` is already hashed by the caller and
  // never reaches a log. The backend is called synchronously.
  Signature signMessage(std::string_view address, std::string_view hashedPassword,
                        std::string_view hash);

  // Decoding runs on a worker; "transactionDecoded" always follows, through the slot.
  void fetchDecodedTxData(std::string_view txHash, std::string_view data);
  void onFetchDecodedTxData(const std::string& response);

 private:
  // The route answer's prices reach the token service's table.
  void storeUpdatedPrices(const backend::signals::WalletSignal& signal);
  void onSuggestedRoutes(const backend::signals::WalletSignal& signal);
  // markWalletAddressesAsShown, then one "transactionSent" per transaction (or one without).
  void transactionsSent(
      const backend::router::SendDetailsDto& sendDetails,
      const std::vector<std::shared_ptr<backend::router::RouterSentTransaction>>& sent);
  // The error answer of a request that failed before it reached the backend.
  void failRequest(std::string_view uuid, std::string_view message);
  void addCommunityCosts(SuggestedRoutesArgs& args,
                         const std::vector<std::shared_ptr<TransactionPathDtoV2>>& route);

  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::shared_ptr<currency::Service> currencyService_;
  std::shared_ptr<network::Service> networkService_;
  std::shared_ptr<settings::Service> settingsService_;
  std::shared_ptr<token::Service> tokenService_;
  std::pair<std::string, SendType> lastRequestForSuggestedRoutes_{"", SendType::Transfer};
  backend::Subscriptions subscriptions_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<currency::Service> currencyService,
                                    std::shared_ptr<network::Service> networkService,
                                    std::shared_ptr<settings::Service> settingsService,
                                    std::shared_ptr<token::Service> tokenService);

// The route conversion: router paths into old paths, sorted stably by source chain.
std::vector<std::shared_ptr<backend::TransactionPathDto>> convertToOldPath(
    const std::vector<std::shared_ptr<TransactionPathDtoV2>>& paths);

// A decimal amount as the router takes it: "0x" and lower-case hexadecimal digits ("" is
// "0x0"); raises core::ValueError "invalid amount: <text>" for text that is not decimal.
std::string amountText(std::string_view decimal);

}  // namespace services::transaction
