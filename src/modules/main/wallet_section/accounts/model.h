#pragma once

// The wallet's account list (QML class "Model"): one wallet accounts `Item` per account, in the
// service's order by position, found by its exact address. The accounts screen fills it and
// changes single rows in place (balance, position, hidden flag), announcing them both through
// the item's own signal and the model's row notice. UI thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dispatch/list_model_base.h"
#include "dispatch/role_readers.h"
#include "modules/shared/wallet_account_item.h"

namespace modules::main::wallet_section::accounts {

using Item = shared::wallet_accounts::Item;
using ItemPtr = std::shared_ptr<Item>;

class Model : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  // The items go with the model.
  void release() override;

  int getCount() const { return static_cast<int>(items_.size()); }
  std::size_t rowCount() const override { return items_.size(); }
  const Item& roleItem(std::size_t row) const { return *items_[row]; }
  const std::vector<ItemPtr>& items() const { return items_; }

  // The row of the first item with that address; -1 when none has it.
  int findIndexByAddress(std::string_view address) const;
  // The rows become the list: rows of no given address go (highest first), the others are
  // replaced in place, new ones are inserted at their place; one countChanged, then itemChanged
  // for every given item.
  void setItems(std::vector<ItemPtr> items);
  // New accounts are appended (each with countChanged), known ones replaced; then itemChanged.
  void addOrUpdateItems(std::vector<ItemPtr> items);
  // One row, without countChanged; a row outside 0..count (0..count - 1) does nothing.
  void insertItem(ItemPtr item, int row);
  void removeItemAtIndex(int row);
  // A deleted account's row goes and the count is announced (nothing for -1).
  void removeAccount(int row);
  void updateBalance(std::string_view address,
                     std::shared_ptr<services::currency::CurrencyAmount> amount,
                     bool assetsLoading);
  // The positions change, the row order does not.
  void updateAccountsPositions(const std::unordered_map<std::string, std::int64_t>& positions);
  void updateAccountHiddenFromTotalBalance(std::string_view address, bool hidden);

 private:
  void replaceAt(int row, ItemPtr item);

  std::vector<ItemPtr> items_;
};

namespace roles {
using R = dispatch::RolesOf<Model>;
inline constexpr auto list = dispatch::roleList(
    R::role<&Item::name>("name"), R::role<&Item::address>("address"),
    R::role<&Item::mixedcaseAddress>("mixedcaseAddress"), R::role<&Item::path>("path"),
    R::role<&Item::colorId>("colorId"), R::role<&Item::walletType>("walletType"),
    R::role<&Item::currencyBalance>("currencyBalance"), R::role<&Item::emoji>("emoji"),
    R::role<&Item::keyUid>("keyUid"), R::role<&Item::createdAt>("createdAt"),
    R::role<&Item::getPosition>("position"),
    R::role<&Item::migratedToColdWallet>("migratedToColdWallet"),
    R::role<&Item::assetsLoading>("assetsLoading"), R::role<&Item::isWallet>("isWallet"),
    R::role<&Item::hideFromTotalBalance>("hideFromTotalBalance"),
    R::role<&Item::canSend>("canSend"));
inline constexpr int kFirst = 257;
inline constexpr int kCurrencyBalance = 263;
inline constexpr int kPosition = 267;
inline constexpr int kAssetsLoading = 269;
inline constexpr int kHideFromTotalBalance = 271;
}  // namespace roles

inline constexpr dispatch::RoleTable accountsRoles{"Model", roles::kFirst, roles::list.names,
                                                   roles::list.readers};

}  // namespace modules::main::wallet_section::accounts
