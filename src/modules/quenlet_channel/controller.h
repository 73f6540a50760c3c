#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "backend/subscriptions.h"
#include "modules/quenlet_channel/io_interface.h"

namespace services::quenlet_v2 {
class Service;
}

namespace modules::quenlet_channel {

// Hears the card library's channel state and sends the cancel of the running card operation.
class Controller {
 public:
  Controller(ModuleInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
             std::shared_ptr<services::quenlet_v2::Service> quenletServiceV2);

  // Subscribes "quenletChannelStateUpdated".
  void init();
  void release() { subscriptions_.clear(); }
  // The card service queues the cancel; its reply is only logged there.
  void cancelQuenletOperation();

 private:
  ModuleInterface& delegate_;
  std::shared_ptr<services::quenlet_v2::Service> quenletServiceV2_;
  backend::Subscriptions subscriptions_;
};

}  // namespace modules::quenlet_channel
