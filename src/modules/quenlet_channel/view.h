#pragma once

#include <string>
#include <string_view>

#include "modules/quenlet_channel/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::quenlet_channel {

// The card channel's state as the card library names it ("View", published as
// "quenletChannelModule"); QML dismisses the card prompt through it. UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;

  std::string getQuenletChannelState() const { return quenletChannelState_; }
  // Stores the state and signals, unless it is the one shown.
  void setQuenletChannelState(std::string_view state);
  // Clears a shown state (signalling), then cancels the card operation in any case.
  void quenletDismissed();

 private:
  std::string quenletChannelState_;
};

}  // namespace modules::quenlet_channel
