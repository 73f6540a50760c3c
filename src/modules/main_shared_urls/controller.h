#pragma once

#include <memory>
#include <string_view>

#include "modules/main_shared_urls/io_interface.h"
#include "modules/shared/services.h"

namespace modules::main_shared_urls {

// Hands links to the shared URLs service.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const shared::Services& services);

  // Without the service every link counts as no share link.
  services::shared_urls::SharedUrlDto parseSharedUrl(std::string_view url) const;

 private:
  [[maybe_unused]] ModuleInterface& delegate_;
  std::shared_ptr<services::shared_urls::Service> sharedUrlsService_;
};

}  // namespace modules::main_shared_urls
