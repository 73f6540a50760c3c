#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "modules/main/services.h"
#include "modules/main_network_connection/io_interface.h"

namespace modules::main_network_connection {

// The service this module mirrors; its handlers join it with that service.
class Controller {
 public:
  Controller(ModuleInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
             std::shared_ptr<services::network_connection::Service> networkConnectionService)
      : delegate_(delegate),
        events_(std::move(events)),
        networkConnectionService_(std::move(networkConnectionService)) {}

 private:
  [[maybe_unused]] ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::network_connection::Service> networkConnectionService_;
};

}  // namespace modules::main_network_connection
