#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "modules/main/gifs/io_interface.h"
#include "modules/main/services.h"

namespace modules::main::gifs {

// The service the GIF picker works with; its GIF handlers join it with the picker's lists.
class Controller {
 public:
  Controller(ModuleInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
             std::shared_ptr<services::gif::Service> gifService)
      : delegate_(delegate), events_(std::move(events)), gifService_(std::move(gifService)) {}

 private:
  [[maybe_unused]] ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::gif::Service> gifService_;
};

}  // namespace modules::main::gifs
