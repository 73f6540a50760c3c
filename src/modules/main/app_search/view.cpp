/*
 * Describes the app search view to QML, and creates and takes down the models it owns. Searches,
 * location changes and clicks are forwarded to the module, while the model getters are answered by
 * the view from its own members. `setup` has to run before any accessor is used, since the
 * accessors dereference pointers that are null until then.
 */
#include "modules/main/app_search/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::app_search {

const dispatch::ClassInfo& View::staticClassInfo() {
  using dispatch::MetaType;
  using dispatch::PropertyDefinition;
  using M = ModuleInterface;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal("appSearchCompleted")
          .slot("getSearchResultModel", &View::getSearchResultModel)
          .slot("getLocationMenuModel", &View::getLocationMenuModel)
          .forward("prepareLocationMenuModel", &M::prepareLocationMenuModel)
          .forward("setSearchLocation", &M::setSearchLocation, {"location", "subLocation"})
          .forward("getSearchLocationObject", &M::getSearchLocationObject)
          .forward("searchMessages", &M::searchMessages, {"searchTerm"})
          .forward("resultItemClicked", &M::resultItemClicked, {"itemId"})
          .slot("getChatSearchModel", &View::getChatSearchModel)
          .property(
              PropertyDefinition{"resultModel", MetaType::QVariant, "getSearchResultModel", "", ""})
          .property(PropertyDefinition{"locationMenuModel", MetaType::QVariant,
                                       "getLocationMenuModel", "", ""})
          .property(PropertyDefinition{"chatSearchModel", MetaType::QVariant, "getChatSearchModel",
                                       "", ""})
          .build();
  return info;
}

void View::setup() {
  QObjectBase::setup();
  searchResultModel_ = dispatch::make<SearchResultModel>();
  locationMenuModel_ = dispatch::make<LocationMenuModel>();
  chatSearchModel_ = dispatch::make<ChatSearchModel>(&delegate_);
  // Made last because it wraps the model created just above. `getChatSearchModel` hands out this
  // one variant by reference, so it has to live as long as the view offers it.
  chatSearchModelVariant_ = dispatch::QVariant(*chatSearchModel_);
}

void View::release() {
  // Emptied first, so that the view's own variant no longer refers to the model when that is
  // released.
  chatSearchModelVariant_ = dispatch::QVariant();
  if (chatSearchModel_) chatSearchModel_->release();
  if (locationMenuModel_) {
    // The sub-models go with their locations.
    for (const auto& location : locationMenuModel_->items())
      if (location.subItems) location.subItems->release();
    // Comes after the loop, which still reads the sub-models out of this model's items.
    locationMenuModel_->release();
  }
  if (searchResultModel_) searchResultModel_->release();
  QObjectBase::release();
}

}  // namespace modules::main::app_search
