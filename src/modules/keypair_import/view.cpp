#include "modules/keypair_import/view.h"

#include "dispatch/class_builder.h"

namespace modules::keypair_import {

const dispatch::ClassInfo& View::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .forward("closeKeypairImportPopup", &ModuleInterface::closeKeypairImportPopup)
          .build();
  return info;
}

}  // namespace modules::keypair_import
