/*
 * Passes the card channel's state from the event emitter to the module, and the module's cancel to
 * the card service. Nothing is heard before `init`; `release` drops the subscription.
 */
#include "modules/quenlet_channel/controller.h"

#include <utility>

#include "services/quenlet_v2/event_args.h"
#include "services/quenlet_v2/service.h"

namespace modules::quenlet_channel {

Controller::Controller(ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      quenletServiceV2_(services.quenletServiceV2),
      subscriptions_(services.events) {}

void Controller::init() {
  subscriptions_.on(services::quenlet_v2::quenletChannelStateUpdated,
                    [this](const services::quenlet_v2::QuenletChannelStateArg& arg) {
                      delegate_.setQuenletChannelState(arg.state);
                    });
}

void Controller::cancelQuenletOperation() {
  // Without a card service the cancel is dropped silently.
  if (quenletServiceV2_) quenletServiceV2_->cancelCurrentQuenletOperation();
}

}  // namespace modules::quenlet_channel
