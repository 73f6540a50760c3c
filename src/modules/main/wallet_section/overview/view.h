#pragma once

// The wallet overview's header ("View"): the shown account (or all accounts), whether balances
// are loading, whether it can send, and its balance in the user's currency. Read-only for QML;
// `setData` emits only what changed, a new balance always. UI thread only.

#include <memory>
#include <string>
#include <vector>

#include "dispatch/qvariant.h"
#include "modules/main/wallet_section/overview/io_interface.h"
#include "modules/shared/screen.h"
#include "services/currency/currency_amount.h"

namespace modules::main::wallet_section::overview {

// What `filterChanged` hands to the view.
struct OverviewItem {
  std::string name;
  std::string mixedcaseAddress;
  std::string ens;
  bool balanceLoading = false;
  std::string colorId;
  std::string emoji;
  bool isWatchOnlyAccount = false;
  bool isAllAccounts = false;
  std::vector<std::string> colorIds;
  bool canSend = false;
};

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;
  void release() override;

  dispatch::QVariant getName() const { return dispatch::QVariant(name_); }
  const std::string& getMixedcaseAddress() const { return mixedcaseAddress_; }
  std::shared_ptr<services::currency::CurrencyAmount> getCurrencyBalance() const {
    return currencyBalance_;
  }
  dispatch::QVariant getEns() const { return dispatch::QVariant(ens_); }
  dispatch::QVariant getbalanceLoading() const { return dispatch::QVariant(balanceLoading_); }
  dispatch::QVariant getColorId() const { return dispatch::QVariant(colorId_); }
  dispatch::QVariant getEmoji() const { return dispatch::QVariant(emoji_); }
  dispatch::QVariant getIsAllAccounts() const { return dispatch::QVariant(isAllAccounts_); }
  dispatch::QVariant getColorIds() const { return dispatch::QVariant(colorIds_); }
  bool getIsWatchOnlyAccount() const { return isWatchOnlyAccount_; }
  bool getCanSend() const { return canSend_; }

  void setData(const OverviewItem& item);
  // Replaces the balance (releasing the old one) and always emits.
  void setCurrencyBalance(std::shared_ptr<services::currency::CurrencyAmount> balance);

 private:
  std::string name_;
  std::string mixedcaseAddress_;
  std::shared_ptr<services::currency::CurrencyAmount> currencyBalance_;
  std::string ens_;
  bool balanceLoading_ = false;
  std::string colorId_;
  std::string emoji_;
  bool isAllAccounts_ = false;
  std::string colorIds_;  // joined with ";"
  bool isWatchOnlyAccount_ = false;
  bool canSend_ = false;
};

}  // namespace modules::main::wallet_section::overview
