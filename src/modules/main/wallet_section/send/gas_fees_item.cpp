/*
 * Publishes the getters of one gas fee record to QML as properties, and makes items that keep
 * their own copy of the record they are given, so later changes to the caller's record do not
 * reach them.
 */
#include "modules/main/wallet_section/send/gas_fees_item.h"

#include "dispatch/class_builder.h"

namespace modules::main::wallet_section::send {

const dispatch::ClassInfo& GasFeesItem::staticClassInfo() {
  using G = GasFeesItem;
  // Built on the first call and shared by all later ones.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<G>("GasFeesItem")
          .property("gasPrice", &G::getGasPrice, "")
          .property("baseFee", &G::getBaseFee, "")
          .property("maxPriorityFeePerGas", &G::getMaxPriorityFeePerGas, "")
          .property("maxFeePerGasL", &G::getMaxFeePerGasL, "")
          .property("maxFeePerGasM", &G::getMaxFeePerGasM, "")
          .property("maxFeePerGasH", &G::getMaxFeePerGasH, "")
          .property("l1GasFee", &G::getL1GasFee, "")
          .property("eip1559Enabled", &G::getEip1559Enabled, "")
          .build();
  return info;
}

std::shared_ptr<GasFeesItem> newGasFeesItem(const backend::GasFeesDto& fees) {
  return dispatch::make<GasFeesItem>(fees);
}

}  // namespace modules::main::wallet_section::send
