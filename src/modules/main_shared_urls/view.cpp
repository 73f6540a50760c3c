#include "modules/main_shared_urls/view.h"

#include "dispatch/class_builder.h"

namespace modules::main_shared_urls {

const dispatch::ClassInfo& View::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .slot("parseCommunitySharedUrl", &View::parseCommunitySharedUrl, {"url"})
          .slot("parseCommunityChannelSharedUrl", &View::parseCommunityChannelSharedUrl, {"url"})
          .slot("parseContactSharedUrl", &View::parseContactSharedUrl, {"url"})
          .build();
  return info;
}

}  // namespace modules::main_shared_urls
