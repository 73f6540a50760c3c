#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "modules/main/services.h"
#include "modules/main_shared_urls/io_interface.h"

namespace modules::main_shared_urls {

// The service this module mirrors; its handlers join it with that service.
class Controller {
 public:
  Controller(ModuleInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
             std::shared_ptr<services::shared_urls::Service> sharedUrlsService)
      : delegate_(delegate),
        events_(std::move(events)),
        sharedUrlsService_(std::move(sharedUrlsService)) {}

 private:
  [[maybe_unused]] ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::shared_urls::Service> sharedUrlsService_;
};

}  // namespace modules::main_shared_urls
