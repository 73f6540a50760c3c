#include "modules/main/wallet_section/send_new/module.h"

#include <memory>
#include <vector>

#include "core/logging/log.h"
#include "global/global_singleton.h"
#include "modules/main/events.h"
#include "services/transaction/event_args.h"
#include "services/transaction/service.h"

namespace modules::main::wallet_section::send_new {

namespace topics = core::logging::topics;
namespace tx = services::transaction;

Module::Module(wallet_section::ModuleInterface& delegate, const Services& services)
    : delegate_(delegate),
      events_(services.events),
      transactionService_(services.transactionService),
      view_(static_cast<ModuleInterface&>(*this)),
      subscriptions_(services.events) {}

Module::~Module() {
  release();
}

void Module::release() {
  subscriptions_.clear();
  view_.release();
}

void Module::load() {
  global::engineInstance()->setRootContextProperty("walletSectionSendNew", view_.variant());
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
  subscriptions_.on(tx::transactionStatusChanged, [this](const tx::TransactionArgs& args) {
    transactionSendingComplete(args.sentTransaction ? args.sentTransaction->hash : std::string(),
                               args.status);
  });
  view_->load();
}

void Module::viewDidLoad() {
  moduleLoaded_ = true;
  delegate_.sendModuleDidLoad();
}

void Module::suggestedRoutes(const std::string& uuid, backend::SendType sendType,
                             std::int64_t chainId, const std::string& accountFrom,
                             const std::string& accountTo, const std::string& amountIn,
                             const std::string& tokenGroupKey, const std::string& amountOut,
                             const std::string& toTokenGroupKey, double slippagePercentage,
                             const send::ExtraParams& extraParams) {
  clearTmpData();
  routesUuid_ = uuid;
  if (!transactionService_) return;
  transactionService_->suggestedRoutes(uuid, sendType, accountFrom, accountTo, tokenGroupKey, false,
                                       amountIn, toTokenGroupKey, amountOut, chainId, chainId,
                                       slippagePercentage, extraParams);
}

void Module::suggestedRoutesReady(const tx::SuggestedRoutesArgs& args) {
  if (args.uuid != routesUuid_) return;
  std::vector<std::shared_ptr<PathItem>> items;
  for (const auto& route : args.routes)
    if (route) items.push_back(buildPathItem(*route));
  view_->pathModel().setItems(std::move(items));
  view_->emitSuggestedRoutesReady(args.uuid, args.errCode, args.errDescription);
}

void Module::resetData() {
  if (transactionService_) transactionService_->stopSuggestedRoutesAsyncCalculation();
  // A popup closed while QML is asked for a signature leaves the transfer to its answer.
  if (pending_.txHashBeingProcessed.empty()) clearTmpData(tmpClearLocalDataLater_);
}

void Module::authenticateAndTransfer(const std::string& uuid, const std::string& fromAddr) {
  pending_.uuid = uuid;
  pending_.fromAddr = fromAddr;
  pending_.resolvedSignatures.clear();
  tmpClearLocalDataLater_ = true;
  const std::string error =
      transactionService_ ? transactionService_->transfer(uuid) : "no transaction service";
  if (!error.empty()) reportFailure(uuid, error);
}

void Module::prepareSignaturesForTransactions(
    const backend::router::RouterTransactionsForSigning& request) {
  const std::string uuid = request.sendDetails ? request.sendDetails->uuid : std::string();
  if (uuid != pending_.uuid || pending_.uuid.empty()) return;
  const std::string error = pending_.accept(request);
  if (!error.empty()) {
    LOG_ERROR(topics::walletSendModule, "prepareSignaturesForTransactions failed: ", "msg", error);
    reportFailure(uuid, error);
    return;
  }
  requestNextSignature();
}

void Module::requestNextSignature() {
  if (const auto& hash = pending_.nextUnsigned(); !hash.empty()) {
    view_->emitSigningRequested(pending_.keyUid, hash, pending_.fromAddrPath, pending_.fromAddr);
    return;
  }
  view_->emitSuccessfullyAuthenticated(pending_.uuid);
  sendSignedTransactions();
}

void Module::onSigningResult(const std::string& signature) {
  if (signature.empty()) {
    reportFailure(pending_.uuid, "authenticationCanceled");
    return;
  }
  if (pending_.txHashBeingProcessed.empty()) return;
  pending_.store(signature);
  requestNextSignature();
}

void Module::sendSignedTransactions() {
  const std::string error = pending_.send(transactionService_.get());
  if (error.empty()) return;
  LOG_ERROR(topics::walletSendModule, "sendSignedTransactions failed: ", "msg", error);
  reportFailure(pending_.uuid, error);
}

void Module::reportFailure(const std::string& uuid, const std::string& error) {
  transactionWasSent(uuid, 0, false, "", error);
  clearTmpData();
}

void Module::transactionWasSent(const std::string& uuid, std::int64_t chainId, bool approvalTx,
                                const std::string& txHash, const std::string& error) {
  // Both send screens hear every outcome; only this screen's own touches its transfer.
  const bool ours = uuid.empty() || uuid == pending_.uuid;
  if (ours) tmpClearLocalDataLater_ = false;
  if (txHash.empty()) {
    view_->emitTransactionSent(ours ? pending_.uuid : uuid, 0, false, "", error);
  } else {
    view_->emitTransactionSent(uuid, chainId, approvalTx, txHash, error);
  }
  if (ours) clearTmpData(approvalTx);
}

void Module::transactionSendingComplete(const std::string& txHash, const std::string& status) {
  view_->emitTransactionSendingComplete(txHash, status);
}

void Module::clearTmpData(bool keepPendingTx) {
  pending_.clear(keepPendingTx);
}

void Module::notifyFailure(const std::string& title, const std::string& error) {
  if (error.empty() || !events_) return;
  auto args = std::make_shared<main::NotificationArgs>();
  args->title = title;
  args->message = error;
  backend::emit(*events_, main::displayAppNotification, args);
}

void Module::setFeeMode(int feeMode, const std::string& routerInputParamsUuid,
                        const std::string& pathName, int chainId, bool isApprovalTx,
                        const std::string& communityId) {
  if (!transactionService_) return;
  notifyFailure("Setting fee mode",
                transactionService_->setFeeMode(feeMode, routerInputParamsUuid, pathName, chainId,
                                                isApprovalTx, communityId));
}

void Module::setCustomTxDetails(int nonce, int gasAmount, const std::string& gasPrice,
                                const std::string& maxFeesPerGas, const std::string& priorityFee,
                                const std::string& routerInputParamsUuid,
                                const std::string& pathName, int chainId, bool isApprovalTx,
                                const std::string& communityId) {
  if (!transactionService_) return;
  notifyFailure("Setting custom fee",
                transactionService_->setCustomTxDetails(
                    nonce, gasAmount, gasPrice, maxFeesPerGas, priorityFee, routerInputParamsUuid,
                    pathName, chainId, isApprovalTx, communityId));
}

int Module::getEstimatedTime(int chainId, const std::string& gasPrice,
                             const std::string& maxFeesPerGas, const std::string& priorityFee) {
  if (!transactionService_) return 0;
  return static_cast<int>(transactionService_->getTransactionEstimatedTime(
      chainId, gasPrice, maxFeesPerGas, priorityFee));
}

}  // namespace modules::main::wallet_section::send_new
