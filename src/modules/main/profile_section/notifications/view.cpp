/*
 * Builds the table through which QML reaches the notifications screen and fills the exemptions
 * list on first demand.
 */
#include "modules/main/profile_section/notifications/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::profile_section::notifications {

const dispatch::ClassInfo& View::staticClassInfo() {
  using V = View;
  using M = ModuleInterface;
  using dispatch::MetaType;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<V>("View")
          .slot("loadExemptions", &V::loadExemptions)
          .forward("sendTestNotification", &M::sendTestNotification, {"title", "message"})
          .slot("getExemptionsModel", &V::getExemptionsModel)
          .forward(
              "saveExemptions", &M::saveExemptions,
              {"itemId", "muteAllMessages", "personalMentions", "globalMentions", "otherMessages"})
          // The model never changes object; its rows do.
          .property({"exemptionsModel", MetaType::QVariant, "getExemptionsModel", "", ""})
          .build();
  return info;
}

void View::release() {
  // The model goes first, while the base view is still in place.
  model_.release();
  ScreenView::release();
}

void View::loadExemptions() {
  if (exemptionsLoaded_) return;
  delegate_.initModel();
  // Set only after `initModel` returns: if that throws, the flag stays false and the next call
  // tries to fill the list again.
  exemptionsLoaded_ = true;
}

}  // namespace modules::main::profile_section::notifications
