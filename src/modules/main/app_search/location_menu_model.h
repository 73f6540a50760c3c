#pragma once

// The search's location menu: the sections (QML class "Model", the view's `locationMenuModel`),
// each with its chats and channels (QML class "SubModel", the role `subItems`). Both change
// only by whole resets, which the sub-model follows with `countChanged`. UI thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dispatch/list_model_base.h"
#include "dispatch/role_readers.h"
#include "modules/shared/counted_list_model.h"

namespace modules::main::app_search {

struct LocationMenuBaseItem {
  std::string value;  // a section id, or a chat id for a sub-location
  std::string text;
  std::string image;
  std::string icon;
  std::string iconColor;
};

void setupLocationMenuBaseItem(LocationMenuBaseItem& item, std::string value, std::string text,
                               std::string image, std::string icon, std::string iconColor);

struct LocationMenuSubItem : LocationMenuBaseItem {
  bool isUserIcon = false;
  bool isImage = false;
  std::int64_t colorId = 0;
  std::int64_t position = 0;
  std::int64_t lastMessageTimestamp = 0;
};

class LocationMenuSubModel : public shared::CountedListModel<LocationMenuSubItem> {
  MIRVOK_QOBJECT
};

struct LocationMenuItem : LocationMenuBaseItem {
  std::shared_ptr<LocationMenuSubModel> subItems;  // always set
};

// A location with its own, empty sub-model.
LocationMenuItem newLocationMenuItem(std::string value, std::string text, std::string image,
                                     std::string icon, std::string iconColor);

class LocationMenuModel : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  std::size_t rowCount() const override { return items_.size(); }
  const LocationMenuItem& roleItem(std::size_t row) const { return items_[row]; }
  const std::vector<LocationMenuItem>& items() const { return items_; }

  // Replaces every row in one reset; the former sub-models go with their rows.
  void setItems(std::vector<LocationMenuItem> items);

 private:
  std::vector<LocationMenuItem> items_;
};

namespace location_roles {
using B = LocationMenuBaseItem;
using S = LocationMenuSubItem;
using L = LocationMenuItem;
using RS = dispatch::RolesOf<LocationMenuSubModel>;
using RL = dispatch::RolesOf<LocationMenuModel>;
inline bool hasSubItemsOf(const L& item) {
  return item.subItems && item.subItems->rowCount() > 0;
}
inline constexpr auto subList = dispatch::roleList(
    RS::role<&B::value>("value"), RS::role<&B::text>("text"), RS::role<&B::image>("imageSource"),
    RS::role<&B::icon>("iconName"), RS::role<&B::iconColor>("iconColor"),
    RS::role<&S::isUserIcon>("isUserIcon"), RS::role<&S::isImage>("isImage"),
    RS::role<&S::position>("position"), RS::role<&S::lastMessageTimestamp>("lastMessageTimestamp"),
    RS::role<&S::colorId>("colorId"));
inline constexpr auto list = dispatch::roleList(
    RL::role<&B::value>("value"), RL::role<&B::text>("title"), RL::role<&B::image>("imageSource"),
    RL::role<&B::icon>("iconName"), RL::role<&B::iconColor>("iconColor"),
    RL::role<&L::subItems>("subItems"), RL::role<&hasSubItemsOf>("hasSubItems"));
}  // namespace location_roles

inline constexpr dispatch::RoleTable locationSubRoles{
    "SubModel", 257, location_roles::subList.names, location_roles::subList.readers};
inline constexpr dispatch::RoleTable locationRoles{"Model", 257, location_roles::list.names,
                                                   location_roles::list.readers};

}  // namespace modules::main::app_search
