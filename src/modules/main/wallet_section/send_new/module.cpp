/*
 * Connects the router send screen with the transaction service. Service events enter through the
 * subscriptions made in load, and each is turned into a call on this module. Route answers are
 * checked against the latest request id and go to the view's path model, while the transfer steps
 * are handed to road_, which calls back through askSignature, allSigned and reportSent to reach
 * the view. Failed fee changes take another way and appear as app notifications.
 */
#include "modules/main/wallet_section/send_new/module.h"

#include <memory>
#include <vector>

#include "global/global_singleton.h"
#include "modules/main/events.h"
#include "services/transaction/event_args.h"
#include "services/transaction/service.h"

namespace modules::main::wallet_section::send_new {

namespace tx = services::transaction;

// The module hands itself out twice, to view_ as its delegate and to road_ as its Screen; the cast
// selects the ModuleInterface side for the view. The road gets a bare service pointer, which may
// be null, and only stores it along with the reference during construction.
Module::Module(wallet_section::ModuleInterface& delegate, const Services& services)
    : delegate_(delegate),
      events_(services.events),
      transactionService_(services.transactionService),
      view_(static_cast<ModuleInterface&>(*this)),
      road_(*this, services.transactionService.get()),
      subscriptions_(services.events) {}

Module::~Module() {
  release();
}

// Subscriptions go first, because their handlers use view_ and must not run once it is released.
void Module::release() {
  subscriptions_.clear();
  view_.release();
}

// The view is published to QML and the handlers are in place before the view loads, so events
// raised from then on are not missed.
void Module::load() {
  global::engineInstance()->setRootContextProperty("walletSectionSendNew", view_.variant());
  // An event without a sent transaction yields an empty hash, which the road treats as a failure;
  // the error text is the response's details, or empty if there is no error response.
  subscriptions_.on(tx::transactionSent, [this](const tx::TransactionArgs& args) {
    const auto& sent = args.sentTransaction;
    const auto& error = args.sendDetails.errorResponse;
    transactionWasSent(args.sendDetails.uuid, args.sendDetails.fromChain,
                       sent ? sent->approvalTx : false, sent ? sent->hash : std::string(),
                       error ? error->details : std::string());
  });
  subscriptions_.on(tx::suggestedRoutesReady,
                    [this](const tx::SuggestedRoutesArgs& args) { suggestedRoutesReady(args); });
  subscriptions_.on(tx::signRouterTransactions,
                    [this](const tx::RouterTransactionsForSigningArgs& args) {
                      prepareSignaturesForTransactions(args.data);
                    });
  // Status changes carry no check against the request id, so the screen hears of all transactions
  // and has to tell them apart by hash.
  subscriptions_.on(tx::transactionStatusChanged, [this](const tx::TransactionArgs& args) {
    transactionSendingComplete(args.sentTransaction ? args.sentTransaction->hash : std::string(),
                               args.status);
  });
  view_->load();
}

void Module::viewDidLoad() {
  // The flag is set before the parent is told, so a parent that asks back at once finds the module
  // loaded.
  moduleLoaded_ = true;
  delegate_.sendModuleDidLoad();
}

void Module::suggestedRoutes(const std::string& uuid, backend::SendType sendType,
                             std::int64_t chainId, const std::string& accountFrom,
                             const std::string& accountTo, const std::string& amountIn,
                             const std::string& tokenGroupKey, const std::string& amountOut,
                             const std::string& toTokenGroupKey, double slippagePercentage,
                             const send::ExtraParams& extraParams) {
  // New routes make the previous transfer's hashes and signatures pointless, so they are dropped
  // before the request.
  road_.drop();
  // Stored before the service is called, so that an answer arriving during the call already
  // matches.
  routesUuid_ = uuid;
  if (!transactionService_) return;
  // The same chainId is passed as source and destination, so this screen asks for routes within
  // one chain. The literal false is the owner-token flag.
  transactionService_->suggestedRoutes(uuid, sendType, accountFrom, accountTo, tokenGroupKey, false,
                                       amountIn, toTokenGroupKey, amountOut, chainId, chainId,
                                       slippagePercentage, extraParams);
}

void Module::suggestedRoutesReady(const tx::SuggestedRoutesArgs& args) {
  // Drops answers to earlier requests: after requests "a" and then "b", a late answer for "a" is
  // ignored and cannot overwrite the paths of "b".
  if (args.uuid != routesUuid_) return;
  std::vector<std::shared_ptr<PathItem>> items;
  for (const auto& route : args.routes)
    if (route) items.push_back(buildPathItem(*route));
  // The model is filled before the signal, so QML reads the new paths when it reacts. An answer
  // without routes empties the model, and the signal still carries its error.
  view_->pathModel().setItems(std::move(items));
  view_->emitSuggestedRoutesReady(args.uuid, args.errCode, args.errDescription);
}

// The road decides what may go: it stops the route calculation, but a transfer waiting for a
// signature is kept.
void Module::resetData() {
  road_.reset();
}

void Module::authenticateAndTransfer(const std::string& uuid, const std::string& fromAddr) {
  road_.begin(uuid, fromAddr);
}

void Module::prepareSignaturesForTransactions(
    const backend::router::RouterTransactionsForSigning& request) {
  road_.prepareSignatures(request);
}

void Module::onSigningResult(const std::string& signature) {
  road_.onSigningResult(signature);
}

// Outcomes of other screens' transfers arrive here too; the road reports them but leaves its own
// pending transfer alone.
void Module::transactionWasSent(const std::string& uuid, std::int64_t chainId, bool approvalTx,
                                const std::string& txHash, const std::string& error) {
  road_.wasSent(uuid, chainId, approvalTx, txHash, error);
}

void Module::transactionSendingComplete(const std::string& txHash, const std::string& status) {
  view_->emitTransactionSendingComplete(txHash, status);
}

// The hash changes with each request while key, path and address come from the pending transfer,
// so QML gets all it needs to sign this one hash.
void Module::askSignature(const send::PendingTransfer& pending, const std::string& hash) {
  view_->emitSigningRequested(pending.keyUid, hash, pending.fromAddrPath, pending.fromAddr);
}

void Module::allSigned(const std::string& uuid) {
  view_->emitSuccessfullyAuthenticated(uuid);
}

// For a failure the road passes chain 0, no approval and an empty hash, so QML should look at the
// hash before it uses the chain.
void Module::reportSent(const std::string& uuid, std::int64_t chainId, bool approvalTx,
                        const std::string& txHash, const std::string& error) {
  view_->emitTransactionSent(uuid, chainId, approvalTx, txHash, error);
}

// An empty error means success, which lets callers pass a service result straight in without
// testing it first.
void Module::notifyFailure(const std::string& title, const std::string& error) {
  if (error.empty() || !events_) return;
  auto args = std::make_shared<main::NotificationArgs>();
  args->title = title;
  args->message = error;
  backend::emit(*events_, main::displayAppNotification, args);
}

// Success is silent here; only an error text from the service leads to a notification.
void Module::setFeeMode(int feeMode, const std::string& routerInputParamsUuid,
                        const std::string& pathName, std::int64_t chainId, bool isApprovalTx,
                        const std::string& communityId) {
  if (!transactionService_) return;
  notifyFailure("Setting fee mode",
                transactionService_->setFeeMode(feeMode, routerInputParamsUuid, pathName, chainId,
                                                isApprovalTx, communityId));
}

// Works like setFeeMode, but with explicit values for the transaction in place of a mode.
void Module::setCustomTxDetails(std::int64_t nonce, std::int64_t gasAmount,
                                const std::string& gasPrice, const std::string& maxFeesPerGas,
                                const std::string& priorityFee,
                                const std::string& routerInputParamsUuid,
                                const std::string& pathName, std::int64_t chainId,
                                bool isApprovalTx, const std::string& communityId) {
  if (!transactionService_) return;
  notifyFailure("Setting custom fee",
                transactionService_->setCustomTxDetails(
                    nonce, gasAmount, gasPrice, maxFeesPerGas, priorityFee, routerInputParamsUuid,
                    pathName, chainId, isApprovalTx, communityId));
}

// Without a service the estimate is 0, so the caller gets a number in either case.
int Module::getEstimatedTime(std::int64_t chainId, const std::string& gasPrice,
                             const std::string& maxFeesPerGas, const std::string& priorityFee) {
  if (!transactionService_) return 0;
  return static_cast<int>(transactionService_->getTransactionEstimatedTime(
      chainId, gasPrice, maxFeesPerGas, priorityFee));
}

}  // namespace modules::main::wallet_section::send_new
