/*
 * Serves the grouped balances to QML as two nested list models that keep no rows of their own:
 * reads go back through the data source to the list as it is now. The outer model finds a group by
 * its row and hands out the balances model tied to that group's key. Once the list has changed,
 * rebuild has to run, so that views drop what they read before and the handed-out models are
 * matched to the new rows.
 */
#include "modules/main/wallet_section/assets/models.h"

#include "core/types/uint256.h"
#include "dispatch/class_builder.h"
#include "dispatch/role_tables.h"

namespace modules::main::wallet_section::assets {

namespace {

using dispatch::QVariant;
namespace roles = dispatch::roles;

}  // namespace

const dispatch::ClassInfo& BalancesModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<BalancesModel>("BalancesModel")
          .signal("countChanged")
          .property("count", &BalancesModel::getCount, "countChanged")
          .roles(roles::walletAssetsScreenBalancesOfOneGroup)
          .build();
  return info;
}

std::size_t BalancesModel::rowCount() const {
  // An unset getter counts as an empty list, as calling an empty std::function would throw.
  return delegate_.getBalances ? delegate_.getBalances().size() : 0;
}

std::optional<QVariant> BalancesModel::data(const dispatch::ModelIndex& index, int role) const {
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  const auto& found = delegate_.getBalances()[static_cast<std::size_t>(row)];
  // A null entry still occupies its row, so it answers with an empty value instead of shifting the
  // rows after it.
  if (!found) return QVariant();
  const auto& balance = *found;
  // Roles are numbered in a run from `first`, so first + 3 reads the chain id; the cases must keep
  // the order of the role table.
  switch (role - roles::walletAssetsScreenBalancesOfOneGroup.first) {
    case 0:
      return QVariant(balance.account);
    case 1:
      return QVariant(balance.groupKey);
    case 2:
      return QVariant(balance.tokenKey);
    case 3:
      return QVariant(balance.chainId);
    case 4:
      return QVariant(balance.tokenAddress);
    case 5:
      // The raw amount in the token's smallest unit, unscaled.
      return QVariant(core::types::toDecimal(balance.balance));
    default:
      return QVariant(balance.loading);
  }
}

const dispatch::ClassInfo& Model::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<Model>("Model")
                                              .signal("countChanged")
                                              .property("count", &Model::getCount, "countChanged")
                                              .roles(roles::walletAssetsScreenGroupedAccountAssets)
                                              .build();
  return info;
}

void Model::release() {
  balancesModels_.release();
  QAbstractListModelBase::release();
}

// Points into the service's group, so the key must be used before the list changes.
const std::string* Model::keyOf(std::size_t row) const {
  const auto& groups = delegate_.getGroupedAccountsAssetsList();
  return row < groups.size() && groups[row] ? &groups[row]->key : nullptr;
}

const std::vector<BalancePtr>& Model::itemsOf(std::size_t row) const {
  // Static, because a reference to it is returned and must outlive the call.
  static const std::vector<BalancePtr> none;
  const auto& groups = delegate_.getGroupedAccountsAssetsList();
  return row < groups.size() && groups[row] ? groups[row]->balancesPerAccount : none;
}

std::shared_ptr<BalancesModel> Model::balancesModelOf(std::size_t row) const {
  const std::string* key = keyOf(row);
  return key ? balancesModels_.forKey(*key) : nullptr;
}

std::optional<QVariant> Model::data(const dispatch::ModelIndex& index, int role) const {
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  const auto at = static_cast<std::size_t>(row);
  const std::string* key = keyOf(at);
  if (key == nullptr) return QVariant();
  // The first role is the key; the other one falls through to the balances model.
  if (role == roles::walletAssetsScreenGroupedAccountAssets.first) return QVariant(*key);
  const auto balances = balancesModels_.forRow(*this, at);
  return balances ? QVariant(static_cast<const dispatch::QObjectBase&>(*balances)) : QVariant();
}

void Model::rebuild() {
  beginResetModel();
  // Done inside the reset, so the models are matched to their new rows before endResetModel lets
  // views read again.
  balancesModels_.findRows(*this);
  endResetModel();
  emitSignal("countChanged");
  // QML may still hold one handed out before, of a group that moved or left.
  balancesModels_.announceRows(vptr_ != nullptr);
}

}  // namespace modules::main::wallet_section::assets
