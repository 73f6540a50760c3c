/*
 * Answers QML's requests for a server's name or node address, with role names and numbers taken
 * from the shared mailservers role table.
 */
#include "modules/main/profile_section/sync/model.h"

#include "dispatch/class_builder.h"
#include "dispatch/role_tables.h"

namespace modules::main::profile_section::sync {

namespace {
constexpr const auto& kRoles = dispatch::roles::mailservers;
}  // namespace

const dispatch::ClassInfo& Model::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<Model>("Model").roles(kRoles).build();
  return info;
}

std::optional<dispatch::QVariant> Model::data(const dispatch::ModelIndex& index, int role) const {
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  const MailserverItem& item = items_[static_cast<std::size_t>(row)];
  if (role == kRoles.role("name")) return dispatch::QVariant(item.name);
  // Every accepted role other than "name" ends here, so a role added to the table needs a branch
  // of its own above.
  return dispatch::QVariant(item.nodeAddress);
}

}  // namespace modules::main::profile_section::sync
