#include "modules/main/stickers/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::stickers {

const dispatch::ClassInfo& View::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .slot("getStickersMarketAddress", &View::getStickersMarketAddress)
          .build();
  return info;
}

}  // namespace modules::main::stickers
