/*
 * Exposes the followed addresses screen to QML. Calls for fetching and for the total are forwarded
 * to the module, while the model is owned here and handed out as a variant; the module fills the
 * model and then has the view announce it.
 */
#include "modules/main/wallet_section/following_addresses/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::wallet_section::following_addresses {

const dispatch::ClassInfo& View::staticClassInfo() {
  using M = ModuleInterface;
  using dispatch::MetaType;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal("modelChanged")
          .signal<std::string>("followingAddressesUpdated", {"userAddress"})
          .signal("totalFollowingCountChanged")
          .slot("getModelVariant", &View::getModelVariant)
          .forward("getTotalFollowingCount", &M::getTotalFollowingCount)
          .forward("fetchFollowingAddresses", &M::fetchFollowingAddresses,
                   {"userAddress", "search", "limit", "offset"})
          .property({"model", MetaType::QVariant, "getModelVariant", "", "modelChanged"})
          .property({"totalFollowingCount", MetaType::LongLong, "getTotalFollowingCount", "",
                     "totalFollowingCountChanged"})
          .build();
  return info;
}

View::View(ModuleInterface& delegate)
    : ScreenView(delegate), model_(dispatch::make<Model>()), modelVariant_(*model_) {}

void View::release() {
  model_->release();
  // Emptied so that getModelVariant() no longer hands out the released model.
  modelVariant_ = dispatch::QVariant();
  ScreenView::release();
}

void View::emitUpdated(const std::string& userAddress) {
  // This signal carries no value; a binding on totalFollowingCount reads the number again through
  // getTotalFollowingCount().
  emitSignal("totalFollowingCountChanged");
  emitSignal("followingAddressesUpdated", userAddress);
}

}  // namespace modules::main::wallet_section::following_addresses
