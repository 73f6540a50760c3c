#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "backend/transactions.h"
#include "core/types/uint256.h"
#include "dispatch/qobject_base.h"
#include "dispatch/qvariant.h"
#include "modules/main/wallet_section/send/network_route_model.h"
#include "modules/main/wallet_section/send/suggested_route_model.h"

namespace modules::main::wallet_section::send {

// The totals of one router answer ("GasEstimateItem"). Set once. UI thread.
class GasEstimateItem : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  explicit GasEstimateItem(const backend::FeesDto& fees) : fees_(fees) {}
  double getTotalFeesInNativeCrypto() const { return fees_.totalFeesInNativeCrypto; }
  double getTotalTokenFees() const { return fees_.totalTokenFees; }
  std::int64_t getTotalTime() const { return fees_.totalTime; }

 private:
  backend::FeesDto fees_;
};

std::shared_ptr<GasEstimateItem> newGasEstimateItem(const backend::FeesDto& fees = {});

// One whole router answer ("TransactionRoutes"): its request id, the paths, the totals, what
// the recipient gets, the receiving chains and the paths as the raw text they came in. A new
// answer is a new object; it owns its model, estimate and chain rows. UI thread.
class TransactionRoutes : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  TransactionRoutes(std::string uuid, std::shared_ptr<SuggestedRouteModel> suggestedRoutes,
                    std::shared_ptr<GasEstimateItem> gasTimeEstimate,
                    core::types::UInt256 amountToReceive,
                    std::shared_ptr<NetworkRouteModel> toNetworksRouteModel, std::string rawPaths);
  ~TransactionRoutes() override;
  void release() override;

  const std::string& getUuid() const { return uuid_; }
  dispatch::QVariant getSuggestedRoutes() const { return dispatch::QVariant(*suggestedRoutes_); }
  dispatch::QVariant getGasTimeEstimate() const { return dispatch::QVariant(*gasTimeEstimate_); }
  std::string getAmountToReceive() const { return core::types::toDecimal(amountToReceive_); }
  dispatch::QVariant getToNetworks() const { return dispatch::QVariant(*toNetworksRouteModel_); }
  const std::string& getRawPaths() const { return rawPaths_; }

  SuggestedRouteModel& suggestedRoutes() const { return *suggestedRoutes_; }
  GasEstimateItem& gasTimeEstimate() const { return *gasTimeEstimate_; }
  NetworkRouteModel& toNetworksRouteModel() const { return *toNetworksRouteModel_; }

 private:
  std::string uuid_;
  std::shared_ptr<SuggestedRouteModel> suggestedRoutes_;
  std::shared_ptr<GasEstimateItem> gasTimeEstimate_;
  core::types::UInt256 amountToReceive_;
  std::shared_ptr<NetworkRouteModel> toNetworksRouteModel_;
  std::string rawPaths_;
};

std::shared_ptr<TransactionRoutes> newTransactionRoutes(
    std::string uuid, std::shared_ptr<SuggestedRouteModel> suggestedRoutes,
    std::shared_ptr<GasEstimateItem> gasTimeEstimate, core::types::UInt256 amountToReceive,
    std::shared_ptr<NetworkRouteModel> toNetworksRouteModel, std::string rawPaths);

// The route set a send screen starts from: no id, no paths, zero totals and amount.
std::shared_ptr<TransactionRoutes> newEmptyTransactionRoutes();

}  // namespace modules::main::wallet_section::send
