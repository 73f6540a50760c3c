#include "modules/main/browser_section/bookmarks/model.h"

#include <array>

#include "dispatch/class_builder.h"
#include "dispatch/role_tables.h"

namespace modules::main::browser_section::bookmarks {

namespace roles = dispatch::roles;

const dispatch::ClassInfo& Model::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<Model>("Model")
          .signal("modelChanged")
          .signal("countChanged")
          .slot("getCount", &Model::getCount)
          .slot("getBookmarkIndexByUrl", &Model::getBookmarkIndexByUrl, {"url"})
          .property({"count", dispatch::MetaType::Int, "getCount", "", "countChanged"})
          .roles(roles::browserBookmarks)
          .build();
  return info;
}

std::optional<dispatch::QVariant> Model::data(const dispatch::ModelIndex& index, int role) const {
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  const Item& item = items_[static_cast<std::size_t>(row)];
  switch (role - roles::browserBookmarks.first) {
    case 0:
      return dispatch::QVariant(item.name);
    case 1:
      return dispatch::QVariant(item.url);
    default:
      return dispatch::QVariant(item.imageUrl);
  }
}

int Model::getBookmarkIndexByUrl(const std::string& url) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].url == url) return static_cast<int>(i);
  return -1;
}

void Model::addItem(Item item) {
  const int known = getBookmarkIndexByUrl(item.url);
  if (known >= 0) {
    // The service keeps one record per URL: a URL shown already takes the new name and image
    // in its place. The unsaved row of the empty URL stays as it was added.
    Item& row = items_[static_cast<std::size_t>(known)];
    if (item.url.empty() || (row.name == item.name && row.imageUrl == item.imageUrl)) return;
    row.name = std::move(item.name);
    row.imageUrl = std::move(item.imageUrl);
    dataChanged(known, known, {});
    emitSignal("modelChanged");
    return;
  }
  const int row = static_cast<int>(items_.size());
  beginInsertRows(row, row);
  items_.push_back(std::move(item));
  endInsertRows();
  emitSignal("countChanged");
  emitSignal("modelChanged");
}

void Model::removeItemWithUrl(std::string_view url) {
  const int row = getBookmarkIndexByUrl(std::string(url));
  if (row < 0) return;
  removeRow(row);
  emitSignal("modelChanged");
}

void Model::updateItemByUrl(std::string_view oldUrl, Item item) {
  int row = getBookmarkIndexByUrl(std::string(oldUrl));
  if (row < 0) return;
  // Onto another row's URL: the service now holds one record for it, so that row goes and
  // this one, in its place, shows the record.
  if (item.url != oldUrl) {
    const int other = getBookmarkIndexByUrl(item.url);
    if (other >= 0) {
      removeRow(other);
      if (other < row) --row;
    }
  }
  items_[static_cast<std::size_t>(row)] = std::move(item);
  dataChanged(row, row, {});
  emitSignal("modelChanged");
}

void Model::removeRow(int row) {
  beginRemoveRows(row, row);
  items_.erase(items_.begin() + row);
  endRemoveRows();
  emitSignal("countChanged");
}

}  // namespace modules::main::browser_section::bookmarks
