#pragma once

#include "dispatch/qvariant.h"
#include "modules/main/profile_section/notifications/io_interface.h"
#include "modules/main/profile_section/notifications/model.h"
#include "modules/shared/screen.h"

namespace modules::main::profile_section::notifications {

// The notifications screen as QML sees it ("View", the section's "notificationsModule"): the
// exemptions list (always the same model), filled at the first `loadExemptions` and kept
// current by the module from then on. UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;
  void release() override;

  Model& model() { return model_.view(); }
  dispatch::QVariant getExemptionsModel() { return model_.variant().copy(); }
  bool exemptionsLoaded() const { return exemptionsLoaded_; }
  // The first call fills the list; later calls do nothing.
  void loadExemptions();

 private:
  shared::OwnedView<Model> model_;
  bool exemptionsLoaded_ = false;
};

}  // namespace modules::main::profile_section::notifications
