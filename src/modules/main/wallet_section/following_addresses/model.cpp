/*
 * Serves the rows of followed addresses to QML. The class info declares the count property and the
 * role names, and data() turns a row and a role into one value.
 */
#include "modules/main/wallet_section/following_addresses/model.h"

#include "dispatch/class_builder.h"
#include "dispatch/role_tables.h"

namespace modules::main::wallet_section::following_addresses {

const dispatch::ClassInfo& Model::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<Model>("Model")
                                              .signal("countChanged")
                                              .property("count", &Model::getCount, "countChanged")
                                              .roles(dispatch::roles::followingAddressesScreen)
                                              .build();
  return info;
}

std::optional<dispatch::QVariant> Model::data(const dispatch::ModelIndex& index, int role) const {
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  const auto& item = items_[static_cast<std::size_t>(row)];
  // The role's distance from the first role picks the field, so the cases must keep the order of
  // the role table; a distance of 2 means the tags.
  switch (role - dispatch::roles::followingAddressesScreen.first) {
    case 0:
      return dispatch::QVariant(item.address);
    case 1:
      return dispatch::QVariant(item.ensName);
    case 2: {
      std::string tags;
      // The comma goes before a tag once the text has content, so "a" and "b" become "a,b".
      for (const auto& tag : item.tags) tags += (tags.empty() ? "" : ",") + tag;
      return dispatch::QVariant(tags);
    }
    case 3:
      return dispatch::QVariant(item.ensName.empty() ? item.address : item.ensName);
    default:
      return dispatch::QVariant(item.avatar);
  }
}

}  // namespace modules::main::wallet_section::following_addresses
