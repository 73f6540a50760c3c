#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dispatch/qobject_base.h"
#include "dispatch/qvariant.h"
#include "modules/main/wallet_section/send/gas_fees_item.h"

namespace modules::main::wallet_section::send {

// The values of one suggested path, in the item's field order. Amounts and wei fees are
// decimal texts in the smallest unit; `estimatedTime` is the ordinal of the estimate.
struct SuggestedRoute {
  std::string bridgeName;
  std::int64_t fromNetwork = 0;
  std::int64_t toNetwork = 0;
  std::string maxAmountIn;
  std::string amountIn;
  std::string amountOut;
  std::string gasAmount;
  std::shared_ptr<GasFeesItem> gasFees;
  double tokenFees = 0;
  double cost = 0;
  std::int64_t estimatedTime = 0;
  bool amountInLocked = false;
  bool isFirstSimpleTx = false;
  bool isFirstBridgeTx = false;
  bool approvalRequired = false;
  double approvalGasFees = 0;
  std::string approvalAmountRequired;
  std::string approvalContractAddress;
  double slippagePercentage = 0;
  std::string txFeeInWei;
  std::string txL1FeeInWei;
  std::string approvalFeeInWei;
  std::string approvalL1FeeInWei;
};

// One path of a router answer ("SuggestedRouteItem"): a transfer or bridge step from one chain
// to another with its fees. Set once, so its change signals are never emitted. UI thread.
class SuggestedRouteItem : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  explicit SuggestedRouteItem(SuggestedRoute route);
  void release() override;

  const std::string& getBridgeName() const { return route_.bridgeName; }
  std::int64_t getfromNetwork() const { return route_.fromNetwork; }
  std::int64_t getToNetwork() const { return route_.toNetwork; }
  const std::string& getMaxAmountIn() const { return route_.maxAmountIn; }
  const std::string& getAmountIn() const { return route_.amountIn; }
  const std::string& getAmountOut() const { return route_.amountOut; }
  const std::string& getGasAmount() const { return route_.gasAmount; }
  dispatch::QVariant getGasFees() const;
  double getTokenFees() const { return route_.tokenFees; }
  double getCost() const { return route_.cost; }
  std::int64_t getEstimatedTime() const { return route_.estimatedTime; }
  bool getAmountInLocked() const { return route_.amountInLocked; }
  bool getIsFirstSimpleTx() const { return route_.isFirstSimpleTx; }
  bool getIsFirstBridgeTx() const { return route_.isFirstBridgeTx; }
  bool getApprovalRequired() const { return route_.approvalRequired; }
  double getApprovalGasFees() const { return route_.approvalGasFees; }
  const std::string& getApprovalAmountRequired() const { return route_.approvalAmountRequired; }
  const std::string& getApprovalContractAddress() const { return route_.approvalContractAddress; }
  double getSlippagePercentage() const { return route_.slippagePercentage; }
  const std::string& getTxFeeInWei() const { return route_.txFeeInWei; }
  const std::string& getTxL1FeeInWei() const { return route_.txL1FeeInWei; }
  const std::string& getApprovalFeeInWei() const { return route_.approvalFeeInWei; }
  const std::string& getApprovalL1FeeInWei() const { return route_.approvalL1FeeInWei; }

  const SuggestedRoute& route() const { return route_; }

 private:
  SuggestedRoute route_;
};

// A path without values gets an empty fee item of its own.
std::shared_ptr<SuggestedRouteItem> newSuggestedRouteItem(SuggestedRoute route = {});

}  // namespace modules::main::wallet_section::send
