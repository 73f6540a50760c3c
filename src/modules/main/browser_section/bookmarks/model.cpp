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
  if (getBookmarkIndexByUrl(item.url) >= 0) return;
  const int row = static_cast<int>(items_.size());
  beginInsertRows(row, row);
  items_.push_back(std::move(item));
  endInsertRows();
  emitSignal("modelChanged");
}

void Model::removeItemWithUrl(std::string_view url) {
  const int row = getBookmarkIndexByUrl(std::string(url));
  if (row < 0) return;
  beginRemoveRows(row, row);
  items_.erase(items_.begin() + row);
  endRemoveRows();
  emitSignal("modelChanged");
}

void Model::updateItemByUrl(std::string_view oldUrl, Item item) {
  const int row = getBookmarkIndexByUrl(std::string(oldUrl));
  if (row < 0) return;
  items_[static_cast<std::size_t>(row)] = std::move(item);
  dataChanged(row, row, {});
  emitSignal("modelChanged");
}

}  // namespace modules::main::browser_section::bookmarks
