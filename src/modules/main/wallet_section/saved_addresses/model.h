#pragma once

// The saved addresses screen's list ("Model"): one item per entry the service holds, of either
// network mode, in the service's order; rebuilt whole at every reload. UI thread only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/shared/counted_list_model.h"

namespace modules::main::wallet_section::saved_addresses {

inline constexpr std::string_view kZeroAddress = "0x0000000000000000000000000000000000000000";

// An item with every text empty stands for "not found".
struct SavedAddressItem {
  std::string name;
  std::string address;
  std::string mixedcaseAddress;
  std::string ens;
  std::string colorId;
  bool isTest = false;
};

class Model : public shared::CountedListModel<SavedAddressItem> {
  MIRVOK_QOBJECT

 public:
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
  // The first item of that address (ASCII letters of either case) and mode, as a copy; the
  // empty item for none, and without a search for the empty and the zero address.
  SavedAddressItem getItemByAddress(std::string_view address, bool isTest) const;
  void emitItemChanged(const std::string& address) { emitSignal("itemChanged", address); }
};

}  // namespace modules::main::wallet_section::saved_addresses
