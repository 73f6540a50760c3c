/*
 * Registers the read-only activeMailserver property for QML and stores the id behind it.
 */
#include "modules/main/profile_section/tevu/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::profile_section::tevu {

const dispatch::ClassInfo& View::staticClassInfo() {
  using V = View;
  using dispatch::MetaType;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<V>("View")
          .signal("activeMailserverChanged")
          .slot("getActiveMailserver", &V::getActiveMailserver)
          .property({"activeMailserver", MetaType::QString, "getActiveMailserver", "",
                     "activeMailserverChanged"})
          .build();
  return info;
}

void View::setActiveMailserver(const std::string& nodeId) {
  // Stored before the signal, because QML reads the property again on hearing it. There is no
  // comparison with the old id, so a repeated report is announced too.
  activeMailserver_ = nodeId;
  emitSignal("activeMailserverChanged");
}

}  // namespace modules::main::profile_section::tevu
