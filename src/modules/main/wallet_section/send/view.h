/*
 * Declares the object that QML binds to on the send screens and the accessors the module uses on
 * the same object. User input arrives through the setters and stays in plain members until
 * suggestedRoutes reads them together, so the setters must run before the request. The chain
 * models live as long as the view and change inside, whereas each route answer replaces the whole
 * route set. Results are first stored through setTransactionRoutes and setErr and then announced
 * by the emit methods.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "modules/main/wallet_section/send/io_interface.h"
#include "modules/main/wallet_section/send/network_route_model.h"
#include "modules/main/wallet_section/send/transaction_routes.h"
#include "modules/shared/screen.h"

namespace modules::main::wallet_section::send {

// The send, bridge and swap screens' QObject ("View", published as "walletSectionSend"): the
// user's choices (sender, recipient, token group, send type, preferred chains), the two chain
// pickers and the latest route set; route requests and the transfer road go to the module,
// its results come back as signals. UI thread.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  // The view calls back into delegate for as long as it is used, so the delegate must outlive it.
  explicit View(ModuleInterface& delegate);
  ~View() override;
  void release() override;

  const std::string& getSelectedSenderAccountAddress() const {
    return selectedSenderAccountAddress_;
  }
  const std::string& getSelectedReceiveAccountAddress() const {
    return selectedReceiveAccountAddress_;
  }
  // The model is created in the constructor and not replaced, so QML can hold on to it; row
  // changes come from the model itself.
  dispatch::QVariant getfromNetworksRouteModel() const {
    return dispatch::QVariant(*fromNetworksRouteModel_);
  }
  dispatch::QVariant gettoNetworksRouteModel() const {
    return dispatch::QVariant(*toNetworksRouteModel_);
  }
  const std::string& getSelectedAssetKey() const { return selectedAssetKey_; }
  void setSelectedAssetKey(const std::string& assetKey);
  bool getShowUnPreferredChains() const { return showUnPreferredChains_; }
  void toggleShowUnPreferredChains();
  // QML sees the enum's number and hands it back through setSendType, so the numeric values of
  // SendType are part of the contract with QML.
  int getSendType() const { return static_cast<int>(sendType_); }
  void setSendType(int sendType);
  const std::string& getSelectedRecipient() const { return selectedRecipient_; }
  void setSelectedRecipient(const std::string& selectedRecipient);
  // Sends no signal and refreshes nothing; the flag is read when the next route request is built,
  // by suggestedRoutes and fetchSuggestedRoutesWithParameters alike.
  void setSelectedTokenIsOwnerToken(bool isOwnerToken) {
    selectedTokenIsOwnerToken_ = isOwnerToken;
  }
  void setSelectedTokenName(const std::string& tokenName) { selectedTokenName_ = tokenName; }
  void suggestedRoutes(const std::string& uuid, const std::string& amountIn,
                       const std::string& amountOut, const std::string& slippagePercentageString,
                       const std::string& extraParamsJson);
  void updateRoutePreferredChains(const std::string& chainIds);
  void resetData();
  // Keeps no state: the result depends on the text alone and is empty when no part starts with
  // "0x".
  std::string getAddressFromFormattedString(const std::string& text) const;
  void fetchSuggestedRoutesWithParameters(const std::string& uuid, const std::string& accountFrom,
                                          const std::string& accountTo, const std::string& amountIn,
                                          const std::string& amountOut, const std::string& token,
                                          const std::string& toToken, std::int64_t fromChainID,
                                          std::int64_t toChainID, int sendType,
                                          const std::string& slippagePercentageString);
  // Also reachable from QML as setSelectedSenderAccountAddress; both names run this method.
  void setSenderAccount(const std::string& address);
  void setReceiverAccount(const std::string& address);

  // The balances of the rows for the chosen group and sender.
  void updateNetworksTokenBalance();

  // For the module.
  NetworkRouteModel& fromNetworksRouteModel() const { return *fromNetworksRouteModel_; }
  NetworkRouteModel& toNetworksRouteModel() const { return *toNetworksRouteModel_; }
  // The reference is good only until setTransactionRoutes or resetData puts another set in place.
  const TransactionRoutes& transactionRoutes() const { return *transactionRoutes_; }
  void setTransactionRoutes(std::shared_ptr<TransactionRoutes> routes);
  void setErr(const std::string& errCode, const std::string& errDescription);
  const std::string& errCode() const { return errCode_; }
  void emitSuggestedRoutesReady();
  void emitSigningRequested(const std::string& keyUid, const std::string& txHash,
                            const std::string& path, const std::string& address);
  void emitTransactionSent(const std::string& uuid, std::int64_t chainId, bool approvalTx,
                           const std::string& txHash, const std::string& error);
  void emitTransactionSendingComplete(const std::string& txHash, const std::string& status);

 private:
  std::shared_ptr<NetworkRouteModel> fromNetworksRouteModel_;
  std::shared_ptr<NetworkRouteModel> toNetworksRouteModel_;
  // Not null from construction on; setTransactionRoutes has to keep it so.
  std::shared_ptr<TransactionRoutes> transactionRoutes_;
  // The code and its description are set as a pair by setErr and sent with the next
  // suggestedRoutesReady signal.
  std::string errCode_;
  std::string errDescription_;
  std::string selectedAssetKey_;
  bool showUnPreferredChains_ = false;
  // Transfer is both the starting value and the one resetData returns to.
  backend::SendType sendType_ = backend::SendType::Transfer;
  bool selectedTokenIsOwnerToken_ = false;
  std::string selectedTokenName_;
  // This is the account that suggestedRoutes passes as the receiver;
  // selectedReceiveAccountAddress_ is a separate value and does not stand in for it.
  std::string selectedRecipient_;
  // Kept across resetData, unlike the recipient and the token key.
  std::string selectedSenderAccountAddress_;
  std::string selectedReceiveAccountAddress_;
};

}  // namespace modules::main::wallet_section::send
