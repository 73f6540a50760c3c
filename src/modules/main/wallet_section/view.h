#pragma once

// The wallet section's QObject ("View", published as "walletSection"): the filter's addresses
// as text, whether the whole section has loaded, and the filter's announcements. UI thread only.

#include <string>
#include <string_view>

#include "modules/main/wallet_section/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::wallet_section {

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;

  const std::string& getAddressFilters() const { return addressFilters_; }
  bool getWalletReady() const { return walletReady_; }

  // Announced every time, even with the same text.
  void setAddressFilters(std::string_view addresses);
  // Once: false to true, never back.
  void setWalletReady();
  void emitFilterChanged(std::string_view addresses) { emitSignal("filterChanged", addresses); }

 private:
  std::string addressFilters_;
  bool walletReady_ = false;
};

}  // namespace modules::main::wallet_section
