/*
 * Declares the QML class of the shared links view: three slots with the argument url, each
 * forwarded to the module interface method of the same name, and no properties or signals of its
 * own.
 */
#include "modules/main_shared_urls/view.h"

#include "dispatch/class_builder.h"

namespace modules::main_shared_urls {

const dispatch::ClassInfo& View::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .forward("parseCommunitySharedUrl", &ModuleInterface::parseCommunitySharedUrl, {"url"})
          .forward("parseCommunityChannelSharedUrl",
                   &ModuleInterface::parseCommunityChannelSharedUrl, {"url"})
          .forward("parseContactSharedUrl", &ModuleInterface::parseContactSharedUrl, {"url"})
          .build();
  return info;
}

}  // namespace modules::main_shared_urls
