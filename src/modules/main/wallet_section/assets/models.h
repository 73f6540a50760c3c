#pragma once

// The assets screen's models: one row per asset group ("Model") and, per group, one row per
// account and chain ("BalancesModel"). Both read the wallet account service's grouped balances
// live through the data source; a rebuild tells QML that they changed: the outer model's reset,
// then one of each balances model it keeps, since QML may hold one across the outer reset.
// A group's balances model keeps its index for its whole life: after a rebuild with fewer
// groups it reports no rows. UI thread only.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "dispatch/list_model_base.h"
#include "modules/main/wallet_section/assets/io_interface.h"
#include "modules/shared/live_list_model.h"

namespace modules::main::wallet_section::assets {

class BalancesModel : public shared::LiveListModel {
  MIRVOK_QOBJECT

 public:
  BalancesModel(GroupedAccountAssetsDataSource delegate, int index)
      : delegate_(std::move(delegate)), index_(index) {
    countAsAnnounced();
  }

  std::size_t rowCount() const override;
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
  int index() const { return index_; }

 private:
  GroupedAccountAssetsDataSource delegate_;
  int index_;
};

class Model : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  explicit Model(GroupedAccountAssetsDataSource delegate) : delegate_(std::move(delegate)) {}
  // The balances models go with it.
  void release() override;

  int getCount() const { return static_cast<int>(rowCount()); }
  std::size_t rowCount() const override { return delegate_.getGroupedAccountsAssetsList().size(); }
  // "balances" of a group that has no balances model yet (before the next rebuild) is empty.
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
  // One reset: the missing balances models are made, none is removed; then countChanged, and
  // each balances model made before announces its own reset.
  void rebuild();
  const std::vector<std::shared_ptr<BalancesModel>>& balancesPerChain() const {
    return balancesPerChain_;
  }

 private:
  GroupedAccountAssetsDataSource delegate_;
  std::vector<std::shared_ptr<BalancesModel>> balancesPerChain_;
};

}  // namespace modules::main::wallet_section::assets
