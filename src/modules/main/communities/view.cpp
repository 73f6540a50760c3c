#include "modules/main/communities/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::communities {

const dispatch::ClassInfo& View::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<View>("View")
                                              .slot("spectateCommunity", &View::spectateCommunity)
                                              .build();
  return info;
}

}  // namespace modules::main::communities
