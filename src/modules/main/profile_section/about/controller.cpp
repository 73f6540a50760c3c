/*
 * Passes version results from the event bus to the delegate, and requests for the node version or
 * an update check to the service.
 */
#include "modules/main/profile_section/about/controller.h"

#include "services/about/event_args.h"
#include "services/about/service.h"

namespace modules::main::profile_section::about {

Controller::Controller(ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate), aboutService_(services.aboutService), subscriptions_(services.events) {}

void Controller::init() {
  // The handler captures this, so the subscription must not outlive the controller.
  subscriptions_.on(services::about::versionFetched,
                    [this](const services::about::VersionArgs& args) {
                      delegate_.versionFetched(args.available, args.version, args.url);
                    });
}

std::string Controller::getNodeVersion() {
  // Without a service the version is empty text, and checkForUpdates does nothing.
  return aboutService_ ? aboutService_->getNodeVersion() : std::string();
}

void Controller::checkForUpdates() {
  if (aboutService_) aboutService_->checkForUpdates();
}

}  // namespace modules::main::profile_section::about
