#pragma once

#include <string>
#include <string_view>

#include "dispatch/module_interface.h"
#include "services/shared_urls/dto/shared_url.h"

namespace modules::main_shared_urls {

// What the view, controller and parent of the shared URLs module ask of it. An operation a module
// does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // One part of the link's parse as compact JSON, members in fixed order; empty members when
  // the link is no share link.
  virtual std::string parseCommunitySharedUrl(std::string_view /*url*/) {
    dispatch::noImplementation();
  }
  virtual std::string parseCommunityChannelSharedUrl(std::string_view /*url*/) {
    dispatch::noImplementation();
  }
  virtual std::string parseContactSharedUrl(std::string_view /*url*/) {
    dispatch::noImplementation();
  }
  // The whole parse, for the deep links.
  virtual services::shared_urls::SharedUrlDto parseSharedUrl(std::string_view /*url*/) {
    dispatch::noImplementation();
  }
};

}  // namespace modules::main_shared_urls
