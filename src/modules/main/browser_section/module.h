#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "modules/main/browser_section/bookmarks/io_interface.h"
#include "modules/main/browser_section/current_account/io_interface.h"
#include "modules/main/browser_section/dapps/io_interface.h"
#include "modules/main/browser_section/io_interface.h"
#include "modules/main/browser_section/view.h"
#include "modules/main/io_interface.h"
#include "modules/main/services.h"
#include "modules/shared/screen.h"

namespace modules::main::browser_section {

// The browser section's root: publishes its view as "browserSection", loads its current
// account, bookmark and dApp screens, and tells the main module whenever all three and its own
// view have loaded. UI thread only.
class Module : public ModuleInterface {
 public:
  Module(main::ModuleInterface& delegate, const Services& services);
  ~Module() override;

  void load() override;
  bool isLoaded() override { return moduleLoaded_; }
  void viewDidLoad() override { checkAllSubmodulesLoaded(); }
  void bookmarkDidLoad() override { checkAllSubmodulesLoaded(); }
  void dappsDidLoad() override { checkAllSubmodulesLoaded(); }
  // The bookmarks and dApps refresh with their own screens.
  void onActivated() override {}
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }
  void release() override;

 private:
  // No guard: it reports again at every run that finds everything loaded.
  void checkAllSubmodulesLoaded();

  main::ModuleInterface& delegate_;
  shared::OwnedView<View> view_;
  bool moduleLoaded_ = false;
  std::unique_ptr<bookmarks::ModuleInterface> bookmarkModule_;
  std::unique_ptr<dapps::ModuleInterface> dappsModule_;
  std::unique_ptr<current_account::ModuleInterface> currentAccountModule_;
};

}  // namespace modules::main::browser_section
