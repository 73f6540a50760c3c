#include "modules/main/app_search/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::app_search {

const dispatch::ClassInfo& View::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<View>("View").build();
  return info;
}

}  // namespace modules::main::app_search
