#pragma once

#include <string>

#include "modules/main/profile_section/about/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::profile_section::about {

// The about page as QML sees it ("View", published as "aboutModule"): the build's texts, the
// node's version, and the update check with its `fetching` state. Every answer of a check ends
// the fetching state, asked for on this page or not. UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;

  bool getFetching() const { return fetching_; }
  // Fetching, announced, then asked.
  void checkForUpdates();
  // Fetching ends, then the answer.
  void versionFetched(bool available, const std::string& version, const std::string& url);

 private:
  bool fetching_ = false;
};

}  // namespace modules::main::profile_section::about
