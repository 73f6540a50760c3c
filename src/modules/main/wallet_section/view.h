#pragma once

// The wallet section's QObject ("View", published as "walletSection"): the filter's addresses
// as text, whether the whole section has loaded, the total balance in the user's currency and
// the filter's announcements. UI thread only.

#include <memory>
#include <string>
#include <string_view>

#include "modules/main/wallet_section/io_interface.h"
#include "modules/shared/screen.h"
#include "services/currency/currency_amount.h"

namespace modules::main::wallet_section {

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;
  void release() override;

  const std::string& getAddressFilters() const { return addressFilters_; }
  bool getWalletReady() const { return walletReady_; }
  std::shared_ptr<services::currency::CurrencyAmount> getTotalCurrencyBalance() const {
    return totalCurrencyBalance_;
  }

  // Announced every time, even with the same text.
  void setAddressFilters(std::string_view addresses);
  // Once: false to true, never back.
  void setWalletReady();
  // Takes the new total unless it equals the held one in every field; emits only then.
  void setTotalCurrencyBalance(std::shared_ptr<services::currency::CurrencyAmount> total);
  void emitFilterChanged(std::string_view addresses) { emitSignal("filterChanged", addresses); }

 private:
  std::string addressFilters_;
  bool walletReady_ = false;
  std::shared_ptr<services::currency::CurrencyAmount> totalCurrencyBalance_;
};

}  // namespace modules::main::wallet_section
