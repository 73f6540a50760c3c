/*
 * Builds the table through which QML reaches the privacy screen. Its methods are bound to
 * `ModuleInterface`, so a call goes through the view to the module and the view keeps no state.
 * Properties refer to their getter, setter and notify signal by name, and the module emits the
 * signals by the same names, so a renamed entry must change in all those places.
 */
#include "modules/main/profile_section/privacy/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::profile_section::privacy {

const dispatch::ClassInfo& View::staticClassInfo() {
  using M = ModuleInterface;
  using dispatch::MetaType;
  // Built at the first call and shared by every view. "mnemonicBackedUp" has an empty setter name,
  // so QML can only read it. The types given for "passwordChanged" must match the bool and string
  // that the module emits, in that order.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal<bool, std::string>("passwordChanged", {"success", "errorMsg"})
          .signal("mnemonicBackedUpChanged")
          .signal("messagesFromContactsOnlyChanged")
          .signal("syncingOnMobileNetworkChanged")
          .signal("urlUnfurlingModeChanged")
          .forward("changePassword", &M::changePassword, {"password", "newPassword"})
          .forward("isMnemonicBackedUp", &M::isMnemonicBackedUp)
          .forward("getMnemonic", &M::getMnemonic)
          .forward("removeMnemonic", &M::removeMnemonic)
          .forward("mnemonicWasShown", &M::mnemonicWasShown)
          .forward("getMessagesFromContactsOnly", &M::getMessagesFromContactsOnly)
          .forward("setMessagesFromContactsOnly", &M::setMessagesFromContactsOnly, {"value"})
          .forward("getSyncingOnMobileNetwork", &M::getSyncingOnMobileNetwork)
          .forward("setSyncingOnMobileNetwork", &M::setSyncingOnMobileNetwork, {"value"})
          .forward("getUrlUnfurlingMode", &M::urlUnfurlingMode)
          .forward("setUrlUnfurlingMode", &M::setUrlUnfurlingMode, {"value"})
          .forward("getPasswordStrengthScore", &M::getPasswordStrengthScore, {"password"})
          .property({"mnemonicBackedUp", MetaType::Bool, "isMnemonicBackedUp", "",
                     "mnemonicBackedUpChanged"})
          .property({"messagesFromContactsOnly", MetaType::Bool, "getMessagesFromContactsOnly",
                     "setMessagesFromContactsOnly", "messagesFromContactsOnlyChanged"})
          .property({"syncingOnMobileNetwork", MetaType::Bool, "getSyncingOnMobileNetwork",
                     "setSyncingOnMobileNetwork", "syncingOnMobileNetworkChanged"})
          .property({"urlUnfurlingMode", MetaType::LongLong, "getUrlUnfurlingMode",
                     "setUrlUnfurlingMode", "urlUnfurlingModeChanged"})
          .build();
  return info;
}

}  // namespace modules::main::profile_section::privacy
