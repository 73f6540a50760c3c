/*
 * Describes the two showcase list models to QML, each with its `clear` slot and the roles listed
 * in the header's role tables, so a new role is added there.
 */
#include "modules/main/profile_section/profile/models.h"

#include "dispatch/class_builder.h"

namespace modules::main::profile_section::profile {

const dispatch::ClassInfo& ShowcasePreferencesGenericModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<ShowcasePreferencesGenericModel>("ShowcasePreferencesGenericModel")
          .slot("clear", &ShowcasePreferencesGenericModel::clear)
          .roles(genericRoleTable)
          .build();
  return info;
}

const dispatch::ClassInfo& ShowcasePreferencesSocialLinkModel::staticClassInfo() {
  // `setItems` is not registered, so only C++ code can put rows in.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<ShowcasePreferencesSocialLinkModel>(
          "ShowcasePreferencesSocialLinkModel")
          .slot("clear", &ShowcasePreferencesSocialLinkModel::clear)
          .roles(socialLinkRoleTable)
          .build();
  return info;
}

}  // namespace modules::main::profile_section::profile
