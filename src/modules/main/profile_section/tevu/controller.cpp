/*
 * Subscribes to the change of the active history server and passes the new server's id to the
 * module.
 */
#include "modules/main/profile_section/tevu/controller.h"

#include "services/mailservers/event_args.h"

namespace modules::main::profile_section::tevu {

Controller::Controller(ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      settingsService_(services.settingsService),
      nodeConfigurationService_(services.nodeConfigurationService),
      subscriptions_(services.events) {}

void Controller::init() {
  // The server's id is shown, not its address.
  subscriptions_.on(services::mailservers::activeMailserverChanged,
                    [this](const services::mailservers::ActiveMailserverChangedArgs& args) {
                      // The handler uses this controller through `this`, so the subscription must
                      // not outlive it; release() ends it by clearing the subscriptions.
                      delegate_.onActiveMailserverChanged(args.nodeId);
                    });
}

}  // namespace modules::main::profile_section::tevu
