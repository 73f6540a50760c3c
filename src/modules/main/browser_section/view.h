#pragma once

// The browser section's QObject ("View", published as "browserSection"): the wallet activity
// controller QML uses inside the browser, and the browser's preferences. UI thread only.

#include <memory>
#include <string>

#include "dispatch/qvariant.h"
#include "modules/main/browser_section/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::browser_section {

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  // `activityController` belongs to the module.
  View(ModuleInterface& delegate, dispatch::QObjectBase& activityController)
      : ScreenView(delegate), activityController_(activityController) {}

  // A new variant over the same controller at every read.
  dispatch::QVariant getActivityController() const {
    return dispatch::QVariant(activityController_);
  }
  // Malformed key lists purge nothing.
  void purgePreferenceCategory(const std::string& category, const std::string& validKeysJson);

 private:
  dispatch::QObjectBase& activityController_;
};

}  // namespace modules::main::browser_section
