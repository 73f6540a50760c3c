#include "modules/main/browser_section/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::browser_section {

const dispatch::ClassInfo& View::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View").signal<std::string>("openUrl", {"url"}).build();
  return info;
}

}  // namespace modules::main::browser_section
