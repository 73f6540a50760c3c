#include "modules/quenlet_channel/controller.h"

#include <utility>

#include "services/quenlet_v2/event_args.h"
#include "services/quenlet_v2/service.h"

namespace modules::quenlet_channel {

Controller::Controller(ModuleInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
                       std::shared_ptr<services::quenlet_v2::Service> quenletServiceV2)
    : delegate_(delegate),
      quenletServiceV2_(std::move(quenletServiceV2)),
      subscriptions_(std::move(events)) {}

void Controller::init() {
  subscriptions_.on(services::quenlet_v2::quenletChannelStateUpdated,
                    [this](const services::quenlet_v2::QuenletChannelStateArg& arg) {
                      delegate_.setQuenletChannelState(arg.state);
                    });
}

void Controller::cancelQuenletOperation() {
  if (quenletServiceV2_) quenletServiceV2_->cancelCurrentQuenletOperation();
}

}  // namespace modules::quenlet_channel
