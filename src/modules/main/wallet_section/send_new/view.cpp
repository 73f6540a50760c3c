/*
 * Connects the router send screen in QML with its module. Most calls go straight to the module,
 * but a route request first passes through fetchSuggestedRoutes, which checks the send type,
 * empties the path model and turns text arguments into typed values. Answers come back through the
 * emit methods, each of which raises one signal declared in staticClassInfo. One path model serves
 * the view for its whole life and is refilled, not replaced.
 */
#include "modules/main/wallet_section/send_new/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::wallet_section::send_new {

View::View(ModuleInterface& delegate)
    : ScreenView(delegate), pathModel_(dispatch::make<PathModel>()) {}

// Releases the path model even if the owner did not. A virtual call made in a destructor runs this
// class's own release.
View::~View() {
  release();
}

// The path model goes before the view that hands it out. The pointer is kept, so pathModel() can
// still be dereferenced and a second release finds an object.
void View::release() {
  pathModel_->release();
  QObjectBase::release();
}

const dispatch::ClassInfo& View::staticClassInfo() {
  using M = ModuleInterface;
  // Built once, on the first call. A slot entry runs a method of this view, while a forward entry
  // names a method of the module's interface and needs no code here. Signal names, argument order
  // and argument types must agree with the emitSignal calls below, and the listed argument names
  // must follow the order of the method's parameters.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal<std::string, std::string, std::string, std::string>(
              "signingRequested", {"keyUid", "txHash", "path", "address"})
          .signal(dispatch::SignalDefinition{"suggestedRoutesReady",
                                             {{"uuid", dispatch::MetaType::QString},
                                              {"pathModel", dispatch::MetaType::QVariant},
                                              {"errCode", dispatch::MetaType::QString},
                                              {"errDescription", dispatch::MetaType::QString}}})
          .signal<std::string, std::string>("transactionSendingComplete", {"txHash", "status"})
          .signal<std::string, std::int64_t, bool, std::string, std::string>(
              "transactionSent", {"uuid", "chainId", "approvalTx", "txHash", "error"})
          .signal<std::string>("successfullyAuthenticated", {"uuid"})
          .slot("fetchSuggestedRoutes", &View::fetchSuggestedRoutes,
                {"uuid", "sendType", "chainId", "accountFrom", "accountTo", "amountIn",
                 "tokenGroupKey", "amountOut", "toTokenGroupKey", "slippagePercentageString",
                 "extraParamsJson"})
          .forward("resetData", &M::resetData)
          .forward("authenticateAndTransfer", &M::authenticateAndTransfer, {"uuid", "fromAddr"})
          .forward("onSigningResult", &M::onSigningResult, {"signature"})
          .forward("setFeeMode", &M::setFeeMode,
                   {"feeMode", "routerInputParamsUuid", "pathName", "chainId", "isApprovalTx",
                    "communityId"})
          .forward("setCustomTxDetails", &M::setCustomTxDetails,
                   {"nonce", "gasAmount", "gasPrice", "maxFeesPerGas", "priorityFee",
                    "routerInputParamsUuid", "pathName", "chainId", "isApprovalTx", "communityId"})
          .forward("getEstimatedTime", &M::getEstimatedTime,
                   {"chainId", "gasPrice", "maxFeesPerGas", "priorityFee"})
          .build();
  return info;
}

void View::fetchSuggestedRoutes(const std::string& uuid, int sendType, std::int64_t chainId,
                                const std::string& accountFrom, const std::string& accountTo,
                                const std::string& amountIn, const std::string& tokenGroupKey,
                                const std::string& amountOut, const std::string& toTokenGroupKey,
                                const std::string& slippagePercentageString,
                                const std::string& extraParamsJson) {
  // A number that is no known send type ends the call before anything changes: the paths shown
  // stay, and the module is not asked.
  const auto type = send::sendTypeOf(sendType);
  if (!type) return;
  // Emptied before the module is asked, so paths of an earlier request are not shown as the answer
  // to this one. Doing it after the call could wipe an answer that arrived during it.
  pathModel_->setItems({});
  const auto extraParams = send::extraParamsTable(extraParamsJson);
  // The send type takes part in reading the slippage text, so the type has to be resolved first.
  const double slippage = send::slippagePercentage(*type, slippagePercentageString);
  delegate_.suggestedRoutes(uuid, *type, chainId, accountFrom, accountTo, amountIn, tokenGroupKey,
                            amountOut, toTokenGroupKey, slippage, extraParams);
}

// All four arguments are strings, so a swapped pair would compile and reach QML under the wrong
// names. Keep the order of the signal's declaration.
void View::emitSigningRequested(const std::string& keyUid, const std::string& txHash,
                                const std::string& path, const std::string& address) {
  emitSignal("signingRequested", keyUid, txHash, path, address);
}

// The paths are not passed in: the signal carries the view's own model, so the caller must fill it
// before calling this. On an error the model goes out with whatever it holds at that moment.
void View::emitSuggestedRoutesReady(const std::string& uuid, const std::string& errCode,
                                    const std::string& errDescription) {
  emitSignal("suggestedRoutesReady", uuid, dispatch::QVariant(*pathModel_), errCode,
             errDescription);
}

void View::emitTransactionSendingComplete(const std::string& txHash, const std::string& status) {
  emitSignal("transactionSendingComplete", txHash, status);
}

// One route can report several transactions under the same uuid. The chain id and approvalTx tell
// them apart.
void View::emitTransactionSent(const std::string& uuid, std::int64_t chainId, bool approvalTx,
                               const std::string& txHash, const std::string& error) {
  emitSignal("transactionSent", uuid, chainId, approvalTx, txHash, error);
}

void View::emitSuccessfullyAuthenticated(const std::string& uuid) {
  emitSignal("successfullyAuthenticated", uuid);
}

}  // namespace modules::main::wallet_section::send_new
