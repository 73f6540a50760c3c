/*
 * Asks the backend for routes and turns its wallet signals into the events other parts listen to.
 * A request records its uuid and send type, and the route arrives later as a signal; answers and
 * failures whose uuid is no longer the latest are dropped. Those that match pass through
 * prepareSuggestedRoutes to suggestedRoutesReady. The signals about signing, sending and status
 * changes become events without that check. init must run before any signal is handled, and
 * release ends the handling.
 */
#include "services/transaction/service.h"

#include <cmath>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "backend/signals/signal_event.h"
#include "backend/wallet.h"
#include "core/error.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"
#include "global/text_helpers.h"
#include "services/contacts/ens.h"
#include "services/token/service.h"
#include "services/token/token.h"

namespace services::transaction {

namespace topics = core::logging::topics;
using backend::signals::signalEvent;
using backend::signals::SignalType;
using backend::signals::WalletSignal;
using core::json::JsonNode;

namespace {

constexpr const char* kZeroAddress = "0x0000000000000000000000000000000000000000";

std::int64_t ordinal(SendType type) {
  return static_cast<std::int64_t>(type);
}

}  // namespace

const dispatch::ClassInfo& Service::staticClassInfo() {
  // Built on the first call and shared by every later one. The slot is registered under a text
  // name, so renaming the method does not rename it there.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<Service>("Service")
          .slot("onFetchDecodedTxData", &Service::onFetchDecodedTxData, {"response"})
          .build();
  return info;
}

// `subscriptions_` is made from the member `events_`, since the parameter has been moved from by
// then. Members are initialised in the order the class declares them, so `events_` has to be
// declared before `subscriptions_`.
Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool,
                 std::shared_ptr<currency::Service> currencyService,
                 std::shared_ptr<network::Service> networkService,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<token::Service> tokenService)
    : events_(std::move(events)),
      threadpool_(std::move(threadpool)),
      currencyService_(std::move(currencyService)),
      networkService_(std::move(networkService)),
      settingsService_(std::move(settingsService)),
      tokenService_(std::move(tokenService)),
      subscriptions_(events_) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<currency::Service> currencyService,
                                    std::shared_ptr<network::Service> networkService,
                                    std::shared_ptr<settings::Service> settingsService,
                                    std::shared_ptr<token::Service> tokenService) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool),
                                 std::move(currencyService), std::move(networkService),
                                 std::move(settingsService), std::move(tokenService));
}

// Registers the signal handlers. They capture `this` as a plain pointer and do not keep the
// service alive, which is why release clears them.
void Service::init() {
  // The two history conditions share one signal type and are told apart by its event type; any
  // other event type is ignored here.
  subscriptions_.on(signalEvent<SignalType::Wallet>, [this](const WalletSignal& signal) {
    if (signal.eventType == "non-archival-node-detected") {
      backend::emit(*events_, historyNonArchivalNode);
    } else if (signal.eventType == "fetching-history-error") {
      backend::emit(*events_, historyError);
    }
  });
  subscriptions_.on(signalEvent<SignalType::WalletSuggestedRoutes>,
                    [this](const WalletSignal& signal) { onSuggestedRoutes(signal); });
  subscriptions_.on(signalEvent<SignalType::WalletRouterSendingTransactionsStarted>,
                    [this](const WalletSignal& signal) {
                      auto args = std::make_shared<TransactionArgs>();
                      args->status = "Sending";
                      // The event goes out even without details; listeners then get a
                      // default-constructed record.
                      if (signal.routerTransactionsSendingDetails)
                        args->sendDetails = *signal.routerTransactionsSendingDetails;
                      backend::emit(*events_, sendingTransactionsStarted, std::move(args));
                    });
  subscriptions_.on(
      signalEvent<SignalType::WalletRouterSignTransactions>, [this](const WalletSignal& signal) {
        const auto& signing = signal.routerTransactionsForSigning;
        const backend::router::SendDetailsDto details = signing && signing->sendDetails
                                                            ? *signing->sendDetails
                                                            : backend::router::SendDetailsDto{};
        // Absent signing details count as a failed send.
        if (!signing || details.errorResponse || !signing->signingDetails) {
          // An empty list makes transactionsSent report one transactionSent event with no
          // transaction and an empty status, so listeners learn of a failed signing through the
          // same event as a finished send.
          transactionsSent(details, {});
          return;
        }
        auto args = std::make_shared<RouterTransactionsForSigningArgs>();
        args->data = *signing;
        backend::emit(*events_, signRouterTransactions, std::move(args));
      });
  subscriptions_.on(
      signalEvent<SignalType::WalletRouterTransactionsSent>, [this](const WalletSignal& signal) {
        const auto& sent = signal.routerSentTransactions;
        const backend::router::SendDetailsDto details =
            sent && sent->sendDetails ? *sent->sendDetails : backend::router::SendDetailsDto{};
        // The decltype only names the list's type and does not evaluate `sent`, so a null `sent`
        // is not dereferenced; an empty list is passed and the send is reported as failed.
        transactionsSent(details,
                         sent ? sent->sentTransactions : decltype(sent->sentTransactions){});
      });
  subscriptions_.on(signalEvent<SignalType::WalletTransactionStatusChanged>,
                    [this](const WalletSignal& signal) {
                      const auto& change = signal.transactionStatusChange;
                      if (!change) return;
                      // One event for each transaction, each with its own argument object; they
                      // share the status and the send details. A change with an empty list emits
                      // nothing.
                      for (const auto& transaction : change->sentTransactions) {
                        auto args = std::make_shared<TransactionArgs>();
                        args->status = change->status;
                        if (change->sendDetails) args->sendDetails = *change->sendDetails;
                        args->sentTransaction = transaction;
                        backend::emit(*events_, transactionStatusChanged, std::move(args));
                      }
                    });
}

void Service::release() {
  // Handlers go first, so that no signal reaches this object while the base class releases it.
  subscriptions_.clear();
  QObjectBase::release();
}

// Shared ending of a send, reached from the signing handler on failure and from the sent handler
// in either case. Both addresses are marked as shown first, even when nothing was sent.
void Service::transactionsSent(
    const backend::router::SendDetailsDto& sendDetails,
    const std::vector<std::shared_ptr<backend::router::RouterSentTransaction>>& sent) {
  auto shown = std::make_shared<wallet_account::WalletAddressesArgs>();
  shown->addresses = {sendDetails.fromAddress, sendDetails.toAddress};
  backend::emit(*events_, markWalletAddressesAsShown, std::move(shown));
  if (sent.empty()) {
    // Status and transaction are left unset; that is how a listener tells this event from those
    // below, which carry "Sending" and a transaction.
    auto args = std::make_shared<TransactionArgs>();
    args->sendDetails = sendDetails;
    backend::emit(*events_, transactionSent, std::move(args));
    return;
  }
  for (const auto& transaction : sent) {
    auto args = std::make_shared<TransactionArgs>();
    args->status = "Sending";
    args->sendDetails = sendDetails;
    args->sentTransaction = transaction;
    backend::emit(*events_, transactionSent, std::move(args));
  }
}

// Turns a decimal amount into the hex text the route request carries: "16" becomes "0x10", and an
// empty text counts as zero. Anything parseDecimal refuses throws with the offending text in the
// message, which suggestedRoutes passes on to failRequest.
std::string amountText(std::string_view decimal) {
  if (decimal.empty()) return "0x0";
  core::types::UInt256 value;
  try {
    value = core::types::parseDecimal(decimal);
  } catch (const core::ValueError&) {
    throw core::ValueError("invalid amount: " + std::string(decimal));
  }
  return "0x" + core::types::toHex(value);
}

void Service::failRequest(std::string_view uuid, std::string_view message) {
  // A failure of a request that has been replaced is dropped here; passed on, it would reach
  // suggestedRoutesReady and be logged there as a uuid mismatch.
  if (lastRequestForSuggestedRoutes_.first != uuid) return;
  prepareSuggestedRoutes(uuid, {}, "", "-1", message);
}

void Service::suggestedRoutes(
    std::string_view uuid, SendType sendType, std::string_view fromAddress,
    std::string_view toAddress, std::string_view token, bool tokenIsOwnerToken,
    std::string_view amountIn, std::string_view toToken, std::string_view amountOut,
    std::int64_t fromChainId, std::int64_t toChainId, double slippagePercentage,
    const std::vector<std::pair<std::string, std::string>>& extraParamsTable) {
  // Recorded before the backend is asked, since both the answer and a failure are matched against
  // it. From here on, answers to the previous request are stale.
  lastRequestForSuggestedRoutes_ = {std::string(uuid), sendType};
  backend::guarded(
      [&] {
        backend::RouteInputParams params;
        params.uuid = std::string(uuid);
        params.sendType = ordinal(sendType);
        params.addrFrom = std::string(fromAddress);
        params.addrTo = std::string(toAddress);
        params.amountIn = amountText(amountIn);
        params.amountOut = amountText(amountOut);
        params.extraParams = extraParamsTable;
        // Works on the copy in `params`, so the caller's table keeps the name as typed. Other keys
        // pass through untouched, and a refused name ends the whole request before the backend is
        // called.
        for (auto& [key, value] : params.extraParams) {
          if (key != "username") continue;
          // A name the ENS would refuse is not sent to be registered.
          if (!contacts::isAcceptableEnsName(value))
            throw core::ValueError("the username is no valid ENS name");
          // A registration is always under the subdomain, the name its check asked about
          // ("famous.eth" typed there is "famous.eth.mirvok.eth"); a name the user holds is
          // released or given its key as itself.
          value = sendType == SendType::ENSRegister ? contacts::subdomainName(value, true)
                                                    : contacts::addDomain(value);
        }

        if (sendType == SendType::ERC721Transfer || sendType == SendType::ERC1155Transfer) {
          // For collectibles `token` is already the key the backend wants and serves both sides;
          // for other send types it is a group key and has to be resolved to one token on a given
          // chain.
          params.tokenKey = std::string(token);
          params.toTokenKey = std::string(token);
        } else {
          // Without a token service each lookup gives null, so the request fails with the "no
          // token" error instead of going out with an empty key.
          const auto itemOf = [&](std::string_view groupKey, std::int64_t chainId) {
            return tokenService_ ? tokenService_->getTokenByGroupKeyAndChainId(groupKey, chainId)
                                 : nullptr;
          };
          // Always throws, which is what allows `from` and `to` to be dereferenced below without
          // another test.
          const auto noToken = [](std::string_view side, std::string_view groupKey,
                                  std::int64_t chainId) {
            throw core::ValueError("no token (" + std::string(side) +
                                   ") found for group key: " + std::string(groupKey) +
                                   " and chain id: " + std::to_string(chainId));
          };
          const auto from = itemOf(token, fromChainId);
          if (!from) noToken("from", token, fromChainId);
          // The destination defaults to the source token. A different, non-blank `toToken` is
          // looked up on the destination chain; failing that, a bridge looks for the same asset
          // there, and any other send type keeps the source token.
          auto to = from;
          if (!global::isBlank(toToken) && toToken != token) {
            to = itemOf(toToken, toChainId);
            if (!to) noToken("to", toToken, toChainId);
          } else if (sendType == SendType::Bridge) {
            // Uses the cross-chain id, which names the asset on every chain: "eth-native" from
            // chain 1 to chain 10 gives the zero address keyed "1-…" as source and "10-…" as
            // destination, if the service knows both.
            to = itemOf(from->crossChainId, toChainId);
            if (!to) noToken("to", token, toChainId);
          }
          params.tokenKey = from->key;
          params.toTokenKey = to->key;
        }
        params.tokenIDIsOwnerToken = tokenIsOwnerToken;
        params.fromChainID = fromChainId;
        params.toChainID = toChainId;
        params.slippagePercentage = slippagePercentage;
        // Returns no route; the outcome comes as a WalletSuggestedRoutes signal and is picked up
        // by onSuggestedRoutes.
        backend::suggestedRoutesAsync(params);
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::transactionService, "suggestedRoutes", "exception", text);
        failRequest(uuid, text);
      });
}

// The community counterpart of suggestedRoutes, with the same handling of uuid and failures. No
// token lookup is needed: the chain's native coin is used on both sides, both chains are the same,
// and what the operation is about travels in a JSON object of its own.
void Service::suggestedCommunityRoutes(
    std::string_view uuid, SendType sendType, std::int64_t chainId, std::string_view fromAddress,
    std::string_view communityId, std::string_view signerPubKey,
    const std::vector<std::string>& tokenIds, const std::vector<std::string>& walletAddresses,
    const std::vector<JsonNode>& transferDetails, std::string_view tokenDeploymentSignature,
    const JsonNode& ownerTokenParameters, const JsonNode& masterTokenParameters,
    const JsonNode& deploymentParameters) {
  lastRequestForSuggestedRoutes_ = {std::string(uuid), sendType};
  backend::guarded(
      [&] {
        // Inside the guarded part because a chain id below 1 makes it throw; the caller then gets
        // a failed answer through failRequest.
        const std::string nativeKey = token::createNativeTokenItem(chainId)->key;
        JsonNode community = JsonNode::object();
        community["communityID"] = std::string(communityId);
        community["signerPubKey"] = std::string(signerPubKey);
        community["tokenIds"] = tokenIds;
        community["walletAddresses"] = walletAddresses;
        community["tokenDeploymentSignature"] = std::string(tokenDeploymentSignature);
        community["ownerTokenParameters"] = ownerTokenParameters;
        community["masterTokenParameters"] = masterTokenParameters;
        community["deploymentParameters"] = deploymentParameters;
        community["transferDetails"] = JsonNode(transferDetails);
        backend::RouteInputParams params;
        params.uuid = std::string(uuid);
        params.sendType = ordinal(sendType);
        params.addrFrom = std::string(fromAddress);
        // The route has no single recipient: the wallet addresses are in the community parameters,
        // so the zero address and zero amounts fill the ordinary fields.
        params.addrTo = kZeroAddress;
        params.amountIn = "0x0";
        params.amountOut = "0x0";
        params.tokenKey = nativeKey;
        params.toTokenKey = nativeKey;
        params.fromChainID = chainId;
        params.toChainID = chainId;
        params.communityRouteInputParams = std::move(community);
        backend::suggestedRoutesAsync(params);
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::transactionService, "Error loading fees", "msg", text);
        failRequest(uuid, text);
      });
}

void Service::storeUpdatedPrices(const WalletSignal& signal) {
  if (!tokenService_) return;
  bool changed = false;
  // The store call stands before the `||` on purpose: the other way round, the first change would
  // short-circuit the rest and their prices would not be stored. Listeners get one event for the
  // whole batch, and none if no price changed.
  for (const auto& [key, price] : signal.updatedPrices)
    changed = tokenService_->storeTokenPrice(key, price) || changed;
  if (changed) backend::emit(*events_, token::tokensMarketValuesUpdated);
}

void Service::onSuggestedRoutes(const WalletSignal& signal) {
  // Done before the uuid test, so prices from a stale answer are still kept, and before the route
  // is prepared, because addCommunityCosts reads the native coin's price from that same table.
  storeUpdatedPrices(signal);
  // A stale answer goes without a word.
  if (signal.uuid != lastRequestForSuggestedRoutes_.first) return;
  prepareSuggestedRoutes(signal.uuid, signal.bestRoute, signal.bestRouteRaw, signal.errorCode,
                         signal.error);
}

void Service::suggestedRoutesReady(std::shared_ptr<SuggestedRoutesArgs> args) {
  if (!args) return;
  // Tested once more at the point of emitting, whichever way the arguments came. Here a mismatch
  // is logged as an error, while onSuggestedRoutes drops a stale answer silently.
  if (args->uuid != lastRequestForSuggestedRoutes_.first) {
    LOG_ERROR(topics::transactionService,
              "cannot emit suggested routes ready signal, uuid mismatch");
    return;
  }
  // The namespace is spelled out because inside the class the plain name means this method, not
  // the event.
  backend::emit(*events_, transaction::suggestedRoutesReady, std::move(args));
}

// Leaves the recorded request as it is, so an answer already on its way is still delivered. A
// failure is only logged; the caller is not told.
void Service::stopSuggestedRoutesAsyncCalculation() {
  backend::guarded(
      [&] {
        backend::callPrivateRPC("wallet_stopSuggestedRoutesAsyncCalculation", JsonNode::array());
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::transactionService, "stopSuggestedRoutesAsyncCalculation", "exception",
                  text);
      });
}

}  // namespace services::transaction
