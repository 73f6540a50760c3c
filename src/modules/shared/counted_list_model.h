#pragma once

// The list models that QML counts: rows in one vector, the `count` property (read by getCount,
// notified by countChanged) emitted after rows are inserted, removed or reset. A class built on
// it declares the signal, the property and its roles in its own descriptor. UI thread only.

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "dispatch/list_model_base.h"

namespace modules::shared {

template <class Item>
class CountedListModel : public dispatch::QAbstractListModelBase {
 public:
  int getCount() const { return static_cast<int>(items_.size()); }
  std::size_t rowCount() const override { return items_.size(); }
  const std::vector<Item>& items() const { return items_; }
  // The item of a row, for a role table that reads its rows.
  const Item& roleItem(std::size_t row) const { return items_[row]; }

  // Replaces every row in one reset, then countChanged.
  void setItems(std::vector<Item> items) {
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
    emitSignal("countChanged");
  }

 protected:
  // Inserts one row at the end, then countChanged.
  void appendRow(Item item) {
    const int row = static_cast<int>(items_.size());
    beginInsertRows(row, row);
    items_.push_back(std::move(item));
    endInsertRows();
    emitSignal("countChanged");
  }

  // Appends the items in one insertion, then countChanged; nothing for no items.
  void appendRows(const std::vector<Item>& items) {
    if (items.empty()) return;
    const int first = static_cast<int>(items_.size());
    beginInsertRows(first, first + static_cast<int>(items.size()) - 1);
    items_.insert(items_.end(), items.begin(), items.end());
    endInsertRows();
    emitSignal("countChanged");
  }

  // Removes one row (the rows behind it move up), then countChanged; a row outside the list
  // does nothing.
  void removeRow(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= items_.size()) return;
    beginRemoveRows(row, row);
    items_.erase(items_.begin() + row);
    endRemoveRows();
    emitSignal("countChanged");
  }

  std::vector<Item> items_;
};

// A counted list of program objects that QML reads under the one role of the class's table,
// whose reader is the row's object itself (`role<std::identity{}>`).
template <class Object>
using ObjectListModel = CountedListModel<std::shared_ptr<Object>>;

}  // namespace modules::shared
