#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "backend/event_emitter.h"
#include "backend/subscriptions.h"
#include "modules/main/services.h"
#include "modules/main/wallet_section/io_interface.h"
#include "modules/main/wallet_section/send/transfer_road.h"
#include "modules/main/wallet_section/send_new/io_interface.h"
#include "modules/main/wallet_section/send_new/view.h"
#include "modules/shared/screen.h"

namespace modules::main::wallet_section::send_new {

// The wallet's send, bridge and swap screen over the router's path format, published as
// "walletSectionSendNew". It asks the transaction service for routes, fee changes and the
// building and sending of a route, and keeps one pending transfer: its request id, the signing
// account and one signature per hash, asked of QML one at a time. It takes route answers and
// signing requests only for its own request ids, since the older send screen hears the same
// events. Its handlers are kept by id and dropped on release. UI thread.
class Module : public ModuleInterface, private send::TransferRoad::Screen {
 public:
  Module(wallet_section::ModuleInterface& delegate, const Services& services);
  ~Module() override;

  void load() override;
  bool isLoaded() override { return moduleLoaded_; }
  void viewDidLoad() override;
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }
  void release() override;

  void suggestedRoutes(const std::string& uuid, backend::SendType sendType, std::int64_t chainId,
                       const std::string& accountFrom, const std::string& accountTo,
                       const std::string& amountIn, const std::string& tokenGroupKey,
                       const std::string& amountOut, const std::string& toTokenGroupKey,
                       double slippagePercentage, const send::ExtraParams& extraParams) override;
  void resetData() override;
  void authenticateAndTransfer(const std::string& uuid, const std::string& fromAddr) override;
  void suggestedRoutesReady(const services::transaction::SuggestedRoutesArgs& args) override;
  void setFeeMode(int feeMode, const std::string& routerInputParamsUuid,
                  const std::string& pathName, std::int64_t chainId, bool isApprovalTx,
                  const std::string& communityId) override;
  void setCustomTxDetails(std::int64_t nonce, std::int64_t gasAmount, const std::string& gasPrice,
                          const std::string& maxFeesPerGas, const std::string& priorityFee,
                          const std::string& routerInputParamsUuid, const std::string& pathName,
                          std::int64_t chainId, bool isApprovalTx,
                          const std::string& communityId) override;
  int getEstimatedTime(std::int64_t chainId, const std::string& gasPrice,
                       const std::string& maxFeesPerGas, const std::string& priorityFee) override;
  void transactionWasSent(const std::string& uuid, std::int64_t chainId, bool approvalTx,
                          const std::string& txHash, const std::string& error) override;
  void prepareSignaturesForTransactions(
      const backend::router::RouterTransactionsForSigning& request) override;
  void onSigningResult(const std::string& signature) override;
  void transactionSendingComplete(const std::string& txHash, const std::string& status) override;

  View& view() const { return view_.view(); }
  const std::string& pendingUuid() const { return road_.pending().uuid; }

 private:
  void notifyFailure(const std::string& title, const std::string& error);
  void askSignature(const send::PendingTransfer& pending, const std::string& hash) override;
  void allSigned(const std::string& uuid) override;
  void reportSent(const std::string& uuid, std::int64_t chainId, bool approvalTx,
                  const std::string& txHash, const std::string& error) override;

  wallet_section::ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::transaction::Service> transactionService_;
  shared::OwnedView<View> view_;
  bool moduleLoaded_ = false;
  send::TransferRoad road_;
  // The last route request this screen made; answers to others are the other screen's.
  std::string routesUuid_;
  backend::Subscriptions subscriptions_;
};

}  // namespace modules::main::wallet_section::send_new
