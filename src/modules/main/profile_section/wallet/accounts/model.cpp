/*
 * Serves the flat account list to QML and builds its items from the wallet service's account
 * records. A refresh replaces all rows through setRows, a changed account is copied into its
 * existing row, and a drag moves a row without telling the service. Items are shared pointers with
 * an explicit release, so the model releases those it drops as well as letting go of the pointers.
 * Row changes are announced to the views as they are made, which keeps QML's rows in step with the
 * vector.
 */
#include "modules/main/profile_section/wallet/accounts/model.h"

#include <array>
#include <utility>

#include "dispatch/class_builder.h"
#include "dispatch/role_tables.h"
#include "global/text_helpers.h"
#include "services/wallet_account/service.h"

namespace modules::main::profile_section::wallet::accounts {

namespace {

const auto& kRoles = dispatch::roles::walletSettingsAccounts;
// The card library's cold wallet: only its key pairs count as moved to the smart card.
constexpr std::string_view kQuenletColdWallet = "mirvok-quenlet";

void releaseAll(const std::vector<ItemPtr>& items) {
  for (const auto& item : items)
    if (item) item->release();
}

}  // namespace

const dispatch::ClassInfo& Model::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<Model>("Model")
                                              .signal("countChanged")
                                              .property("count", &Model::getCount, "countChanged")
                                              .roles(kRoles)
                                              .build();
  return info;
}

void Model::release() {
  // Released while the vector still holds them; after clear() the model could no longer reach
  // them.
  releaseAll(items_);
  items_.clear();
  QAbstractListModelBase::release();
}

std::optional<dispatch::QVariant> Model::data(const dispatch::ModelIndex& index, int role) const {
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  const Item& item = *items_[static_cast<std::size_t>(row)];
  // The cases follow the order of the role table. With the first role at 257, role 260 gives 3,
  // the colour, and 262 gives 5, the emoji. Reordering the table means reordering the cases and
  // the role numbers in onUpdatedAccount.
  switch (role - kRoles.first) {
    case 0:
      return dispatch::QVariant(item.name());
    case 1:
      return dispatch::QVariant(item.address());
    case 2:
      return dispatch::QVariant(item.path());
    case 3:
      return dispatch::QVariant(item.colorId());
    case 4:
      return dispatch::QVariant(item.walletType());
    case 5:
      return dispatch::QVariant(item.emoji());
    case 6:
      return dispatch::QVariant(item.keyUid());
    case 7:
      return dispatch::QVariant(item.getPosition());
    default:
      return dispatch::QVariant(item.migratedToColdWallet());
  }
}

void Model::setRows(std::vector<ItemPtr> items) {
  // The old items are set aside and released only once the new ones are in, so the list never
  // holds a released item. An item passed in again would be released with the old ones, so callers
  // must hand over new items.
  auto old = std::exchange(items_, {});
  setItems(std::move(items));
  releaseAll(old);
}

void Model::onUpdatedAccount(const Item& updated) {
  for (std::size_t row = 0; row < items_.size(); ++row) {
    Item& item = *items_[row];
    // An exact comparison, in contrast to the key-pair updates: an address that differs only in
    // letter case does not match here.
    if (item.address() != updated.address()) continue;
    item.setName(updated.name());
    item.setColorId(updated.colorId());
    item.setEmoji(updated.emoji());
    // Only these three roles are reported, so views do not read the row's other values again.
    static constexpr std::array<int, 3> kChanged{257, 260, 262};  // name, colorId, emoji
    dataChanged(static_cast<int>(row), static_cast<int>(row), kChanged);
    return;
  }
}

void Model::moveItem(int fromRow, int toRow) {
  const int count = getCount();
  if (toRow < 0 || count == 0 || toRow > count - 1) return;
  // A row the caller never passes, or the row itself (QML drags onto it): nothing either.
  if (fromRow < 0 || fromRow > count - 1 || fromRow == toRow) return;
  // Qt wants the row before which the item lands, counted before the move. In A B C D E, moving
  // row 1 to row 3 gives destination 4, before E; moving row 3 to row 1 gives destination 1.
  const int destination = fromRow < toRow ? toRow + 1 : toRow;
  // A move Qt refuses is never ended.
  if (!beginMoveRows(fromRow, fromRow, destination)) return;
  auto item = std::move(items_[static_cast<std::size_t>(fromRow)]);
  items_.erase(items_.begin() + fromRow);
  // Here toRow is used without the extra one, because the erase has already shifted the later rows
  // up: A C D E with B inserted at 3 becomes A C D B E.
  items_.insert(items_.begin() + toRow, std::move(item));
  endMoveRows();
}

ItemPtr walletAccountToItem(const services::wallet_account::WalletAccountDto* account,
                            const services::wallet_account::Service* walletAccountService,
                            bool areTestNetworksEnabled) {
  if (account == nullptr)
    return shared::newWalletAccountItem("", "", "", "", "", "", "", false, 0, "fully", false, true);
  bool migratedToColdWallet = false;
  // An account counts as migrated only if it has a key uid and a path within the default
  // derivation tree, and its key pair is found with the matching cold wallet type. If one of these
  // fails, or there is no service, the flag stays false.
  if (!account->keyUid.empty() && !account->path.empty() &&
      !global::isPathOutOfDefaultDerivationTree(account->path) && walletAccountService) {
    const auto keypair = walletAccountService->getKeypairByKeyUidFromLocalStore(account->keyUid);
    migratedToColdWallet = keypair && keypair->coldWalletType == kQuenletColdWallet;
  }
  return shared::newWalletAccountItem(
      account->name, account->address, account->colorId, account->emoji, account->walletType,
      account->path, account->keyUid, migratedToColdWallet, account->position, account->operable,
      areTestNetworksEnabled, account->hideFromTotalBalance);
}

}  // namespace modules::main::profile_section::wallet::accounts
