/*
 * Keeps one row per category and turns each change of a mark into a notice for that row. Callers
 * name rows by id: findIndexById turns the id into a row number, and setSelected writes the mark
 * before announcing it.
 */
#include "modules/main/communities/discord_categories_model.h"

#include "dispatch/class_builder.h"

namespace modules::main::communities {

namespace {

constexpr int kSelected = discordCategoryRoles.role("selected");

}  // namespace

const dispatch::ClassInfo& DiscordCategoriesModel::staticClassInfo() {
  using M = DiscordCategoriesModel;
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<M>("DiscordCategoriesModel")
                                              .signal("countChanged")
                                              .property("count", &M::getCount, "countChanged")
                                              .roles(discordCategoryRoles)
                                              .build();
  return info;
}

int DiscordCategoriesModel::findIndexById(std::string_view id) const {
  for (std::size_t row = 0; row < items_.size(); ++row) {
    if (items_[row].id == id) return static_cast<int>(row);
  }
  return -1;
}

void DiscordCategoriesModel::addItem(std::string_view id, std::string_view name, bool selected) {
  appendRow({std::string(id), std::string(name), selected});
}

void DiscordCategoriesModel::setSelected(int row, bool selected) {
  // findIndexById gives -1 for an unknown id, and selectItem and unselectItem pass it on
  // unchecked, so it has to stop here before it indexes items_.
  if (row < 0) return;
  items_[row].selected = selected;
  const int roles[] = {kSelected};
  dataChanged(row, row, roles);
}

void DiscordCategoriesModel::selectOneItem(std::string_view id) {
  // No early exit: with ids 4, 7, 7 and the id 7, the marks become false, true, true.
  for (std::size_t row = 0; row < items_.size(); ++row) {
    setSelected(static_cast<int>(row), items_[row].id == id);
  }
}

}  // namespace modules::main::communities
