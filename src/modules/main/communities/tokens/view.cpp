#include "modules/main/communities/tokens/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::communities::tokens {

const dispatch::ClassInfo& View::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<View>("View").build();
  return info;
}

}  // namespace modules::main::communities::tokens
