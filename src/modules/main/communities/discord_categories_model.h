#pragma once

// The categories the backend found in the chosen Discord export files (QML class
// "DiscordCategoriesModel"), each marked when the user imports it. The communities view owns
// one and keeps the marks in step with the channels; QML reads it. An id is found by its first
// match; an id no row has changes nothing. UI thread only.

#include <string>
#include <string_view>

#include "dispatch/role_readers.h"
#include "modules/shared/counted_list_model.h"

namespace modules::main::communities {

struct DiscordCategoryItem {
  std::string id;
  std::string name;
  bool selected = false;
};

class DiscordCategoriesModel : public shared::CountedListModel<DiscordCategoryItem> {
  MIRVOK_QOBJECT

 public:
  int findIndexById(std::string_view id) const;
  void clearItems() { setItems({}); }
  void addItem(std::string_view id, std::string_view name, bool selected);
  void removeItem(std::string_view id) { removeRow(findIndexById(id)); }
  // Each announces the row, also when the mark was already so.
  void selectItem(std::string_view id) { setSelected(findIndexById(id), true); }
  void unselectItem(std::string_view id) { setSelected(findIndexById(id), false); }
  // Marks the rows with this id and clears the others, announcing every row.
  void selectOneItem(std::string_view id);

 private:
  void setSelected(int row, bool selected);
};

namespace discord_category_roles {
using R = dispatch::RolesOf<DiscordCategoriesModel>;
inline constexpr auto list = dispatch::roleList(
    R::role<&DiscordCategoryItem::id>("id"), R::role<&DiscordCategoryItem::name>("name"),
    R::role<&DiscordCategoryItem::selected>("selected"));
}  // namespace discord_category_roles

inline constexpr dispatch::RoleTable discordCategoryRoles{"DiscordCategoriesModel", 257,
                                                          discord_category_roles::list.names,
                                                          discord_category_roles::list.readers};

}  // namespace modules::main::communities
