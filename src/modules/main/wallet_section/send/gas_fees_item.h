#pragma once

#include <memory>

#include "backend/transactions.h"
#include "dispatch/qobject_base.h"

namespace modules::main::wallet_section::send {

// The gas prices of one suggested path ("GasFeesItem"): the three fee levels, the base and
// priority fees, the L1 fee and whether the chain takes EIP-1559 fees. Set once. UI thread.
class GasFeesItem : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  explicit GasFeesItem(const backend::GasFeesDto& fees) : fees_(fees) {}

  double getGasPrice() const { return fees_.gasPrice; }
  double getBaseFee() const { return fees_.baseFee; }
  double getMaxPriorityFeePerGas() const { return fees_.maxPriorityFeePerGas; }
  double getMaxFeePerGasL() const { return fees_.maxFeePerGasL; }
  double getMaxFeePerGasM() const { return fees_.maxFeePerGasM; }
  double getMaxFeePerGasH() const { return fees_.maxFeePerGasH; }
  double getL1GasFee() const { return fees_.l1GasFee; }
  bool getEip1559Enabled() const { return fees_.eip1559Enabled; }

 private:
  backend::GasFeesDto fees_;
};

// Every price 0 and no EIP-1559 for the empty item.
std::shared_ptr<GasFeesItem> newGasFeesItem(const backend::GasFeesDto& fees = {});

}  // namespace modules::main::wallet_section::send
