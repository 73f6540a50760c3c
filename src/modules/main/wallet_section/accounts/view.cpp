/*
 * Gives QML the accounts model, lookups of one account's name, emoji, colour and ownership by
 * address, and account edits that go straight on to the module. The lookups share rowOf(), so they
 * answer from the rows the model holds at that moment.
 */
#include "modules/main/wallet_section/accounts/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::wallet_section::accounts {

const dispatch::ClassInfo& View::staticClassInfo() {
  using M = ModuleInterface;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal("accountsChanged")
          .property("accounts", &View::getAccounts, "accountsChanged")
          .forward("deleteAccount", &M::deleteAccount, {"address", "password"})
          .forward("updateAccount", &M::updateAccount,
                   {"address", "accountName", "colorId", "emoji"})
          .slot("getNameByAddress", &View::getNameByAddress, {"address"})
          .slot("getEmojiByAddress", &View::getEmojiByAddress, {"address"})
          .slot("getColorByAddress", &View::getColorByAddress, {"address"})
          .slot("isOwnedAccount", &View::isOwnedAccount, {"address"})
          .forward("updateWatchAccountHiddenFromTotalBalance",
                   &M::updateWatchAccountHiddenFromTotalBalance,
                   {"address", "hideFromTotalBalance"})
          .forward("getWalletAccountAsJson", &M::getWalletAccountAsJson, {"address"})
          .build();
  return info;
}

// accountsVariant_ wraps *accounts_, so the model has to be made first; the header's member order
// sees to that.
View::View(ModuleInterface& delegate)
    : ScreenView(delegate), accounts_(dispatch::make<Model>()), accountsVariant_(*accounts_) {}

void View::release() {
  if (accounts_) accounts_->release();
  accountsVariant_ = dispatch::QVariant();
  ScreenView::release();
}

const Item* View::rowOf(const std::string& address) const {
  // The index is below 0 for no match and is tested before the cast, as -1 would become a huge
  // std::size_t. The pointer refers to the model's own row, so use it before the model changes.
  const int row = accounts_->findIndexByAddress(address);
  return row < 0 ? nullptr : &accounts_->roleItem(static_cast<std::size_t>(row));
}

std::string View::getNameByAddress(const std::string& address) const {
  const auto* item = rowOf(address);
  return item ? item->name() : std::string();
}

std::string View::getEmojiByAddress(const std::string& address) const {
  const auto* item = rowOf(address);
  return item ? item->emoji() : std::string();
}

std::string View::getColorByAddress(const std::string& address) const {
  const auto* item = rowOf(address);
  return item ? item->colorId() : std::string();
}

bool View::isOwnedAccount(const std::string& address) const {
  const auto* item = rowOf(address);
  // A missing row is tested first, since there is no item to ask for its type.
  return item != nullptr && item->walletType() != "watch";
}

}  // namespace modules::main::wallet_section::accounts
