/*
 * Publishes the grouped assets model and two cache flags to QML. The view gets the model's data
 * source from its delegate at construction and then keeps the same model until release; later
 * changes reach QML through the model's own resets and the flags' signals.
 */
#include "modules/main/wallet_section/assets/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::wallet_section::assets {

const dispatch::ClassInfo& View::staticClassInfo() {
  using dispatch::MetaType;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal("groupedAccountAssetsModelChanged")
          .signal("hasBalanceCacheChanged")
          .signal("hasMarketValuesCacheChanged")
          .slot("getGroupedAccountAssetsModel", &View::getGroupedAccountAssetsModel)
          .slot("getHasBalanceCache", &View::getHasBalanceCache)
          .slot("getHasMarketValuesCache", &View::getHasMarketValuesCache)
          .property({"groupedAccountAssetsModel", MetaType::QVariant,
                     "getGroupedAccountAssetsModel", "", "groupedAccountAssetsModelChanged"})
          .property({"hasBalanceCache", MetaType::QVariant, "getHasBalanceCache", "",
                     "hasBalanceCacheChanged"})
          .property({"hasMarketValuesCache", MetaType::QVariant, "getHasMarketValuesCache", "",
                     "hasMarketValuesCacheChanged"})
          .build();
  return info;
}

// The model is made first because the variant wraps the object it points to; the delegate must
// already be able to give its data source here.
View::View(ModuleInterface& delegate)
    : ScreenView(delegate),
      groupedAccountAssetsModel_(
          dispatch::make<Model>(delegate.getGroupedAccountAssetsDataSource())),
      modelVariant_(*groupedAccountAssetsModel_) {}

void View::release() {
  groupedAccountAssetsModel_->release();
  // Emptied so that the getter no longer hands out the released model.
  modelVariant_ = dispatch::QVariant();
  ScreenView::release();
}

void View::setHasBalanceCache(bool value) {
  // The flags are set again after every rebuild and market update; this check spares QML bindings
  // a needless re-evaluation.
  if (hasBalanceCache_ == value) return;
  hasBalanceCache_ = value;
  emitSignal("hasBalanceCacheChanged");
}

void View::setHasMarketValuesCache(bool value) {
  if (hasMarketValuesCache_ == value) return;
  hasMarketValuesCache_ = value;
  emitSignal("hasMarketValuesCacheChanged");
}

}  // namespace modules::main::wallet_section::assets
