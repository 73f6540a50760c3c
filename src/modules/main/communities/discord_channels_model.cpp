/*
 * Holds the channel rows and answers whether any is marked by scanning them at each call, so there
 * is no stored flag to keep in step. Marks are written through the private setSelected, which
 * announces just its row. The public operations find the rows, by id or by category, and send
 * hasSelectedItemsChanged themselves after the last write. A batch therefore announces many rows
 * but the summary once.
 */
#include "modules/main/communities/discord_channels_model.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "dispatch/class_builder.h"

namespace modules::main::communities {

namespace {

constexpr int kSelected = discordChannelRoles.role("selected");

}  // namespace

DiscordChannelItem initDiscordChannelItem(std::string_view id, std::string_view categoryId,
                                          std::string_view name, std::string_view description,
                                          std::string_view filePath, bool selected) {
  return {std::string(id),          std::string(categoryId), std::string(name),
          std::string(description), std::string(filePath),   selected};
}

const dispatch::ClassInfo& DiscordChannelsModel::staticClassInfo() {
  using M = DiscordChannelsModel;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<M>("DiscordChannelsModel")
          .signal("countChanged")
          .signal("hasSelectedItemsChanged")
          .property("count", &M::getCount, "countChanged")
          .property("hasSelectedItems", &M::getHasSelectedItems, "hasSelectedItemsChanged")
          .roles(discordChannelRoles)
          .build();
  return info;
}

bool DiscordChannelsModel::getHasSelectedItems() const {
  // Stops at the first marked row; an empty list gives false.
  return std::any_of(items_.begin(), items_.end(),
                     [](const DiscordChannelItem& item) { return item.selected; });
}

int DiscordChannelsModel::findIndexById(std::string_view id) const {
  for (std::size_t row = 0; row < items_.size(); ++row) {
    if (items_[row].id == id) return static_cast<int>(row);
  }
  return -1;
}

void DiscordChannelsModel::clearItems() {
  setItems({});
  emitSignal("hasSelectedItemsChanged");
}

void DiscordChannelsModel::removeItem(std::string_view filePath) {
  // Has to be read before the loop, because the answer is computed from the rows and the old one
  // is gone once they are removed.
  const bool hadSelected = getHasSelectedItems();
  // Walking on from the removed row's place visits the later rows once each.
  std::size_t row = 0;
  while (row < items_.size()) {
    if (items_[row].filePath == filePath) {
      // The row number stays put here. With files a, a, b and a to remove, row 0 is removed twice,
      // then b sits at row 0, the number moves to 1 and the loop ends at size 1.
      removeRow(static_cast<int>(row));
    } else {
      ++row;
    }
  }
  // The last marked channel may have gone with its file.
  if (getHasSelectedItems() != hadSelected) emitSignal("hasSelectedItemsChanged");
}

// The row is not checked, so callers must pass one below items_.size(). The summary signal is left
// to them too.
void DiscordChannelsModel::setSelected(std::size_t row, bool selected) {
  items_[row].selected = selected;
  const int roles[] = {kSelected};
  dataChanged(static_cast<int>(row), static_cast<int>(row), roles);
}

void DiscordChannelsModel::selectItem(std::string_view id) {
  const int row = findIndexById(id);
  // The -1 must be caught before the cast, which would turn it into a huge unsigned index.
  if (row < 0) return;
  setSelected(static_cast<std::size_t>(row), true);
  emitSignal("hasSelectedItemsChanged");
}

void DiscordChannelsModel::unselectItem(std::string_view id) {
  const int row = findIndexById(id);
  if (row < 0) return;
  setSelected(static_cast<std::size_t>(row), false);
  // Sent without looking at the other rows, so the summary may still read true when another
  // channel is marked.
  emitSignal("hasSelectedItemsChanged");
}

void DiscordChannelsModel::setSelectedOfCategory(std::string_view categoryId, bool selected) {
  for (std::size_t row = 0; row < items_.size(); ++row) {
    if (items_[row].categoryId == categoryId) setSelected(row, selected);
  }
  // After the loop, so a handler that reads hasSelectedItems sees the final marks and not a
  // half-changed category.
  emitSignal("hasSelectedItemsChanged");
}

void DiscordChannelsModel::selectItemsByCategoryId(std::string_view categoryId) {
  setSelectedOfCategory(categoryId, true);
}

void DiscordChannelsModel::unselectItemsByCategoryId(std::string_view categoryId) {
  setSelectedOfCategory(categoryId, false);
}

void DiscordChannelsModel::selectOneItem(std::string_view id) {
  // An id that no row has clears every mark.
  for (std::size_t row = 0; row < items_.size(); ++row) setSelected(row, items_[row].id == id);
  emitSignal("hasSelectedItemsChanged");
}

DiscordChannelItem DiscordChannelsModel::getItem(std::string_view id) const {
  const int row = findIndexById(id);
  // Returned as a copy, so it stays usable when the rows change later.
  return row < 0 ? DiscordChannelItem{} : items_[row];
}

std::vector<DiscordChannelItem> DiscordChannelsModel::getSelectedItems() const {
  std::vector<DiscordChannelItem> selected;
  // Copies the marked rows in row order.
  std::copy_if(items_.begin(), items_.end(), std::back_inserter(selected),
               [](const DiscordChannelItem& item) { return item.selected; });
  return selected;
}

}  // namespace modules::main::communities
