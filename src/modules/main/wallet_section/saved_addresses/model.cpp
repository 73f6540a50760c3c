/*
 * Serves the saved addresses to QML row by row and lets the module look one up by address and
 * network mode. The roles come from a shared table, and data relies on the order of that table.
 */
#include "modules/main/wallet_section/saved_addresses/model.h"

#include "dispatch/class_builder.h"
#include "dispatch/role_tables.h"
#include "global/text_helpers.h"

namespace modules::main::wallet_section::saved_addresses {

const dispatch::ClassInfo& Model::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<Model>("Model")
                                              .signal("countChanged")
                                              .signal<std::string>("itemChanged", {"address"})
                                              .property("count", &Model::getCount, "countChanged")
                                              .roles(dispatch::roles::savedAddressesScreen)
                                              .build();
  return info;
}

std::optional<dispatch::QVariant> Model::data(const dispatch::ModelIndex& index, int role) const {
  const int row = rowForRole(index, role);
  // A negative row means there is nothing to serve for this index and role.
  if (row < 0) return std::nullopt;
  const auto& item = items_[static_cast<std::size_t>(row)];
  // The offset from the first role picks the field, so the cases must follow the order of the role
  // table. The default serves the role after the colour.
  switch (role - dispatch::roles::savedAddressesScreen.first) {
    case 0:
      return dispatch::QVariant(item.name);
    case 1:
      return dispatch::QVariant(item.address);
    case 2:
      return dispatch::QVariant(item.mixedcaseAddress);
    case 3:
      return dispatch::QVariant(item.ens);
    case 4:
      return dispatch::QVariant(item.colorId);
    default:
      return dispatch::QVariant(item.isTest);
  }
}

// Returning a copy matters to the module, which keeps the item across a reload that replaces the
// list. Both mode and address must match, so "0xAB" finds "0xab" only within the same mode.
SavedAddressItem Model::getItemByAddress(std::string_view address, bool isTest) const {
  if (address.empty() || address == kZeroAddress) return {};
  for (const auto& item : items_)
    if (item.isTest == isTest && global::equalsIgnoringAsciiCase(item.address, address))
      return item;
  return {};
}

}  // namespace modules::main::wallet_section::saved_addresses
