/*
 * Offers QML the two community actions as forwards to the module, with the parameter names QML
 * sees; there are no properties or signals to keep in step.
 */
#include "modules/main/profile_section/communities/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::profile_section::communities {

const dispatch::ClassInfo& View::staticClassInfo() {
  using M = ModuleInterface;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .forward("leaveCommunity", &M::leaveCommunity, {"communityID"})
          .forward("setCommunityMuted", &M::setCommunityMuted, {"communityID", "mutedType"})
          .build();
  return info;
}

}  // namespace modules::main::profile_section::communities
