/*
 * Holds what the user picks on the send screens and turns it into route requests to the module,
 * whose answers go back to QML as signals. staticClassInfo ties the string names QML uses to the
 * methods, and the forwarded names reach the module without passing through code here. Setters
 * store their value before they signal, so a listener that reads back gets the new one. For a
 * route answer, setTransactionRoutes and setErr have to run before emitSuggestedRoutesReady, which
 * sends whatever is stored at that moment.
 */
#include "modules/main/wallet_section/send/view.h"

#include <utility>

#include "dispatch/bridge_call.h"
#include "dispatch/class_builder.h"
#include "dispatch/dos_api.h"

namespace modules::main::wallet_section::send {

// The route set starts as an empty one, not a null pointer, because release, transactionRoutes()
// and emitSuggestedRoutesReady dereference it without a check.
View::View(ModuleInterface& delegate)
    : ScreenView(delegate),
      fromNetworksRouteModel_(dispatch::make<NetworkRouteModel>()),
      toNetworksRouteModel_(dispatch::make<NetworkRouteModel>()),
      transactionRoutes_(newEmptyTransactionRoutes()) {}

// An owner may have called release already, so the steps in it must tolerate a second run.
View::~View() {
  release();
}

// The objects this view owns are released before its own QObject, while the view's members are
// still intact.
void View::release() {
  fromNetworksRouteModel_->release();
  toNetworksRouteModel_->release();
  transactionRoutes_->release();
  QObjectBase::release();
}

// The table is built on the first call and shared by all views. Names are matched as text: a
// property's getter, setter and notify strings must equal slot and signal names registered above
// it, and emitSignal calls must use the same name, argument order and types. An empty setter
// string makes a property read-only for QML, so the sender address, for example, changes through
// the setSenderAccount or setSelectedSenderAccountAddress slot, which are the same method.
const dispatch::ClassInfo& View::staticClassInfo() {
  using V = View;
  using M = ModuleInterface;
  using dispatch::MetaType;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<V>("View")
          .signal("selectedSenderAccountAddressChanged")
          .signal("selectedReceiveAccountAddressChanged")
          .signal("fromNetworksRouteModelChanged")
          .signal("toNetworksRouteModelChanged")
          .signal("selectedAssetKeyChanged")
          .signal("showUnPreferredChainsChanged")
          .signal("sendTypeChanged")
          .signal("selectedRecipientChanged")
          .signal<std::string, std::int64_t, bool, std::string, std::string>(
              "transactionSent", {"uuid", "chainId", "approvalTx", "txHash", "error"})
          .signal<std::string, std::string, std::string, std::string>(
              "signingRequested", {"keyUid", "txHash", "path", "address"})
          .signal(dispatch::SignalDefinition{"suggestedRoutesReady",
                                             {{"suggestedRoutes", MetaType::QVariant},
                                              {"errCode", MetaType::QString},
                                              {"errDescription", MetaType::QString}}})
          .signal<std::string, std::string>("transactionSendingComplete", {"txHash", "status"})
          .slot("getSelectedSenderAccountAddress", &V::getSelectedSenderAccountAddress)
          .slot("setSelectedSenderAccountAddress", &V::setSenderAccount, {"address"})
          .slot("getSelectedReceiveAccountAddress", &V::getSelectedReceiveAccountAddress)
          .slot("setSelectedReceiveAccountAddress", &V::setReceiverAccount, {"address"})
          .slot("getfromNetworksRouteModel", &V::getfromNetworksRouteModel)
          .slot("gettoNetworksRouteModel", &V::gettoNetworksRouteModel)
          .slot("getSelectedAssetKey", &V::getSelectedAssetKey)
          .slot("setSelectedAssetKey", &V::setSelectedAssetKey, {"assetKey"})
          .slot("getShowUnPreferredChains", &V::getShowUnPreferredChains)
          .slot("toggleShowUnPreferredChains", &V::toggleShowUnPreferredChains)
          .slot("getSendType", &V::getSendType)
          .slot("setSendType", &V::setSendType, {"sendType"})
          .slot("getSelectedRecipient", &V::getSelectedRecipient)
          .slot("setSelectedRecipient", &V::setSelectedRecipient, {"selectedRecipient"})
          .slot("setSelectedTokenIsOwnerToken", &V::setSelectedTokenIsOwnerToken, {"isOwnerToken"})
          .slot("setSelectedTokenName", &V::setSelectedTokenName, {"tokenName"})
          .forward("authenticateAndTransfer", &M::authenticateAndTransfer, {"uuid"})
          .forward("onSigningResult", &M::onSigningResult, {"signature"})
          .forward("reevaluateSwap", &M::reevaluateSwap, {"uuid", "chainId", "isApprovalTx"})
          .slot("suggestedRoutes", &V::suggestedRoutes,
                {"uuid", "amountIn", "amountOut", "slippagePercentageString", "extraParamsJson"})
          .slot("updateRoutePreferredChains", &V::updateRoutePreferredChains, {"chainIds"})
          .slot("resetData", &V::resetData)
          .forward("splitAndFormatAddressPrefix", &M::splitAndFormatAddressPrefix,
                   {"text", "updateInStore"})
          .slot("getAddressFromFormattedString", &V::getAddressFromFormattedString, {"text"})
          .slot("fetchSuggestedRoutesWithParameters", &V::fetchSuggestedRoutesWithParameters,
                {"uuid", "accountFrom", "accountTo", "amountIn", "amountOut", "token", "toToken",
                 "fromChainID", "toChainID", "sendType", "slippagePercentageString"})
          .slot("setSenderAccount", &V::setSenderAccount, {"address"})
          .slot("setReceiverAccount", &V::setReceiverAccount, {"address"})
          .property({"selectedSenderAccountAddress", MetaType::QString,
                     "getSelectedSenderAccountAddress", "", "selectedSenderAccountAddressChanged"})
          .property({"selectedReceiveAccountAddress", MetaType::QString,
                     "getSelectedReceiveAccountAddress", "",
                     "selectedReceiveAccountAddressChanged"})
          .property({"fromNetworksRouteModel", MetaType::QVariant, "getfromNetworksRouteModel", "",
                     "fromNetworksRouteModelChanged"})
          .property({"toNetworksRouteModel", MetaType::QVariant, "gettoNetworksRouteModel", "",
                     "toNetworksRouteModelChanged"})
          .property({"selectedAssetKey", MetaType::QString, "getSelectedAssetKey",
                     "setSelectedAssetKey", "selectedAssetKeyChanged"})
          .property({"showUnPreferredChains", MetaType::Bool, "getShowUnPreferredChains", "",
                     "showUnPreferredChainsChanged"})
          .property({"sendType", MetaType::Int, "getSendType", "setSendType", "sendTypeChanged"})
          .property({"selectedRecipient", MetaType::QString, "getSelectedRecipient",
                     "setSelectedRecipient", "selectedRecipientChanged"})
          .build();
  return info;
}

// The key is stored before the balances are refreshed, since the balance query passes only a chain
// id and no key. The signal comes last, when the rows already show the new token.
void View::setSelectedAssetKey(const std::string& assetKey) {
  selectedAssetKey_ = assetKey;
  updateNetworksTokenBalance();
  emitSignal("selectedAssetKeyChanged");
}

// The flag flips first and its new value picks the call: from false it becomes true and enables
// the unpreferred chains. Only the receiving chains are touched; the sending model has no part in
// this.
void View::toggleShowUnPreferredChains() {
  showUnPreferredChains_ = !showUnPreferredChains_;
  if (showUnPreferredChains_) {
    toNetworksRouteModel_->enableRouteUnpreferredChains();
  } else {
    toNetworksRouteModel_->disableRouteUnpreferredChains();
  }
  emitSignal("showUnPreferredChainsChanged");
}

void View::setSendType(int sendType) {
  const auto type = sendTypeOf(sendType);
  // A number that is no known send type leaves the current type in place and sends no signal.
  if (!type) return;
  sendType_ = *type;
  emitSignal("sendTypeChanged");
}

void View::setSelectedRecipient(const std::string& selectedRecipient) {
  selectedRecipient_ = selectedRecipient;
  emitSignal("selectedRecipientChanged");
}

// Builds the request from the stored choices. The receiving account is selectedRecipient_, not
// selectedReceiveAccountAddress_, and the token to receive is left empty. Each side's chain is the
// first enabled one in its model, so further enabled rows do not reach the request.
void View::suggestedRoutes(const std::string& uuid, const std::string& amountIn,
                           const std::string& amountOut,
                           const std::string& slippagePercentageString,
                           const std::string& extraParamsJson) {
  const auto extraParams = extraParamsTable(extraParamsJson);
  // The slippage depends on the send type as well as the text, so setSendType has to come before
  // this call.
  const double slippage = slippagePercentage(sendType_, slippagePercentageString);
  delegate_.suggestedRoutes(uuid, sendType_, selectedSenderAccountAddress_, selectedRecipient_,
                            selectedAssetKey_, selectedTokenIsOwnerToken_, amountIn, "", amountOut,
                            fromNetworksRouteModel_->getFirstRouteEnabledChainId(),
                            toNetworksRouteModel_->getFirstRouteEnabledChainId(), slippage,
                            extraParams);
}

void View::updateRoutePreferredChains(const std::string& chainIds) {
  toNetworksRouteModel_->updateRoutePreferredChains(chainIds);
}

// Returns the choices to their starting values but leaves the sender and receive accounts alone,
// so a screen opened again keeps its accounts. The module goes first and can stop its own work
// before the models and the route set are emptied.
void View::resetData() {
  delegate_.resetData();
  sendType_ = backend::SendType::Transfer;
  selectedRecipient_.clear();
  fromNetworksRouteModel_->resetPathData();
  toNetworksRouteModel_->resetPathData();
  // A fresh empty set replaces the last answer, which keeps transactionRoutes_ non-null.
  setTransactionRoutes(newEmptyTransactionRoutes());
  selectedAssetKey_.clear();
  showUnPreferredChains_ = false;
}

// Picks the address out of text with chain prefixes. For "eth:arb1:0xAb" the parts are "eth",
// "arb1" and "0xAb", and the last is returned. If several parts start with "0x" the last one wins,
// and with none the result is empty. The prefix test is case-sensitive, so "0XAb" is not taken.
std::string View::getAddressFromFormattedString(const std::string& text) const {
  // The text is made plain first, as markup in front of the address would hide its "0x" from the
  // prefix test.
  const std::string plain =
      dispatch::takeBridgeText(dispatch::dosApi().dos_plain_text(text.c_str()));
  std::string address;
  for (const auto& part : colonSplit(plain))
    if (part.starts_with("0x")) address = part;
  return address;
}

// The variant for callers that bring their own parameters: accounts, tokens, chains and send type
// come from the arguments and the stored choices stay unchanged. The exception is
// selectedTokenIsOwnerToken_, which is still read from the view, so it must be right before this
// call. An unknown send type sends no request at all.
void View::fetchSuggestedRoutesWithParameters(
    const std::string& uuid, const std::string& accountFrom, const std::string& accountTo,
    const std::string& amountIn, const std::string& amountOut, const std::string& token,
    const std::string& toToken, std::int64_t fromChainID, std::int64_t toChainID, int sendType,
    const std::string& slippagePercentageString) {
  const auto type = sendTypeOf(sendType);
  if (!type) return;
  // The slippage follows the type passed in, not sendType_, which may hold another screen's
  // choice.
  const double slippage = slippagePercentage(*type, slippagePercentageString);
  delegate_.suggestedRoutes(uuid, *type, accountFrom, accountTo, token, selectedTokenIsOwnerToken_,
                            amountIn, toToken, amountOut, fromChainID, toChainID, slippage, {});
}

// A new sender changes the balances, so the rows are refreshed between storing the address and
// signalling it.
void View::setSenderAccount(const std::string& address) {
  selectedSenderAccountAddress_ = address;
  updateNetworksTokenBalance();
  emitSignal("selectedSenderAccountAddressChanged");
}

// Balances belong to the sender, so no refresh is needed here.
void View::setReceiverAccount(const std::string& address) {
  selectedReceiveAccountAddress_ = address;
  emitSignal("selectedReceiveAccountAddressChanged");
}

// Chain ids come from the receiving model, and each balance is fetched once and written to both
// models, so the two pickers show the same figure for a chain.
void View::updateNetworksTokenBalance() {
  std::vector<std::int64_t> chainIds;
  // The ids are copied out first so that the loop below does not walk the model's rows while it
  // updates them.
  for (const auto& row : toNetworksRouteModel_->items()) chainIds.push_back(row.chainId);
  for (const auto chainId : chainIds) {
    const auto balance = delegate_.getTokenBalanceForChainId(chainId);
    fromNetworksRouteModel_->updateTokenBalanceForChain(chainId, balance);
    toNetworksRouteModel_->updateTokenBalanceForChain(chainId, balance);
  }
}

// Swaps the set without telling QML; emitSuggestedRoutesReady does that. The pointer must not be
// null, and references from transactionRoutes() to the old set must not be kept past this call.
void View::setTransactionRoutes(std::shared_ptr<TransactionRoutes> routes) {
  transactionRoutes_ = std::move(routes);
}

// Both texts stay until the next call, so a successful answer must pass empty ones or the earlier
// error goes out again with it.
void View::setErr(const std::string& errCode, const std::string& errDescription) {
  errCode_ = errCode;
  errDescription_ = errDescription;
}

// Sends the stored route set together with the stored error, so one signal serves both success and
// failure.
void View::emitSuggestedRoutesReady() {
  emitSignal("suggestedRoutesReady", dispatch::QVariant(*transactionRoutes_), errCode_,
             errDescription_);
}

// The four texts have the same type, so a swapped pair would go unnoticed; the order must follow
// the signal's declaration.
void View::emitSigningRequested(const std::string& keyUid, const std::string& txHash,
                                const std::string& path, const std::string& address) {
  emitSignal("signingRequested", keyUid, txHash, path, address);
}

// An empty txHash marks a failure, with the reason in error.
void View::emitTransactionSent(const std::string& uuid, std::int64_t chainId, bool approvalTx,
                               const std::string& txHash, const std::string& error) {
  emitSignal("transactionSent", uuid, chainId, approvalTx, txHash, error);
}

void View::emitTransactionSendingComplete(const std::string& txHash, const std::string& status) {
  emitSignal("transactionSendingComplete", txHash, status);
}

}  // namespace modules::main::wallet_section::send
