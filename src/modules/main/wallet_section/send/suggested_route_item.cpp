/*
 * Wraps the values of one suggested path as an object whose properties QML can read. The values
 * are moved in at construction and then only read, by the getters for C++ callers and through the
 * class information for QML. The gas fee item is the one nested object: the constructor makes sure
 * it exists, getGasFees() relies on that, and release() passes the release on to it.
 */
#include "modules/main/wallet_section/send/suggested_route_item.h"

#include <utility>

#include "dispatch/class_builder.h"

namespace modules::main::wallet_section::send {

// A route without a fee item gets a fresh one, so getGasFees() can dereference the pointer without
// a check.
SuggestedRouteItem::SuggestedRouteItem(SuggestedRoute route) : route_(std::move(route)) {
  if (!route_.gasFees) route_.gasFees = newGasFeesItem();
}

void SuggestedRouteItem::release() {
  // The nested fee item goes first, while this object is still intact; the base class release
  // comes last.
  if (route_.gasFees) route_.gasFees->release();
  QObjectBase::release();
}

dispatch::QVariant SuggestedRouteItem::getGasFees() const {
  // The variant is made from the object itself, not from the shared pointer. The item therefore
  // has to keep its fee item for as long as the variant is in use.
  return dispatch::QVariant(*route_.gasFees);
}

const dispatch::ClassInfo& SuggestedRouteItem::staticClassInfo() {
  using S = SuggestedRouteItem;
  // Built by a lambda because the signals are added in a loop, which a single builder chain can't
  // do. The static runs it once, at the first call, and later calls return the same object.
  static const dispatch::ClassInfo info = [] {
    dispatch::ClassBuilder<S> builder("SuggestedRouteItem");
    const char* const fields[] = {
        "bridgeName",
        "fromNetwork",
        "toNetwork",
        "maxAmountIn",
        "amountIn",
        "amountOut",
        "gasAmount",
        "gasFees",
        "tokenFees",
        "cost",
        "estimatedTime",
        "amountInLocked",
        "isFirstSimpleTx",
        "isFirstBridgeTx",
        "approvalRequired",
        "approvalGasFees",
        "approvalAmountRequired",
        "approvalContractAddress",
        "slippagePercentage",
        "txFeeInWei",
        "txL1FeeInWei",
        "approvalFeeInWei",
        "approvalL1FeeInWei",
    };
    // Each name gives one signal, so "cost" registers "costChanged". The properties below refer to
    // these signals by text, so a new property needs its name in the list and the same spelling in
    // its notify argument.
    for (const char* field : fields) builder.signal(std::string(field) + "Changed");
    builder
        .property("bridgeName", &S::getBridgeName, "bridgeNameChanged")
        // The one read slot with a lower-case letter after "get".
        .slot("getfromNetwork", &S::getfromNetwork)
        .property({"fromNetwork", dispatch::MetaType::LongLong, "getfromNetwork", "",
                   "fromNetworkChanged"})
        .property("toNetwork", &S::getToNetwork, "toNetworkChanged")
        .property("maxAmountIn", &S::getMaxAmountIn, "maxAmountInChanged")
        .property("amountIn", &S::getAmountIn, "amountInChanged")
        .property("amountOut", &S::getAmountOut, "amountOutChanged")
        .property("gasAmount", &S::getGasAmount, "gasAmountChanged")
        .property("gasFees", &S::getGasFees, "gasFeesChanged")
        .property("tokenFees", &S::getTokenFees, "tokenFeesChanged")
        .property("cost", &S::getCost, "costChanged")
        .property("estimatedTime", &S::getEstimatedTime, "estimatedTimeChanged")
        .property("amountInLocked", &S::getAmountInLocked, "amountInLockedChanged")
        .property("isFirstSimpleTx", &S::getIsFirstSimpleTx, "isFirstSimpleTxChanged")
        .property("isFirstBridgeTx", &S::getIsFirstBridgeTx, "isFirstBridgeTxChanged")
        .property("approvalRequired", &S::getApprovalRequired, "approvalRequiredChanged")
        .property("approvalGasFees", &S::getApprovalGasFees, "approvalGasFeesChanged")
        .property("approvalAmountRequired", &S::getApprovalAmountRequired,
                  "approvalAmountRequiredChanged")
        .property("approvalContractAddress", &S::getApprovalContractAddress,
                  "approvalContractAddressChanged")
        .property("slippagePercentage", &S::getSlippagePercentage, "slippagePercentageChanged")
        .property("txFeeInWei", &S::getTxFeeInWei, "txFeeInWeiChanged")
        .property("txL1FeeInWei", &S::getTxL1FeeInWei, "txL1FeeInWeiChanged")
        .property("approvalFeeInWei", &S::getApprovalFeeInWei, "approvalFeeInWeiChanged")
        .property("approvalL1FeeInWei", &S::getApprovalL1FeeInWei, "approvalL1FeeInWeiChanged");
    return builder.build();
  }();
  return info;
}

std::shared_ptr<SuggestedRouteItem> newSuggestedRouteItem(SuggestedRoute route) {
  return dispatch::make<SuggestedRouteItem>(std::move(route));
}

}  // namespace modules::main::wallet_section::send
