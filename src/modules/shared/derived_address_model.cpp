/*
 * Keeps derived addresses as rows and reorders them while scan answers come in. A full replacement
 * resets the list; a single answer takes its row out and puts a new item back at the end of the
 * leading loaded rows. Both paths finish with the count signals, since the loaded count is
 * computed from the rows on demand and QML has to be told when to ask again.
 */
#include "modules/shared/derived_address_model.h"

#include <algorithm>
#include <cstddef>

#include "dispatch/class_builder.h"
#include "dispatch/role_tables.h"
#include "global/text_helpers.h"

namespace modules::shared {

const dispatch::ClassInfo& DerivedAddressModel::staticClassInfo() {
  using M = DerivedAddressModel;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<M>("DerivedAddressModel")
          .signal("countChanged")
          .signal("loadedCountChanged")
          .property("count", &M::getCount, "countChanged")
          .property("loadedCount", &M::getLoadedCount, "loadedCountChanged")
          .roles(dispatch::roles::addAccountPopupDerivedAddresses)
          .build();
  return info;
}

int DerivedAddressModel::getLoadedCount() const {
  return static_cast<int>(std::count_if(
      items_.begin(), items_.end(), [](const ItemPtr& item) { return item->getDetailsLoaded(); }));
}

std::optional<dispatch::QVariant> DerivedAddressModel::data(const dispatch::ModelIndex& index,
                                                            int role) const {
  // A negative row stands for an index or role with no value to give.
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  return dispatch::QVariant(*items_[static_cast<std::size_t>(row)]);
}

void DerivedAddressModel::setItems(std::vector<ItemPtr> items) {
  // The base call does the reset and emits countChanged; only the loaded count is left to
  // announce.
  ObjectListModel<DerivedAddressItem>::setItems(std::move(items));
  emitSignal("loadedCountChanged");
}

// With rows A and B loaded and C and D waiting, an answer for D removes row 3, finds C at row 2 as
// the first unloaded one and inserts there, giving A, B, D, C.
void DerivedAddressModel::updateAddressDetails(std::string_view address, bool hasActivity,
                                               bool detailsLoaded, bool errorInScanningActivity) {
  auto found = std::find_if(items_.begin(), items_.end(), [&](const ItemPtr& item) {
    return global::equalsIgnoringAsciiCase(item->getAddress(), address);
  });
  if (found == items_.end()) return;
  const int row = static_cast<int>(found - items_.begin());
  // Holds the item past the erase, as its other fields are still needed for the replacement.
  ItemPtr old = *found;
  beginRemoveRows(row, row);
  items_.erase(found);
  endRemoveRows();

  // Searched after the removal, so the moved row does not count itself; if all remaining rows are
  // loaded, the result is the end of the list.
  const auto firstUnloaded = std::find_if(
      items_.begin(), items_.end(), [](const ItemPtr& item) { return !item->getDetailsLoaded(); });
  const int loadedRows = static_cast<int>(firstUnloaded - items_.begin());

  // Order, address, key, path and alreadyCreated carry over; only the scan's results and the
  // checked flag are overwritten.
  DerivedAddressFields fields = old->fields();
  fields.hasActivity = hasActivity;
  fields.detailsLoaded = detailsLoaded;
  fields.errorInScanningActivity = errorInScanningActivity;
  fields.alreadyCreatedChecked = true;
  beginInsertRows(loadedRows, loadedRows);
  items_.insert(items_.begin() + loadedRows, dispatch::make<DerivedAddressItem>(std::move(fields)));
  endInsertRows();
  emitSignal("countChanged");
  // The number of rows is unchanged here, but the number of loaded ones may differ.
  emitSignal("loadedCountChanged");
}

std::shared_ptr<DerivedAddressModel> newDerivedAddressModel() {
  return dispatch::make<DerivedAddressModel>();
}

}  // namespace modules::shared
