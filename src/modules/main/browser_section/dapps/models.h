#pragma once

// The browser's dApps as QML lists them: one row per dApp name ("DappsModel"), each with the
// wallet accounts its records name ("AccountsModel") and the permissions of its first record
// ("PermissionsModel"). A dApp's two models are its own: they go with its row. UI thread only.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dispatch/list_model_base.h"
#include "services/wallet_account/dto/wallet_account.h"

namespace modules::main::browser_section::dapps {

using services::wallet_account::WalletAccountDto;

class AccountsModel : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  std::size_t rowCount() const override { return accounts_.size(); }
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
  int getCount() const { return static_cast<int>(accounts_.size()); }
  // A reset to no rows, then countChanged.
  void clear();
  // Nothing when that very record is listed.
  void addItem(std::shared_ptr<WalletAccountDto> account);
  const std::vector<std::shared_ptr<WalletAccountDto>>& accounts() const { return accounts_; }

 private:
  std::vector<std::shared_ptr<WalletAccountDto>> accounts_;
};

// Its `count` is announced by "countChanged" whenever a row comes or goes.
class PermissionsModel : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  std::size_t rowCount() const override { return permissions_.size(); }
  // The permission's text for any role of a row from Qt's user roles up, and the display role.
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
  int getCount() const { return static_cast<int>(permissions_.size()); }
  // A reset to no rows, then countChanged when there were some.
  void clear();
  // Nothing for a text already listed; else a row at the end, countChanged, modelChanged.
  void addItem(std::string permission);
  const std::vector<std::string>& permissions() const { return permissions_; }

 private:
  std::vector<std::string> permissions_;
};

struct DappItem {
  std::string name;
  std::shared_ptr<AccountsModel> accounts;
  std::shared_ptr<PermissionsModel> permissions;
};

class DappsModel : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  std::size_t rowCount() const override { return items_.size(); }
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
  int getCount() const { return static_cast<int>(items_.size()); }
  const std::vector<DappItem>& items() const { return items_; }
  // The model and the items' own models go.
  void release() override;

  // A reset to no rows, then countChanged; the items' models are released.
  void clear();
  // Nothing when an item of that name and those two models is listed.
  void addItem(DappItem item);

 private:
  void releaseItems();

  std::vector<DappItem> items_;
  // The rows of each name, so that an addition looks at its own name's rows only.
  std::unordered_multimap<std::string, std::size_t> rowsByName_;
};

}  // namespace modules::main::browser_section::dapps
