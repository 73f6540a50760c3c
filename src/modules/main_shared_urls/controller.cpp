/*
 * Passes a link to the shared URLs service and returns its parse, or a result marked as
 * unsupported when there is no service.
 */
#include "modules/main_shared_urls/controller.h"

#include "services/shared_urls/service.h"

namespace modules::main_shared_urls {

Controller::Controller(ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate), sharedUrlsService_(services.sharedUrlsService) {}

services::shared_urls::SharedUrlDto Controller::parseSharedUrl(std::string_view url) const {
  if (!sharedUrlsService_) {
    services::shared_urls::SharedUrlDto none;
    // Only this flag is set; the community, channel and contact parts keep their defaults.
    none.unsupportedLink = true;
    return none;
  }
  return sharedUrlsService_->parseSharedUrl(url);
}

}  // namespace modules::main_shared_urls
