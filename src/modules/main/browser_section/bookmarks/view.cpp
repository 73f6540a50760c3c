#include "modules/main/browser_section/bookmarks/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::browser_section::bookmarks {

const dispatch::ClassInfo& View::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<View>("View").build();
  return info;
}

}  // namespace modules::main::browser_section::bookmarks
