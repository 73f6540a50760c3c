/*
 * Keeps the channel state QML reads and signals its changes. States come in from the module
 * through the setter; a dismissal by QML clears the state here and goes out to the delegate as a
 * cancel.
 */
#include "modules/quenlet_channel/view.h"

#include "dispatch/class_builder.h"

namespace modules::quenlet_channel {

const dispatch::ClassInfo& View::staticClassInfo() {
  // Built on the first call and kept for all later ones.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal("quenletChannelStateChanged")
          .slot("getQuenletChannelState", &View::getQuenletChannelState)
          .slot("quenletDismissed", &View::quenletDismissed)
          // The declared write accessor has no slot: a write from QML changes nothing.
          .property(dispatch::PropertyDefinition{"quenletChannelState", dispatch::MetaType::QString,
                                                 "getQuenletChannelState", "setQuenletChannelState",
                                                 "quenletChannelStateChanged"})
          .build();
  return info;
}

void View::setQuenletChannelState(std::string_view state) {
  if (state == quenletChannelState_) return;
  quenletChannelState_ = std::string(state);
  emitSignal("quenletChannelStateChanged");
}

void View::quenletDismissed() {
  if (!quenletChannelState_.empty()) {
    // Cleared without waiting for the card library, so if it reports the same state again, that
    // counts as a change and signals.
    quenletChannelState_.clear();
    emitSignal("quenletChannelStateChanged");
  }
  delegate_.cancelQuenletOperation();
}

}  // namespace modules::quenlet_channel
