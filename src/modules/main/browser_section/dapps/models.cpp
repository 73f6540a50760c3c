/*
 * Three list models that nest: a dApp row holds an accounts model and a permissions model. Each
 * addItem() first looks for a duplicate and otherwise appends one row between the begin and end
 * calls that Qt's views rely on, and emits its signals after that. Accounts are shared records,
 * compared by pointer; permissions are compared by text. The dApps model releases the nested
 * models, either when it is cleared or when it is released itself.
 */
#include "modules/main/browser_section/dapps/models.h"

#include "dispatch/class_builder.h"
#include "dispatch/role_tables.h"

namespace modules::main::browser_section::dapps {

namespace roles = dispatch::roles;

const dispatch::ClassInfo& AccountsModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<AccountsModel>("AccountsModel")
          .signal("modelChanged")
          .signal("countChanged")
          .slot("getCount", &AccountsModel::getCount)
          .slot("clear", &AccountsModel::clear)
          .property({"count", dispatch::MetaType::Int, "getCount", "", "countChanged"})
          .roles(roles::browserDAppsAccountsOfADApp)
          .build();
  return info;
}

std::optional<dispatch::QVariant> AccountsModel::data(const dispatch::ModelIndex& index,
                                                      int role) const {
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  const auto& account = *accounts_[static_cast<std::size_t>(row)];
  // Roles are numbered from the range's first one, so first + 1 gives the address and first + 2
  // the colour id; an offset past 2 gives the emoji. The cases must keep the order of the role
  // table.
  switch (role - roles::browserDAppsAccountsOfADApp.first) {
    case 0:
      return dispatch::QVariant(account.name);
    case 1:
      return dispatch::QVariant(account.address);
    case 2:
      return dispatch::QVariant(account.colorId);
    default:
      return dispatch::QVariant(account.emoji);
  }
}

void AccountsModel::clear() {
  beginResetModel();
  accounts_.clear();
  endResetModel();
  // Emitted even if the list was already empty, unlike in PermissionsModel::clear().
  emitSignal("countChanged");
}

void AccountsModel::addItem(std::shared_ptr<WalletAccountDto> account) {
  // Identity decides, not the address: two separate records with the same address give two rows.
  // The pointer must not be null, as data() dereferences it.
  for (const auto& known : accounts_)
    if (known == account) return;
  const int row = static_cast<int>(accounts_.size());
  // Row numbers are inclusive, so one new row at the end of three is announced as 3 to 3, before
  // the vector grows.
  beginInsertRows(row, row);
  accounts_.push_back(std::move(account));
  endInsertRows();
  emitSignal("modelChanged");
  emitSignal("countChanged");
}

const dispatch::ClassInfo& PermissionsModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<PermissionsModel>("PermissionsModel")
          .signal("modelChanged")
          .signal("countChanged")
          .slot("getCount", &PermissionsModel::getCount)
          .slot("clear", &PermissionsModel::clear)
          .property({"count", dispatch::MetaType::Int, "getCount", "", "countChanged"})
          .roles(roles::browserDAppsPermissions)
          .build();
  return info;
}

std::optional<dispatch::QVariant> PermissionsModel::data(const dispatch::ModelIndex& index,
                                                         int role) const {
  // Any role of its own range (and the display role) reads the text; Qt's typed roles below
  // the user roles (size hint, font, colours, ...) get nothing, as Qt expects of them.
  constexpr int kDisplayRole = 0;
  constexpr int kUserRole = 256;
  if (role != kDisplayRole && role < kUserRole) return std::nullopt;
  // The role was already settled above, so only the row is left to check: role 6 (font) has
  // stopped there, while 0 and 300 both arrive here and read the text.
  const int row = rowForRole(index, role, RoleCheck::Skip);
  if (row < 0) return std::nullopt;
  return dispatch::QVariant(permissions_[static_cast<std::size_t>(row)]);
}

void PermissionsModel::clear() {
  // Noted before the rows go, since afterwards it could not be told whether the count changed.
  const bool hadRows = !permissions_.empty();
  beginResetModel();
  permissions_.clear();
  endResetModel();
  if (hadRows) emitSignal("countChanged");
}

void PermissionsModel::addItem(std::string permission) {
  for (const auto& known : permissions_)
    if (known == permission) return;
  const int row = static_cast<int>(permissions_.size());
  beginInsertRows(row, row);
  permissions_.push_back(std::move(permission));
  endInsertRows();
  emitSignal("countChanged");
  emitSignal("modelChanged");
}

const dispatch::ClassInfo& DappsModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<DappsModel>("DappsModel")
          .signal("modelChanged")
          .signal("countChanged")
          .slot("getCount", &DappsModel::getCount)
          .property({"count", dispatch::MetaType::Int, "getCount", "", "countChanged"})
          .roles(roles::browserDApps)
          .build();
  return info;
}

std::optional<dispatch::QVariant> DappsModel::data(const dispatch::ModelIndex& index,
                                                   int role) const {
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  const DappItem& item = items_[static_cast<std::size_t>(row)];
  // The first role is the name; any other accepted role gives the accounts model. The permissions
  // model has no role here and is reached through items().
  if (role == roles::browserDApps.first) return dispatch::QVariant(item.name);
  return dispatch::QVariant(*item.accounts);
}

void DappsModel::releaseItems() {
  for (auto& item : items_) {
    if (item.accounts) item.accounts->release();
    if (item.permissions) item.permissions->release();
  }
}

void DappsModel::release() {
  // The nested models go before the list that holds them.
  releaseItems();
  QAbstractListModelBase::release();
}

void DappsModel::clear() {
  beginResetModel();
  // The items are moved aside so that the views see an empty list and drop their rows before the
  // nested models are released; releasing first would leave rows pointing at released objects.
  std::vector<DappItem> gone = std::move(items_);
  items_.clear();
  // Goes together with items_, as its positions would otherwise refer to rows that no longer
  // exist.
  rowsByName_.clear();
  endResetModel();
  for (auto& item : gone) {
    item.accounts->release();
    item.permissions->release();
  }
  emitSignal("countChanged");
}

void DappsModel::addItem(DappItem item) {
  // Rows of the same name may coexist if their models differ. With names a, b, a the index holds a
  // at 0 and 2, so adding another a compares those two rows and skips b. Both models must be set,
  // since clear() dereferences them.
  const auto [first, last] = rowsByName_.equal_range(item.name);
  for (auto it = first; it != last; ++it) {
    const DappItem& known = items_[it->second];
    if (known.accounts == item.accounts && known.permissions == item.permissions) return;
  }
  const int row = static_cast<int>(items_.size());
  beginInsertRows(row, row);
  // Must precede the push: size() is still the new row's position, and the name is moved away on
  // the next line. Positions stay right because rows are only appended or all cleared; removing a
  // single row would require renumbering.
  rowsByName_.emplace(item.name, items_.size());
  items_.push_back(std::move(item));
  endInsertRows();
  emitSignal("modelChanged");
  emitSignal("countChanged");
}

}  // namespace modules::main::browser_section::dapps
