#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "backend/router/router_records.h"
#include "dispatch/qobject_base.h"

namespace modules::main::wallet_section::send_new {

// One path of a router answer as the router screen shows it: processor, chains, amounts, the
// suggested fees at three levels, the chosen transaction's nonce, gas and fees and the approval's.
// Amounts and fees are the record's integers in decimal, unscaled. QML reads it only through
// the path model's roles, so the class declares nothing of its own. UI thread.
class PathItem : public dispatch::QObjectBase {
 public:
  std::string processorName;
  std::int64_t fromChain = 0;
  bool fromChainEIP1559Compliant = false;
  bool fromChainNoBaseFee = false;
  bool fromChainNoPriorityFee = false;
  std::int64_t toChain = 0;
  std::string fromToken;
  std::string toToken;
  std::string amountIn;
  bool amountInLocked = false;
  std::string amountOut;
  std::string suggestedNonEIP1559GasPrice;
  std::int64_t suggestedNonEIP1559EstimatedTime = 0;
  std::string suggestedMaxFeesPerGasLowLevel;
  std::string suggestedPriorityFeePerGasLowLevel;
  std::int64_t suggestedEstimatedTimeLowLevel = 0;
  std::string suggestedMaxFeesPerGasMediumLevel;
  std::string suggestedPriorityFeePerGasMediumLevel;
  std::int64_t suggestedEstimatedTimeMediumLevel = 0;
  std::string suggestedMaxFeesPerGasHighLevel;
  std::string suggestedPriorityFeePerGasHighLevel;
  std::int64_t suggestedEstimatedTimeHighLevel = 0;
  std::string suggestedMinPriorityFee;
  std::string suggestedMaxPriorityFee;
  std::string currentBaseFee;
  std::string suggestedTxNonce;
  std::string suggestedTxGasAmount;
  std::string suggestedApprovalTxNonce;
  std::string suggestedApprovalGasAmount;
  std::string txNonce;
  std::string txGasPrice;
  std::int64_t txGasFeeMode = 0;
  std::string txMaxFeesPerGas;
  std::string txBaseFee;
  std::string txPriorityFee;
  std::string txGasAmount;
  std::string txBonderFees;
  std::string txTokenFees;
  std::int64_t txEstimatedTime = 0;
  std::string txFee;
  std::string txL1Fee;
  std::string txTotalFee;
  bool approvalRequired = false;
  std::string approvalAmountRequired;
  std::string approvalContractAddress;
  std::string approvalTxNonce;
  std::string approvalGasPrice;
  std::int64_t approvalGasFeeMode = 0;
  std::string approvalMaxFeesPerGas;
  std::string approvalBaseFee;
  std::string approvalPriorityFee;
  std::string approvalGasAmount;
  std::int64_t approvalEstimatedTime = 0;
  std::string approvalFee;
  std::string approvalL1Fee;

  // "Paraswap" adds the approval's time, "Hop" one step; exact, case-sensitive names.
  std::int64_t estimatedTime() const;
};

// The item of one router path; a path without its suggested fee records gets zeros there.
std::shared_ptr<PathItem> buildPathItem(const backend::router::TransactionPathDtoV2& path);

}  // namespace modules::main::wallet_section::send_new
