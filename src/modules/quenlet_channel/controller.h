#pragma once

#include <memory>

#include "backend/subscriptions.h"
#include "modules/quenlet_channel/io_interface.h"
#include "modules/shared/services.h"

namespace modules::quenlet_channel {

// Hears the card library's channel state and sends the cancel of the running card operation.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const shared::Services& services);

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
