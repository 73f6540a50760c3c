/*
 * Takes a send from route request to final status. load subscribes to the service events before
 * the view loads; suggestedRoutes remembers the id of its request, and the matching answer arrives
 * in suggestedRoutesReady, which fills both chain pickers and hands the routes to the view.
 * authenticateAndTransfer starts the transfer in road_, and the signing requests, signatures and
 * sent reports that follow pass through the same object, which reaches QML by way of askSignature
 * and reportSent. Status changes go straight to the view.
 */
#include "modules/main/wallet_section/send/module.h"

#include <algorithm>
#include <utility>

#include "core/logging/log.h"
#include "global/global_singleton.h"
#include "services/network/event_args.h"
#include "services/transaction/event_args.h"
#include "services/transaction/service.h"
#include "services/wallet_account/service.h"

namespace modules::main::wallet_section::send {

namespace topics = core::logging::topics;
namespace tx = services::transaction;

namespace {

// The test is a range over enum ordinals, so the community kinds must stay contiguous between
// these two; a kind declared in between is counted with them.
bool isCommunityKind(backend::SendType sendType) {
  const auto ordinal = static_cast<int>(sendType);
  return ordinal >= static_cast<int>(backend::SendType::CommunityBurn) &&
         ordinal <= static_cast<int>(backend::SendType::CommunitySetSignerPubKey);
}

std::shared_ptr<services::currency::CurrencyAmount> zeroAmount() {
  return services::currency::newCurrencyAmount(0.0, "", "", 0, true);
}

// Joins two records of the same path: p gives the amounts, gas and approval data, p2 just the four
// fees in wei. Passing records of different paths would mix their costs.
std::shared_ptr<SuggestedRouteItem> routeItemOf(const backend::TransactionPathDto& p,
                                                const backend::router::TransactionPathDtoV2& p2) {
  using core::types::toDecimal;
  SuggestedRoute r;
  r.bridgeName = p.bridgeName;
  r.fromNetwork = p.fromNetwork.chainId;
  r.toNetwork = p.toNetwork.chainId;
  r.maxAmountIn = toDecimal(p.maxAmountIn);
  r.amountIn = toDecimal(p.amountIn);
  r.amountOut = toDecimal(p.amountOut);
  r.gasAmount = std::to_string(p.gasAmount);
  r.gasFees = newGasFeesItem(p.gasFees ? *p.gasFees : backend::GasFeesDto{});
  r.tokenFees = p.tokenFees;
  r.cost = p.cost;
  r.estimatedTime = p.estimatedTime;
  r.amountInLocked = p.amountInLocked;
  r.isFirstSimpleTx = p.isFirstSimpleTx;
  r.isFirstBridgeTx = p.isFirstBridgeTx;
  r.approvalRequired = p.approvalRequired;
  r.approvalGasFees = p.approvalGasFees;
  r.approvalAmountRequired = toDecimal(p.approvalAmountRequired);
  r.approvalContractAddress = p.approvalContractAddress;
  r.slippagePercentage = p.slippagePercentage;
  r.txFeeInWei = toDecimal(p2.txFee);
  r.txL1FeeInWei = toDecimal(p2.txL1Fee);
  r.approvalFeeInWei = toDecimal(p2.approvalFee);
  r.approvalL1FeeInWei = toDecimal(p2.approvalL1Fee);
  return newSuggestedRouteItem(std::move(r));
}

// `bestRoute` in the order the conversion gave `best`: stably by source chain.
std::vector<std::shared_ptr<backend::router::TransactionPathDtoV2>> pairedWithBest(
    std::vector<std::shared_ptr<backend::router::TransactionPathDtoV2>> bestRoute) {
  // Entries are later matched by index, so paths from one chain must keep their order: source
  // chains 10, 1, 10 become 1, then the first 10, then the second. A null entry counts as chain 0.
  std::stable_sort(bestRoute.begin(), bestRoute.end(), [](const auto& a, const auto& b) {
    return (a ? a->fromChain.chainId : 0) < (b ? b->fromChain.chainId : 0);
  });
  return bestRoute;
}

}  // namespace

Module::Module(wallet_section::ModuleInterface& delegate, const Services& services)
    : delegate_(delegate),
      services_(services),
      view_(static_cast<ModuleInterface&>(*this)),
      road_(*this, services.transactionService.get()),
      subscriptions_(services.events) {}

Module::~Module() {
  release();
}

// The handlers capture this and use the view, so they go first; otherwise an event could reach a
// released view. The destructor calls this again after an explicit release, so both steps must
// bear repeating.
void Module::release() {
  subscriptions_.clear();
  view_.release();
}

void Module::load() {
  global::engineInstance()->setRootContextProperty("walletSectionSend", view_.variant());
  subscriptions_.on(services::network::networkEnabledUpdated,
                    [this](const backend::Args&) { refreshNetworks(); });
  subscriptions_.on(tx::transactionSent, [this](const tx::TransactionArgs& args) {
    // Either record may be missing: without a sent transaction the hash is empty and the approval
    // flag false, and without an error response the error text is empty.
    const auto& sent = args.sentTransaction;
    const auto& error = args.sendDetails.errorResponse;
    transactionWasSent(args.sendDetails.uuid, args.sendDetails.fromChain,
                       sent ? sent->approvalTx : false, sent ? sent->hash : std::string(),
                       error ? error->details : std::string());
  });
  subscriptions_.on(tx::suggestedRoutesReady, [this](const tx::SuggestedRoutesArgs& args) {
    // Community operations share this event; their answers are dropped by kind before the id is
    // looked at.
    if (isCommunityKind(args.sendType)) return;
    suggestedRoutesReady(args.uuid, args.suggestedRoutes, args.errCode, args.errDescription);
  });
  subscriptions_.on(tx::signRouterTransactions,
                    [this](const tx::RouterTransactionsForSigningArgs& args) {
                      prepareSignaturesForTransactions(args.data);
                    });
  subscriptions_.on(tx::transactionStatusChanged, [this](const tx::TransactionArgs& args) {
    transactionSendingComplete(args.sentTransaction ? args.sentTransaction->hash : std::string(),
                               args.status);
  });
  view_->load();
}

void Module::viewDidLoad() {
  refreshNetworks();
  moduleLoaded_ = true;
  delegate_.sendModuleDidLoad();
}

void Module::suggestedRoutes(const std::string& uuid, backend::SendType sendType,
                             const std::string& accountFrom, const std::string& accountTo,
                             const std::string& token, bool isOwnerToken,
                             const std::string& amountIn, const std::string& toToken,
                             const std::string& amountOut, std::int64_t fromChainID,
                             std::int64_t toChainID, double slippagePercentage,
                             const ExtraParams& extraParamsTable) {
  road_.drop();
  // Stored before the service is asked, so even an answer given during the call passes the id
  // check, while answers to requests with another id no longer match.
  routesUuid_ = uuid;
  if (!services_.transactionService) return;
  services_.transactionService->suggestedRoutes(
      uuid, sendType, accountFrom, accountTo, token, isOwnerToken, amountIn, toToken, amountOut,
      fromChainID, toChainID, slippagePercentage, extraParamsTable);
}

void Module::suggestedRoutesReady(const std::string& uuid,
                                  const backend::SuggestedRoutesDto& routes,
                                  const std::string& errCode, const std::string& errDescription) {
  if (uuid != routesUuid_) return;
  // The lists are paired by index below, so unequal lengths cannot be matched; the view then keeps
  // its previous routes and no ready signal goes out.
  if (routes.best.size() != routes.bestRoute.size()) {
    LOG_ERROR(topics::walletSendModule,
              "suggestedRoutes.best and suggestedRoutes.bestRoute have different lengths");
    return;
  }
  const auto bestRoute = pairedWithBest(routes.bestRoute);
  std::vector<std::shared_ptr<SuggestedRouteItem>> items;
  for (std::size_t i = 0; i < routes.best.size(); ++i) {
    if (!routes.best[i] || !bestRoute[i]) continue;
    items.push_back(routeItemOf(*routes.best[i], *bestRoute[i]));
  }
  auto model = newSuggestedRouteModel();
  model->setItems(items);
  auto estimate =
      newGasEstimateItem(routes.gasTimeEstimate ? *routes.gasTimeEstimate : backend::FeesDto{});
  auto toNetworks = dispatch::make<NetworkRouteModel>();
  std::vector<NetworkRouteItem> rows;
  for (const auto& entry : routes.toNetworks)
    if (entry)
      rows.push_back(initNetworkRouteItem(entry->chainId, 0, true, zeroAmount(),
                                          core::types::toDecimal(entry->amountOut)));
  toNetworks->setItems(std::move(rows));
  // Keyed by chain id: with just chain 10 in it, paths leaving chain 10 are passed false below and
  // paths leaving chain 1 are passed true.
  const auto noGas =
      services_.walletAccountService
          ? services_.walletAccountService->getChainsWithNoGasFromError(errCode, errDescription)
          : std::map<std::int64_t, std::string>{};
  auto& from = view_->fromNetworksRouteModel();
  auto& to = view_->toNetworksRouteModel();
  // Amounts of the previous answer are cleared before the loop, since a chain in no new path is
  // not visited by it.
  from.resetPathAmounts();
  to.resetPathAmounts();
  for (const auto& item : items) {
    from.updateFromNetworks(*item, !noGas.contains(item->getfromNetwork()));
    to.updateToNetworks(*item);
  }
  // Routes and error are set before the signal, so a QML handler that reads the view on it finds
  // the new answer.
  view_->setTransactionRoutes(newTransactionRoutes(uuid, std::move(model), std::move(estimate),
                                                   routes.amountToReceive, std::move(toNetworks),
                                                   routes.rawBest));
  view_->setErr(errCode, errDescription);
  view_->emitSuggestedRoutesReady();
}

void Module::reevaluateSwap(const std::string& uuid, std::int64_t chainId, bool isApprovalTx) {
  if (services_.transactionService)
    services_.transactionService->reevaluateRouterPath(uuid, "Paraswap", chainId, isApprovalTx);
}

void Module::filterChanged(const std::vector<std::string>& addresses,
                           const std::vector<std::int64_t>&, bool isDirty) {
  // An unchanged filter is ignored, so accounts chosen on the screen since then stay. Otherwise
  // the first address becomes both sender and receiver: a filter of A and B selects A twice.
  if (!isDirty || addresses.empty()) return;
  view_->setSenderAccount(addresses.front());
  view_->setReceiverAccount(addresses.front());
}

void Module::authenticateAndTransfer(const std::string& uuid) {
  // The sender is read from the view now, not from the route request.
  road_.begin(uuid, view_->getSelectedSenderAccountAddress());
}

void Module::prepareSignaturesForTransactions(
    const backend::router::RouterTransactionsForSigning& request) {
  road_.prepareSignatures(request);
}

void Module::onSigningResult(const std::string& signature) {
  road_.onSigningResult(signature);
}

void Module::transactionWasSent(const std::string& uuid, std::int64_t chainId, bool approvalTx,
                                const std::string& txHash, const std::string& error) {
  road_.wasSent(uuid, chainId, approvalTx, txHash, error);
}

void Module::transactionSendingComplete(const std::string& txHash, const std::string& status) {
  // Emitted for each status change the service reports, without comparing the hash with a transfer
  // of this screen.
  view_->emitTransactionSendingComplete(txHash, status);
}

void Module::resetData() {
  road_.reset();
}

void Module::askSignature(const PendingTransfer& pending, const std::string& hash) {
  view_->emitSigningRequested(pending.keyUid, hash, pending.fromAddrPath, pending.fromAddr);
}

void Module::reportSent(const std::string& uuid, std::int64_t chainId, bool approvalTx,
                        const std::string& txHash, const std::string& error) {
  view_->emitTransactionSent(uuid, chainId, approvalTx, txHash, error);
}

}  // namespace modules::main::wallet_section::send
