/*
 * Builds the run-time descriptions of the three showcase models, pairing each model's `clear` slot
 * with its role table so that both can be reached by name.
 */
#include "modules/main/profile_section/contacts/models.h"

#include "dispatch/class_builder.h"

namespace modules::main::profile_section::contacts {

// The description is built on the first call and the same object is returned from then on, so
// callers may keep the reference.
const dispatch::ClassInfo& ShowcaseContactGenericModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<ShowcaseContactGenericModel>("ShowcaseContactGenericModel")
          .slot("clear", &ShowcaseContactGenericModel::clear)
          .roles(genericRoleTable)
          .build();
  return info;
}

// Roles follow the order of the table: `address` is 0, `name` 1, and so on to `showcasePosition`
// at 4.
const dispatch::ClassInfo& ShowcaseContactAccountModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<ShowcaseContactAccountModel>("ShowcaseContactAccountModel")
          .slot("clear", &ShowcaseContactAccountModel::clear)
          .roles(accountRoleTable)
          .build();
  return info;
}

const dispatch::ClassInfo& ShowcaseContactSocialLinkModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<ShowcaseContactSocialLinkModel>("ShowcaseContactSocialLinkModel")
          .slot("clear", &ShowcaseContactSocialLinkModel::clear)
          .roles(socialLinkRoleTable)
          .build();
  return info;
}

}  // namespace modules::main::profile_section::contacts
