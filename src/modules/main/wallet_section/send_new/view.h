#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "modules/main/wallet_section/send_new/io_interface.h"
#include "modules/main/wallet_section/send_new/path_model.h"
#include "modules/shared/screen.h"

namespace modules::main::wallet_section::send_new {

// The router send screen's QObject ("View", published as "walletSectionSendNew"): route
// requests, fee changes and the transfer road in, the answers and outcomes out as signals.
// Owns the path model it hands with every answer. UI thread.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate);
  ~View() override;
  void release() override;

  PathModel& pathModel() const { return *pathModel_; }

  // The slots that read their arguments before the module is asked.
  void fetchSuggestedRoutes(const std::string& uuid, int sendType, std::int64_t chainId,
                            const std::string& accountFrom, const std::string& accountTo,
                            const std::string& amountIn, const std::string& tokenGroupKey,
                            const std::string& amountOut, const std::string& toTokenGroupKey,
                            const std::string& slippagePercentageString,
                            const std::string& extraParamsJson);

  void emitSigningRequested(const std::string& keyUid, const std::string& txHash,
                            const std::string& path, const std::string& address);
  void emitSuggestedRoutesReady(const std::string& uuid, const std::string& errCode,
                                const std::string& errDescription);
  void emitTransactionSendingComplete(const std::string& txHash, const std::string& status);
  void emitTransactionSent(const std::string& uuid, std::int64_t chainId, bool approvalTx,
                           const std::string& txHash, const std::string& error);
  void emitSuccessfullyAuthenticated(const std::string& uuid);

 private:
  std::shared_ptr<PathModel> pathModel_;
};

}  // namespace modules::main::wallet_section::send_new
