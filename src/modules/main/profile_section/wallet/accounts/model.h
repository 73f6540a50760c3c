#pragma once

// The wallet settings' flat list of every wallet account (QML class "Model"): one
// `WalletAccountItem` per account in the service's order by position, refilled whole by a
// reset, one row renamed in place, and rows moved on screen only while the user drags. The
// model owns its items. UI thread only.

#include <memory>
#include <optional>
#include <vector>

#include "modules/shared/counted_list_model.h"
#include "modules/shared/wallet_account_item.h"
#include "services/wallet_account/dto/wallet_account.h"

namespace services::wallet_account {
class Service;
}

namespace modules::main::profile_section::wallet::accounts {

using Item = shared::WalletAccountItem;
using ItemPtr = std::shared_ptr<Item>;

class Model : public shared::ObjectListModel<Item> {
  MIRVOK_QOBJECT

 public:
  void release() override;

  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
  // The earlier items go.
  void setRows(std::vector<ItemPtr> items);
  // The first row with exactly the updated item's address takes its name, colour and emoji.
  void onUpdatedAccount(const Item& updated);
  // On screen only; nothing for a destination outside the rows.
  void moveItem(int fromRow, int toRow);
};

// The item of an account record; an absent record gives the empty item (operability "fully",
// hidden from the total).
ItemPtr walletAccountToItem(const services::wallet_account::WalletAccountDto* account,
                            const services::wallet_account::Service* walletAccountService,
                            bool areTestNetworksEnabled);

}  // namespace modules::main::profile_section::wallet::accounts
