#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "modules/main/services.h"
#include "modules/main_market/io_interface.h"

namespace modules::main_market {

// The service this module mirrors; its handlers join it with that service.
class Controller {
 public:
  Controller(ModuleInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
             std::shared_ptr<services::market::Service> marketService)
      : delegate_(delegate), events_(std::move(events)), marketService_(std::move(marketService)) {}

 private:
  [[maybe_unused]] ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::market::Service> marketService_;
};

}  // namespace modules::main_market
