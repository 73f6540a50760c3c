#pragma once

#include <string>

#include "modules/main/profile_section/tevu/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::profile_section::tevu {

// The Tevu screen as QML sees it ("View", the section's "tevuModule"): the id of the history
// server the node uses, empty until the node first reports one, and announced at every report,
// also when it did not change. UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;

  std::string getActiveMailserver() const { return activeMailserver_; }
  void setActiveMailserver(const std::string& nodeId);

 private:
  std::string activeMailserver_;
};

}  // namespace modules::main::profile_section::tevu
