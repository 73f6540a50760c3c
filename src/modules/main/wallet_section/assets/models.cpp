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
  const auto& groups = delegate_.getGroupedAccountsAssetsList();
  if (index_ < 0 || static_cast<std::size_t>(index_) >= groups.size()) return 0;
  return groups[static_cast<std::size_t>(index_)]->balancesPerAccount.size();
}

std::optional<QVariant> BalancesModel::data(const dispatch::ModelIndex& index, int role) const {
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  const auto& group = *delegate_.getGroupedAccountsAssetsList()[static_cast<std::size_t>(index_)];
  const auto& balance = *group.balancesPerAccount[static_cast<std::size_t>(row)];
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
  for (const auto& balances : balancesPerChain_) balances->release();
  balancesPerChain_.clear();
  QAbstractListModelBase::release();
}

std::optional<QVariant> Model::data(const dispatch::ModelIndex& index, int role) const {
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  const auto at = static_cast<std::size_t>(row);
  if (role == roles::walletAssetsScreenGroupedAccountAssets.first)
    return QVariant(delegate_.getGroupedAccountsAssetsList()[at]->key);
  if (at >= balancesPerChain_.size()) return QVariant();
  return QVariant(static_cast<const dispatch::QObjectBase&>(*balancesPerChain_[at]));
}

void Model::rebuild() {
  beginResetModel();
  const std::size_t kept = balancesPerChain_.size();
  const std::size_t groups = delegate_.getGroupedAccountsAssetsList().size();
  for (std::size_t i = kept; i < groups; ++i)
    balancesPerChain_.push_back(dispatch::make<BalancesModel>(delegate_, static_cast<int>(i)));
  endResetModel();
  emitSignal("countChanged");
  // QML may still hold one handed out before; those made now it has not seen.
  for (std::size_t i = 0; i < kept; ++i) balancesPerChain_[i]->announceReset();
}

}  // namespace modules::main::wallet_section::assets
