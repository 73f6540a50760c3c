#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/event_emitter.h"
#include "modules/main/browser_section/bookmarks/io_interface.h"
#include "modules/main/browser_section/current_account/io_interface.h"
#include "modules/main/browser_section/dapps/io_interface.h"
#include "modules/main/browser_section/io_interface.h"
#include "modules/main/browser_section/view.h"
#include "modules/main/io_interface.h"
#include "modules/main/services.h"
#include "modules/shared/screen.h"

namespace services::browser_preferences {
class Service;
}
namespace modules::main::wallet_section::activity {
class Controller;
}

namespace modules::main::browser_section {

// The browser section's root: publishes its view as "browserSection", loads its current
// account, bookmark and dApp screens, and tells the main module whenever all three and its own
// view have loaded. It holds a wallet activity controller for QML and reads and writes the
// browser's preferences through their service. UI thread only.
class Module : public ModuleInterface {
 public:
  Module(main::ModuleInterface& delegate, const Services& services);
  ~Module() override;

  void load() override;
  bool isLoaded() override { return moduleLoaded_; }
  void viewDidLoad() override { checkAllSubmodulesLoaded(); }
  void bookmarkDidLoad() override { checkAllSubmodulesLoaded(); }
  void dappsDidLoad() override { checkAllSubmodulesLoaded(); }
  // The bookmarks fill their list, then the dApps build theirs, each the first time only.
  void onActivated() override;
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }
  void release() override;
  View& view() const { return view_.view(); }

  // Nothing without the service or for a blank category; the outcome is not read.
  void purgePreferenceCategory(const std::string& category,
                               const std::vector<std::string>& validKeys) override;
  // A failed write is logged at WARN.
  void putPreference(const std::string& category, const std::string& prefKey,
                     const std::string& value) override;
  // Empty text for a failed read.
  std::string getPreference(const std::string& category, const std::string& prefKey) override;

 private:
  // No guard: it reports again at every run that finds everything loaded.
  void checkAllSubmodulesLoaded();

  main::ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<wallet_section::activity::Controller> activityController_;
  shared::OwnedView<View> view_;
  bool moduleLoaded_ = false;
  std::unique_ptr<bookmarks::ModuleInterface> bookmarkModule_;
  std::unique_ptr<dapps::ModuleInterface> dappsModule_;
  std::unique_ptr<current_account::ModuleInterface> currentAccountModule_;
  std::shared_ptr<services::browser_preferences::Service> browserPreferencesService_;
};

}  // namespace modules::main::browser_section
