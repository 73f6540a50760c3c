/*
 * Keeps the account rows and pairs each change with the notice that views rely on. The two bulk
 * methods match items to rows by address and then go through the same replace and insert helpers,
 * while the single-field updates write into the existing item and report just the roles they
 * touched. The model owns what it is given: an item that is replaced, removed or refused is
 * released here, so a caller must not go on using it.
 */
#include "modules/main/wallet_section/accounts/model.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/logging/log.h"
#include "dispatch/class_builder.h"

namespace modules::main::wallet_section::accounts {

namespace {

void releaseItem(const ItemPtr& item) {
  if (item) item->release();
}

}  // namespace

const dispatch::ClassInfo& Model::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<Model>("Model")
                                              .signal("countChanged")
                                              .signal<std::string>("itemChanged", {"address"})
                                              .property("count", &Model::getCount, "countChanged")
                                              .roles(accountsRoles)
                                              .build();
  return info;
}

// The rows are cleared before the base class lets go of its part, so a second call finds no items
// to release twice.
void Model::release() {
  for (const auto& item : items_) releaseItem(item);
  items_.clear();
  QAbstractListModelBase::release();
}

int Model::findIndexByAddress(std::string_view address) const {
  for (std::size_t row = 0; row < items_.size(); ++row)
    if (items_[row]->address() == address) return static_cast<int>(row);
  return -1;
}

// The old item is held until dataChanged has sent views to the new one; releasing it earlier could
// leave a view reading an item that is already gone.
void Model::replaceAt(int row, ItemPtr item) {
  auto old = std::exchange(items_[static_cast<std::size_t>(row)], std::move(item));
  dataChanged(row, row, {});
  releaseItem(old);
}

// Rows A, B, C with B, D given: C and A are removed, B is replaced at row 0 and D is inserted at
// row 1. Kept rows are not moved, so rows A, B with B, A given stay A, B. With distinct addresses
// the insert position is always in range, because the items before it are rows by then.
void Model::setItems(std::vector<ItemPtr> items) {
  const auto given = [&](const std::string& address) {
    return std::any_of(items.begin(), items.end(),
                       [&](const ItemPtr& item) { return item->address() == address; });
  };
  // Runs from the last row down, so a removal does not shift the rows still to be checked.
  for (int row = static_cast<int>(items_.size()) - 1; row >= 0; --row)
    if (!given(items_[static_cast<std::size_t>(row)]->address())) removeItemAtIndex(row);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const int row = findIndexByAddress(items[i]->address());
    if (row < 0)
      insertItem(items[i], static_cast<int>(i));
    else
      replaceAt(row, items[i]);
  }
  // The signals wait until all rows are in place, so a listener that reads the list sees its final
  // state.
  emitSignal("countChanged");
  for (const auto& item : items) emitSignal("itemChanged", item->address());
}

void Model::addOrUpdateItems(std::vector<ItemPtr> items) {
  for (const auto& item : items) {
    const int row = findIndexByAddress(item->address());
    if (row < 0) {
      insertItem(item, getCount());
      emitSignal("countChanged");
    } else {
      replaceAt(row, item);
    }
  }
  for (const auto& item : items) emitSignal("itemChanged", item->address());
}

void Model::insertItem(ItemPtr item, int row) {
  if (row < 0 || row > getCount()) {
    // The caller has handed the item over, so a refused one has to be released here.
    releaseItem(item);
    return;
  }
  beginInsertRows(row, row);
  items_.insert(items_.begin() + row, std::move(item));
  endInsertRows();
}

void Model::removeItemAtIndex(int row) {
  if (row < 0 || row >= getCount()) return;
  beginRemoveRows(row, row);
  // Moved out before the erase, so the item lives until endRemoveRows has told the views that the
  // row is gone.
  auto old = std::move(items_[static_cast<std::size_t>(row)]);
  items_.erase(items_.begin() + row);
  endRemoveRows();
  releaseItem(old);
}

void Model::removeAccount(int row) {
  if (row < 0 || row >= getCount()) return;
  removeItemAtIndex(row);
  emitSignal("countChanged");
}

void Model::updateBalance(std::string_view address,
                          std::shared_ptr<services::currency::CurrencyAmount> amount,
                          bool assetsLoading) {
  const int row = findIndexByAddress(address);
  if (row < 0) {
    LOG_ERROR(core::logging::noTopic, "Trying to update invalid account");
    // No row takes the amount over, so it is released here.
    if (amount) amount->release();
    return;
  }
  auto& item = *items_[static_cast<std::size_t>(row)];
  item.setCurrencyBalance(std::move(amount));
  item.setAssetsLoading(assetsLoading);
  static constexpr std::array changed{roles::kCurrencyBalance, roles::kAssetsLoading};
  dataChanged(row, row, changed);
}

// Addresses without a row are passed over. One notice covers the whole list instead of one per
// account, and the empty list returns first because its range would be 0 to -1.
void Model::updateAccountsPositions(
    const std::unordered_map<std::string, std::int64_t>& positions) {
  for (const auto& [address, position] : positions) {
    const int row = findIndexByAddress(address);
    if (row >= 0) items_[static_cast<std::size_t>(row)]->setPosition(position);
  }
  if (items_.empty()) return;
  static constexpr std::array changed{roles::kPosition};
  dataChanged(0, getCount() - 1, changed);
}

void Model::updateAccountHiddenFromTotalBalance(std::string_view address, bool hidden) {
  const int row = findIndexByAddress(address);
  if (row < 0) return;
  items_[static_cast<std::size_t>(row)]->setHideFromTotalBalance(hidden);
  static constexpr std::array changed{roles::kHideFromTotalBalance};
  dataChanged(row, row, changed);
}

}  // namespace modules::main::wallet_section::accounts
