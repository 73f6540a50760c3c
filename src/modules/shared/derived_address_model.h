#pragma once

// The addresses a key pair derives under the chosen path ("DerivedAddressModel"), in the order
// QML lists them, with how many of them have their activity details. Answers of a scan move
// their row up to the rows already scanned, one removal and one insertion each. UI thread only.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "modules/shared/counted_list_model.h"
#include "modules/shared/derived_address_item.h"

namespace modules::shared {

class DerivedAddressModel : public ObjectListModel<DerivedAddressItem> {
  MIRVOK_QOBJECT

 public:
  using ItemPtr = std::shared_ptr<DerivedAddressItem>;

  // Rows whose details have arrived, wherever they stand.
  int getLoadedCount() const;
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;

  // Replaces every row in one reset, then countChanged and loadedCountChanged.
  void setItems(std::vector<ItemPtr> items);
  void clear() { setItems({}); }
  // Records one address's scan answer (address matched without regard to ASCII case) and moves
  // its row to just below the leading loaded rows; an unknown address changes nothing.
  void updateAddressDetails(std::string_view address, bool hasActivity, bool detailsLoaded,
                            bool errorInScanningActivity);
};

std::shared_ptr<DerivedAddressModel> newDerivedAddressModel();

}  // namespace modules::shared
