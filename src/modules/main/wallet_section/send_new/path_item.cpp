/*
 * Turns one path of a router answer into the flat PathItem that the path model shows.
 * buildPathItem copies the record field by field: 256-bit amounts and fees become decimal text, so
 * no digits are lost on the way to QML, while times, modes and flags keep their own types. Nothing
 * is scaled to token decimals here. The item's total time is not stored but worked out by
 * estimatedTime from the two times copied in.
 */
#include "modules/main/wallet_section/send_new/path_item.h"

#include <algorithm>

#include "core/types/uint256.h"

namespace modules::main::wallet_section::send_new {

namespace {

std::string decimal(const core::types::UInt256& value) {
  return core::types::toDecimal(value);
}

// Reads the bits of the signed gas field as unsigned before printing. 21000 prints as 21000, while
// -1 would print as 18446744073709551615, so the text never has a minus sign.
std::string gasDecimal(std::int64_t value) {
  return std::to_string(static_cast<std::uint64_t>(value));
}

}  // namespace

// With an approval time of 2 and a transaction time of 3, "Paraswap" gives 5, "Hop" gives 4 and
// other processors give 3. The approval's time is added without looking at approvalRequired.
std::int64_t PathItem::estimatedTime() const {
  if (processorName == "Paraswap") return approvalEstimatedTime + txEstimatedTime;
  if (processorName == "Hop") return txEstimatedTime + 1;
  return txEstimatedTime;
}

std::shared_ptr<PathItem> buildPathItem(const backend::router::TransactionPathDtoV2& path) {
  auto item = dispatch::make<PathItem>();
  auto& p = *item;
  // Stand in for fee records the path lacks. They must be declared before the references below and
  // outlive them, because fees and levels may refer to them until the last field is read.
  const backend::router::NonEIP1559FeesDto noFees;
  const backend::router::FeeLevelsDto noLevels;
  const auto& fees = path.suggestedNonEIP1559Fees ? *path.suggestedNonEIP1559Fees : noFees;
  const auto& levels =
      path.suggestedLevelsForMaxFeesPerGas ? *path.suggestedLevelsForMaxFeesPerGas : noLevels;
  p.processorName = path.processorName;
  // A negative chain id becomes 0, and 10 stays 10. The explicit template type lets the literal 0
  // be compared with a 64-bit id.
  p.fromChain = std::max<std::int64_t>(path.fromChain.chainId, 0);
  p.fromChainEIP1559Compliant = path.fromChain.eip1559Enabled;
  p.fromChainNoBaseFee = path.fromChain.noBaseFee;
  p.fromChainNoPriorityFee = path.fromChain.noPriorityFee;
  p.toChain = std::max<std::int64_t>(path.toChain.chainId, 0);
  p.amountIn = decimal(path.amountIn);
  p.amountInLocked = path.amountInLocked;
  p.amountOut = decimal(path.amountOut);
  p.suggestedNonEIP1559GasPrice = decimal(fees.gasPrice);
  p.suggestedNonEIP1559EstimatedTime = fees.estimatedTime;
  p.suggestedMaxFeesPerGasLowLevel = decimal(levels.low);
  p.suggestedPriorityFeePerGasLowLevel = decimal(levels.lowPriority);
  p.suggestedEstimatedTimeLowLevel = levels.lowEstimatedTime;
  p.suggestedMaxFeesPerGasMediumLevel = decimal(levels.medium);
  p.suggestedPriorityFeePerGasMediumLevel = decimal(levels.mediumPriority);
  p.suggestedEstimatedTimeMediumLevel = levels.mediumEstimatedTime;
  p.suggestedMaxFeesPerGasHighLevel = decimal(levels.high);
  p.suggestedPriorityFeePerGasHighLevel = decimal(levels.highPriority);
  p.suggestedEstimatedTimeHighLevel = levels.highEstimatedTime;
  p.suggestedMinPriorityFee = decimal(path.suggestedMinPriorityFee);
  p.suggestedMaxPriorityFee = decimal(path.suggestedMaxPriorityFee);
  p.currentBaseFee = decimal(path.currentBaseFee);
  p.suggestedTxNonce = decimal(path.suggestedTxNonce);
  p.suggestedTxGasAmount = gasDecimal(path.suggestedTxGasAmount);
  p.suggestedApprovalTxNonce = decimal(path.suggestedApprovalTxNonce);
  p.suggestedApprovalGasAmount = gasDecimal(path.suggestedApprovalGasAmount);
  p.txNonce = decimal(path.txNonce);
  p.txGasPrice = decimal(path.txGasPrice);
  // The mode stays a number, unlike the fees around it, so QML can compare it directly.
  p.txGasFeeMode = path.txGasFeeMode;
  p.txMaxFeesPerGas = decimal(path.txMaxFeesPerGas);
  p.txBaseFee = decimal(path.txBaseFee);
  p.txPriorityFee = decimal(path.txPriorityFee);
  p.txGasAmount = gasDecimal(path.txGasAmount);
  p.txBonderFees = decimal(path.txBonderFees);
  p.txTokenFees = decimal(path.txTokenFees);
  p.txEstimatedTime = path.txEstimatedTime;
  p.txFee = decimal(path.txFee);
  p.txL1Fee = decimal(path.txL1Fee);
  p.txTotalFee = decimal(path.txTotalFee);
  p.approvalRequired = path.approvalRequired;
  p.approvalAmountRequired = decimal(path.approvalAmountRequired);
  p.approvalContractAddress = path.approvalContractAddress;
  p.approvalTxNonce = decimal(path.approvalTxNonce);
  p.approvalGasPrice = decimal(path.approvalGasPrice);
  p.approvalGasFeeMode = path.approvalGasFeeMode;
  p.approvalMaxFeesPerGas = decimal(path.approvalMaxFeesPerGas);
  p.approvalBaseFee = decimal(path.approvalBaseFee);
  p.approvalPriorityFee = decimal(path.approvalPriorityFee);
  p.approvalGasAmount = gasDecimal(path.approvalGasAmount);
  p.approvalEstimatedTime = path.approvalEstimatedTime;
  p.approvalFee = decimal(path.approvalFee);
  p.approvalL1Fee = decimal(path.approvalL1Fee);
  return item;
}

}  // namespace modules::main::wallet_section::send_new
