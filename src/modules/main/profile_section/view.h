#pragma once

#include "dispatch/qobject_base.h"
#include "modules/main/profile_section/io_interface.h"

namespace modules::main::profile_section {

// The one object through which QML reaches every settings screen ("profileSectionModule"):
// each property is a screen's view variant, asked of the section's module at every read, so
// two reads give the same view. Holds nothing of its own. UI thread only.
class View : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate) : delegate_(delegate) {}

  ModuleInterface& delegate() const { return delegate_; }

 private:
  ModuleInterface& delegate_;
};

}  // namespace modules::main::profile_section
