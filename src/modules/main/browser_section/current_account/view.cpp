#include "modules/main/browser_section/current_account/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::browser_section::current_account {

const dispatch::ClassInfo& View::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<View>("View").build();
  return info;
}

}  // namespace modules::main::browser_section::current_account
