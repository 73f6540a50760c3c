/*
 * Keeps the rows behind the QML list and tells the views about each change. Edits find their row
 * by a linear search for chain id and name together, so one name may stand once per chain.
 * Insertions and removals run between the base class's begin and end calls, and the count signal
 * comes last, when getCount already gives the new value.
 */
#include "modules/main/profile_section/ens_usernames/model.h"

#include <array>

#include "dispatch/class_builder.h"
#include "dispatch/role_tables.h"

namespace modules::main::profile_section::ens_usernames {

namespace {

constexpr const auto& kRoles = dispatch::roles::ensUsernames;
// Looked up by name at compile time, so the number follows the role table.
constexpr int kIsPendingRole = kRoles.role("isPending");

}  // namespace

const dispatch::ClassInfo& Model::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<Model>("Model")
          .signal("countChanged")
          .slot("getCount", &Model::getCount)
          .property({"count", dispatch::MetaType::Int, "getCount", "", "countChanged"})
          .roles(kRoles)
          .build();
  return info;
}

std::optional<dispatch::QVariant> Model::data(const dispatch::ModelIndex& index, int role) const {
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  const EnsUsernameItem& item = items_[static_cast<std::size_t>(row)];
  // The cases count positions in the role table, so both must keep the same order: with roles from
  // 257, role 258 gives 1, the pending flag.
  switch (role - kRoles.first) {
    case 0:
      return dispatch::QVariant(item.ensUsername);
    case 1:
      return dispatch::QVariant(item.isPending);
    default:
      return dispatch::QVariant(item.chainId);
  }
}

int Model::findIndex(std::int64_t chainId, std::string_view ensUsername) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].chainId == chainId && items_[i].ensUsername == ensUsername)
      return static_cast<int>(i);
  return -1;
}

void Model::addItem(std::string_view ensUsername, bool isPending, std::int64_t chainId) {
  // Keeps pairs unique, which removeItem and confirmItem rely on, as they touch the first match
  // only.
  if (findIndex(chainId, ensUsername) >= 0) return;
  const int row = static_cast<int>(items_.size());
  beginInsertRows(row, row);
  items_.push_back(EnsUsernameItem{std::string(ensUsername), isPending, chainId});
  endInsertRows();
  emitSignal("countChanged");
}

void Model::removeItem(std::int64_t chainId, std::string_view ensUsername) {
  const int row = findIndex(chainId, ensUsername);
  if (row < 0) return;
  beginRemoveRows(row, row);
  items_.erase(items_.begin() + row);
  endRemoveRows();
  emitSignal("countChanged");
}

void Model::confirmItem(std::int64_t chainId, std::string_view ensUsername) {
  const int row = findIndex(chainId, ensUsername);
  if (row < 0) return;
  items_[static_cast<std::size_t>(row)].isPending = false;
  // Naming the one changed role spares the views from rereading name and chain.
  const std::array<int, 1> roles = {kIsPendingRole};
  dataChanged(row, row, roles);
}

}  // namespace modules::main::profile_section::ens_usernames
