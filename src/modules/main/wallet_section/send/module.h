#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/subscriptions.h"
#include "modules/main/services.h"
#include "modules/main/wallet_section/io_interface.h"
#include "modules/main/wallet_section/send/io_interface.h"
#include "modules/main/wallet_section/send/transfer_road.h"
#include "modules/main/wallet_section/send/view.h"
#include "modules/shared/screen.h"

namespace modules::main::wallet_section::send {

// The wallet's send, bridge and swap screens over the older route format, published as
// "walletSectionSend": route answers become a TransactionRoutes and the amounts of the two chain
// pickers; one transfer at a time is built, signed hash by hash through QML and sent. It takes
// route answers and signing requests only for its own request ids, since the router send screen
// hears the same events. Its handlers are kept by id and dropped on release. UI thread.
class Module : public ModuleInterface, private TransferRoad::Screen {
 public:
  Module(wallet_section::ModuleInterface& delegate, const Services& services);
  ~Module() override;

  void load() override;
  bool isLoaded() override { return moduleLoaded_; }
  void viewDidLoad() override;
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }
  void release() override;

  std::shared_ptr<services::currency::CurrencyAmount> getTokenBalanceForChainId(
      std::int64_t chainId) override;
  void suggestedRoutes(const std::string& uuid, backend::SendType sendType,
                       const std::string& accountFrom, const std::string& accountTo,
                       const std::string& token, bool isOwnerToken, const std::string& amountIn,
                       const std::string& toToken, const std::string& amountOut,
                       std::int64_t fromChainID, std::int64_t toChainID, double slippagePercentage,
                       const ExtraParams& extraParamsTable) override;
  void resetData() override;
  void suggestedRoutesReady(const std::string& uuid, const backend::SuggestedRoutesDto& routes,
                            const std::string& errCode, const std::string& errDescription) override;
  void authenticateAndTransfer(const std::string& uuid) override;
  void transactionWasSent(const std::string& uuid, std::int64_t chainId, bool approvalTx,
                          const std::string& txHash, const std::string& error) override;
  void filterChanged(const std::vector<std::string>& addresses,
                     const std::vector<std::int64_t>& chainIds, bool isDirty) override;
  std::string splitAndFormatAddressPrefix(const std::string& text, bool updateInStore) override;
  void prepareSignaturesForTransactions(
      const backend::router::RouterTransactionsForSigning& request) override;
  void onSigningResult(const std::string& signature) override;
  void transactionSendingComplete(const std::string& txHash, const std::string& status) override;
  std::int64_t getNetworkChainId(const std::string& shortName) override;
  void reevaluateSwap(const std::string& uuid, std::int64_t chainId, bool isApprovalTx) override;

  // The rows of both chain pickers from the current networks and the chosen group.
  void refreshNetworks();
  // One account's balance of one token, in the token's currency format.
  std::shared_ptr<services::currency::CurrencyAmount> getTokenBalance(const std::string& address,
                                                                      const std::string& tokenKey);

  View& view() const { return view_.view(); }
  const std::string& pendingUuid() const { return road_.pending().uuid; }

 private:
  void askSignature(const PendingTransfer& pending, const std::string& hash) override;
  void reportSent(const std::string& uuid, std::int64_t chainId, bool approvalTx,
                  const std::string& txHash, const std::string& error) override;

  wallet_section::ModuleInterface& delegate_;
  Services services_;
  shared::OwnedView<View> view_;
  bool moduleLoaded_ = false;
  TransferRoad road_;
  // The last route request this screen made; answers to others are the other screen's.
  std::string routesUuid_;
  backend::Subscriptions subscriptions_;
};

}  // namespace modules::main::wallet_section::send
