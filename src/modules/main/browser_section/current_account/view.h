#pragma once

// The wallet account the browser uses, as QML sees it ("View", published as
// "browserSectionCurrentAccount"): seven read-only values, each with its change signal, and
// the switch by address. The balance object is the view's own. UI thread only.

#include <memory>
#include <string>

#include "dispatch/qvariant.h"
#include "modules/main/browser_section/current_account/io_interface.h"
#include "modules/shared/screen.h"
#include "services/currency/currency_amount.h"

namespace modules::main::browser_section::current_account {

// What the view shows of an account.
struct AccountValues {
  std::string name;
  std::string address;
  std::string path;
  std::string colorId;
  std::string walletType;
  std::shared_ptr<services::currency::CurrencyAmount> currencyBalance;
  std::string emoji;
};

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;
  void release() override;

  std::string getName() const { return values_.name; }
  std::string getAddress() const { return values_.address; }
  std::string getPath() const { return values_.path; }
  std::string getColorId() const { return values_.colorId; }
  std::string getWalletType() const { return values_.walletType; }
  std::string getEmoji() const { return values_.emoji; }
  // An empty variant until an account was selected.
  std::shared_ptr<services::currency::CurrencyAmount> getCurrencyBalance() const {
    return values_.currencyBalance;
  }

  // Takes every value, each change signal emitted right after its value, changed or not; the
  // balance object replaced is released.
  void setValues(AccountValues values);
  void emitConnectedAccountDeleted() { emitSignal("connectedAccountDeleted"); }

 private:
  AccountValues values_;
};

}  // namespace modules::main::browser_section::current_account
