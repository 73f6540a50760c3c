#include "modules/main/wallet_section/view.h"

#include <utility>

#include "dispatch/class_builder.h"

namespace modules::main::wallet_section {

const dispatch::ClassInfo& View::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal<std::string>("filterChanged", {"addresses"})
          .signal("addressFiltersChanged")
          .signal("walletReadyChanged")
          .signal("totalCurrencyBalanceChanged")
          .property("addressFilters", &View::getAddressFilters, "addressFiltersChanged")
          .property("walletReady", &View::getWalletReady, "walletReadyChanged")
          .property("totalCurrencyBalance", &View::getTotalCurrencyBalance,
                    "totalCurrencyBalanceChanged")
          .build();
  return info;
}

void View::setAddressFilters(std::string_view addresses) {
  addressFilters_ = addresses;
  emitSignal("addressFiltersChanged");
}

void View::setWalletReady() {
  if (walletReady_) return;
  walletReady_ = true;
  emitSignal("walletReadyChanged");
}

}  // namespace modules::main::wallet_section

namespace modules::main::wallet_section {

namespace {

bool sameAmount(const services::currency::CurrencyAmount& a,
                const services::currency::CurrencyAmount& b) {
  return a.getAmount() == b.getAmount() && a.getTokenKey() == b.getTokenKey() &&
         a.getSymbol() == b.getSymbol() && a.getDisplayDecimals() == b.getDisplayDecimals() &&
         a.isStripTrailingZeroesActive() == b.isStripTrailingZeroesActive();
}

}  // namespace

void View::release() {
  if (totalCurrencyBalance_) totalCurrencyBalance_->release();
  totalCurrencyBalance_.reset();
  ScreenView::release();
}

void View::setTotalCurrencyBalance(std::shared_ptr<services::currency::CurrencyAmount> total) {
  if (!total) return;
  if (totalCurrencyBalance_ && sameAmount(*totalCurrencyBalance_, *total)) {
    total->release();
    return;
  }
  auto old = std::exchange(totalCurrencyBalance_, std::move(total));
  emitSignal("totalCurrencyBalanceChanged");
  if (old) old->release();
}

}  // namespace modules::main::wallet_section
