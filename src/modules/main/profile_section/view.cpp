/*
 * Registers one read-only property per settings screen, each read straight from the section's
 * module through its interface.
 */
#include "modules/main/profile_section/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::profile_section {

const dispatch::ClassInfo& View::staticClassInfo() {
  using M = ModuleInterface;
  // The empty last argument stands where a change signal would be named. QML is therefore not told
  // to read a property again, and a binding keeps the screen it first got, so the module has to
  // answer with the same view for as long as it is loaded.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .property("contactsModule", &M::getContactsModule, "")
          .property("profileModule", &M::getProfileModule, "")
          .property("advancedModule", &M::getAdvancedModule, "")
          .property("devicesModule", &M::getDevicesModule, "")
          .property("syncModule", &M::getSyncModule, "")
          .property("tevuModule", &M::getTevuModule, "")
          .property("notificationsModule", &M::getNotificationsModule, "")
          .property("privacyModule", &M::getPrivacyModule, "")
          .property("ensUsernamesModule", &M::getEnsUsernamesModule, "")
          .property("communitiesModule", &M::getCommunitiesModule, "")
          .property("quenletNewModule", &M::getQuenletNewModule, "")
          .property("walletModule", &M::getWalletModule, "")
          .build();
  return info;
}

}  // namespace modules::main::profile_section
