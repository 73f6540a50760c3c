/*
 * Bundles the outcome of one route request for QML: the request id, the suggested paths, the fee
 * and time estimate, the amount to receive, the receiving chains and the raw path text. The three
 * nested objects are never null after construction, because the constructor replaces missing ones
 * with empty ones, and release() depends on that. Results are normally made through
 * newTransactionRoutes(), while newEmptyTransactionRoutes() gives a placeholder with the same
 * shape.
 */
#include "modules/main/wallet_section/send/transaction_routes.h"

#include <utility>

#include "dispatch/class_builder.h"

namespace modules::main::wallet_section::send {

const dispatch::ClassInfo& GasEstimateItem::staticClassInfo() {
  using G = GasEstimateItem;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<G>("GasEstimateItem")
          .signal("totalFeesInNativeCryptoChanged")
          .signal("totalTokenFeesChanged")
          .signal("totalTimeChanged")
          .property("totalFeesInNativeCrypto", &G::getTotalFeesInNativeCrypto,
                    "totalFeesInNativeCryptoChanged")
          .property("totalTokenFees", &G::getTotalTokenFees, "totalTokenFeesChanged")
          .property("totalTime", &G::getTotalTime, "totalTimeChanged")
          .build();
  return info;
}

// Goes through dispatch::make like the other objects here, and the constructor below calls it
// without fees for an empty estimate.
std::shared_ptr<GasEstimateItem> newGasEstimateItem(const backend::FeesDto& fees) {
  return dispatch::make<GasEstimateItem>(fees);
}

// Each nested pointer is tested before it is moved from, and null is swapped for a new empty
// object. QML can then bind to the nested properties even when a request brought no routes.
TransactionRoutes::TransactionRoutes(std::string uuid,
                                     std::shared_ptr<SuggestedRouteModel> suggestedRoutes,
                                     std::shared_ptr<GasEstimateItem> gasTimeEstimate,
                                     core::types::UInt256 amountToReceive,
                                     std::shared_ptr<NetworkRouteModel> toNetworksRouteModel,
                                     std::string rawPaths)
    : uuid_(std::move(uuid)),
      suggestedRoutes_(suggestedRoutes ? std::move(suggestedRoutes) : newSuggestedRouteModel()),
      gasTimeEstimate_(gasTimeEstimate ? std::move(gasTimeEstimate) : newGasEstimateItem()),
      amountToReceive_(amountToReceive),
      toNetworksRouteModel_(toNetworksRouteModel ? std::move(toNetworksRouteModel)
                                                 : dispatch::make<NetworkRouteModel>()),
      rawPaths_(std::move(rawPaths)) {}

TransactionRoutes::~TransactionRoutes() {
  // Covers owners that just drop their pointer. It resolves to this class's release(), as the
  // nested members are still alive at this point.
  release();
}

// The nested objects are released before the base class part. No null checks are needed, thanks to
// the constructor. A model or estimate passed in is released too, so a caller shouldn't go on
// using it once this object has gone.
void TransactionRoutes::release() {
  suggestedRoutes_->release();
  gasTimeEstimate_->release();
  toNetworksRouteModel_->release();
  QObjectBase::release();
}

const dispatch::ClassInfo& TransactionRoutes::staticClassInfo() {
  using T = TransactionRoutes;
  using dispatch::MetaType;
  // The receiving chains' property doesn't follow its getter's name: it is called
  // toNetworksRouteModel but is read through getToNetworks and notified by toNetworksChanged. That
  // is why it gets an explicit slot and a written-out record instead of the short form.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<T>("TransactionRoutes")
          .signal("uuidChanged")
          .signal("suggestedRoutesChanged")
          .signal("gasTimeEstimateChanged")
          .signal("amountToReceiveChanged")
          .signal("toNetworksChanged")
          .signal("rawPathsChanged")
          .property("uuid", &T::getUuid, "uuidChanged")
          .property("suggestedRoutes", &T::getSuggestedRoutes, "suggestedRoutesChanged")
          .property("gasTimeEstimate", &T::getGasTimeEstimate, "gasTimeEstimateChanged")
          .property("amountToReceive", &T::getAmountToReceive, "amountToReceiveChanged")
          .slot("getToNetworks", &T::getToNetworks)
          .property({"toNetworksRouteModel", MetaType::QVariant, "getToNetworks", "",
                     "toNetworksChanged"})
          .property("rawPaths", &T::getRawPaths, "rawPathsChanged")
          .build();
  return info;
}

std::shared_ptr<TransactionRoutes> newTransactionRoutes(
    std::string uuid, std::shared_ptr<SuggestedRouteModel> suggestedRoutes,
    std::shared_ptr<GasEstimateItem> gasTimeEstimate, core::types::UInt256 amountToReceive,
    std::shared_ptr<NetworkRouteModel> toNetworksRouteModel, std::string rawPaths) {
  // The strings and pointers are moved on, so the nested objects end up owned by the result
  // without extra references from this call.
  return dispatch::make<TransactionRoutes>(std::move(uuid), std::move(suggestedRoutes),
                                           std::move(gasTimeEstimate), amountToReceive,
                                           std::move(toNetworksRouteModel), std::move(rawPaths));
}

std::shared_ptr<TransactionRoutes> newEmptyTransactionRoutes() {
  // The null pointers rely on the constructor's replacements, so the result has an empty path
  // list, a default estimate and no receiving chains, with zero to receive.
  return newTransactionRoutes("", nullptr, nullptr, core::types::UInt256{}, nullptr, "");
}

}  // namespace modules::main::wallet_section::send
