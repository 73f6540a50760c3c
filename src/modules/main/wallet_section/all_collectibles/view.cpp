/*
 * Publishes the all-collectibles screen's signals, slots and properties to QML. Calls that need
 * nothing from the view go straight to the module through forward entries, while the view's own
 * slots wrap a result in a QVariant or announce a change. After a successful toggle the change
 * signal makes bindings read the switch again from the module, so the view keeps no copy of either
 * switch.
 */
#include "modules/main/wallet_section/all_collectibles/view.h"

#include <utility>

#include "core/logging/log.h"
#include "dispatch/class_builder.h"

namespace modules::main::wallet_section::all_collectibles {

const dispatch::ClassInfo& View::staticClassInfo() {
  using M = ModuleInterface;
  using dispatch::MetaType;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal<bool>("collectiblePreferencesUpdated", {"result"})
          .signal("collectibleGroupByCommunityChanged")
          .signal("collectibleGroupByCollectionChanged")
          .slot("getAllCollectiblesModel", &View::getAllCollectiblesModel)
          .forward("updateCollectiblePreferences", &M::updateCollectiblePreferences,
                   {"collectiblePreferencesJson"})
          .slot("getCollectiblePreferencesJson", &View::getCollectiblePreferencesJson)
          .forward("getCollectibleGroupByCommunity", &M::getCollectibleGroupByCommunity)
          .slot("toggleCollectibleGroupByCommunity", &View::toggleCollectibleGroupByCommunity)
          .forward("getCollectibleGroupByCollection", &M::getCollectibleGroupByCollection)
          .slot("toggleCollectibleGroupByCollection", &View::toggleCollectibleGroupByCollection)
          .property({"allCollectiblesModel", MetaType::QVariant, "getAllCollectiblesModel", "", ""})
          .property({"collectiblePreferencesJson", MetaType::QVariant,
                     "getCollectiblePreferencesJson", "", ""})
          .property({"collectibleGroupByCommunity", MetaType::Bool,
                     "getCollectibleGroupByCommunity", "", "collectibleGroupByCommunityChanged"})
          .property({"collectibleGroupByCollection", MetaType::Bool,
                     "getCollectibleGroupByCollection", "", "collectibleGroupByCollectionChanged"})
          .build();
  return info;
}

// The variant is built from the member, since the parameter has been moved from by then; this
// relies on allCollectiblesModel_ being declared before modelVariant_. The model must not be null.
View::View(ModuleInterface& delegate, std::shared_ptr<collectibles::Model> allCollectiblesModel)
    : ScreenView(delegate),
      allCollectiblesModel_(std::move(allCollectiblesModel)),
      modelVariant_(*allCollectiblesModel_) {}

void View::release() {
  // The variant drops its hold on the model before the view's own object is released; from here on
  // getAllCollectiblesModel() gives a copy of an empty variant.
  modelVariant_ = dispatch::QVariant();
  ScreenView::release();
}

dispatch::QVariant View::getCollectiblePreferencesJson() const {
  return dispatch::QVariant(delegate_.getCollectiblePreferencesJson());
}

bool View::toggleCollectibleGroupByCommunity() {
  // The signal follows only a toggle the module reports as done, so after a failure bindings are
  // not told to read again.
  if (delegate_.toggleCollectibleGroupByCommunity())
    emitSignal("collectibleGroupByCommunityChanged");
  else
    LOG_ERROR(core::logging::noTopic, "Failed to toggle collectibleGroupByCommunity");
  return false;
}

bool View::toggleCollectibleGroupByCollection() {
  if (delegate_.toggleCollectibleGroupByCollection())
    emitSignal("collectibleGroupByCollectionChanged");
  else
    LOG_ERROR(core::logging::noTopic, "Failed to toggle collectibleGroupByCollection");
  return false;
}

}  // namespace modules::main::wallet_section::all_collectibles
