/*
 * Builds the entries of the location menu and describes its two list models to QML. One helper
 * fills the fields that locations and sub-locations share, and each class description ties its
 * model to the role table through which QML reads them.
 */
#include "modules/main/app_search/location_menu_model.h"

#include <utility>

#include "dispatch/class_builder.h"

namespace modules::main::app_search {

void setupLocationMenuBaseItem(LocationMenuBaseItem& item, std::string value, std::string text,
                               std::string image, std::string icon, std::string iconColor) {
  item.value = std::move(value);
  item.text = std::move(text);
  item.image = std::move(image);
  item.icon = std::move(icon);
  item.iconColor = std::move(iconColor);
}

// Creating the sub-model here lets callers fill `subItems` at once, without a null check.
LocationMenuItem newLocationMenuItem(std::string value, std::string text, std::string image,
                                     std::string icon, std::string iconColor) {
  LocationMenuItem item;
  setupLocationMenuBaseItem(item, std::move(value), std::move(text), std::move(image),
                            std::move(icon), std::move(iconColor));
  item.subItems = dispatch::make<LocationMenuSubModel>();
  return item;
}

// Built on the first call and reused afterwards. The property refers to its slot and signal by
// name, so the strings must agree.
const dispatch::ClassInfo& LocationMenuSubModel::staticClassInfo() {
  using dispatch::MetaType;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<LocationMenuSubModel>("SubModel")
          .signal("countChanged")
          .slot("count", &LocationMenuSubModel::getCount)
          .property(
              dispatch::PropertyDefinition{"count", MetaType::Int, "count", "", "countChanged"})
          .roles(locationSubRoles)
          .build();
  return info;
}

const dispatch::ClassInfo& LocationMenuModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<LocationMenuModel>("Model").roles(locationRoles).build();
  return info;
}

// References obtained from `items()` do not survive this call.
void LocationMenuModel::setItems(std::vector<LocationMenuItem> items) {
  beginResetModel();
  items_ = std::move(items);
  endResetModel();
}

}  // namespace modules::main::app_search
