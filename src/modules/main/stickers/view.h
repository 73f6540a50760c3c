#pragma once

#include <string>
#include <string_view>

#include "modules/main/stickers/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::stickers {

// The stickers screen as QML sees it ("View", published as "stickersModule"): the market
// contract's address, read once at load. UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;

  const std::string& getStickersMarketAddress() const { return stickersMarketAddress_; }
  // Stored without a signal: QML reads it once the module counts as loaded.
  void setStickersMarketAddress(std::string_view address) { stickersMarketAddress_ = address; }

 private:
  std::string stickersMarketAddress_;
};

}  // namespace modules::main::stickers
