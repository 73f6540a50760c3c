#pragma once

// The assets screen's models: one row per asset group ("Model") and, per group, one row per
// account and chain ("BalancesModel"). Both read the wallet account service's grouped balances
// live through the data source; a rebuild tells QML that they changed: the outer model's reset,
// then one of each balances model it handed out, since QML may hold one across the outer reset.
// A balances model belongs to its group's key: it shows that group's balances wherever the
// group's row is after a rebuild, none once the group has left (and goes a turn later). UI
// thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dispatch/list_model_base.h"
#include "modules/main/wallet_section/assets/io_interface.h"
#include "modules/shared/handed_out_models.h"
#include "modules/shared/live_list_model.h"

namespace modules::main::wallet_section::assets {

using BalancePtr = std::shared_ptr<services::wallet_account::AccountTokenBalance>;

// What a balances model reads: its group's balances now.
struct BalancesModelDataSource {
  std::function<const std::vector<BalancePtr>&()> getBalances;
};

class BalancesModel : public shared::LiveListModel {
  MIRVOK_QOBJECT

 public:
  using Items = std::vector<BalancePtr>;
  using DataSource = BalancesModelDataSource;

  explicit BalancesModel(BalancesModelDataSource delegate) : delegate_(std::move(delegate)) {
    countAsAnnounced();
  }

  std::size_t rowCount() const override;
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;

 private:
  BalancesModelDataSource delegate_;
};

class Model : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  explicit Model(GroupedAccountAssetsDataSource delegate) : delegate_(std::move(delegate)) {}
  // The balances models go with it.
  void release() override;

  int getCount() const { return static_cast<int>(rowCount()); }
  std::size_t rowCount() const override { return delegate_.getGroupedAccountsAssetsList().size(); }
  // "balances" is the row's group's balances model, made at its first read.
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
  // One reset, then countChanged; each balances model handed out announces its own reset, and
  // those of groups gone are retired.
  void rebuild();

  // The key and the balances of row `row` now; none when the row is gone.
  const std::string* keyOf(std::size_t row) const;
  const std::vector<BalancePtr>& itemsOf(std::size_t row) const;
  // The balances model handed out for the group of a row, none before its first read.
  std::shared_ptr<BalancesModel> balancesModelOf(std::size_t row) const;

 private:
  GroupedAccountAssetsDataSource delegate_;
  mutable shared::HandedOutModels<BalancesModel> balancesModels_;
};

}  // namespace modules::main::wallet_section::assets
