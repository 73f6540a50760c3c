#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "modules/main/browser_section/bookmarks/io_interface.h"
#include "modules/main/services.h"

namespace modules::main::browser_section::bookmarks {

// The services the bookmarks screen works with; its bookmark handlers join it with the
// bookmark service.
class Controller {
 public:
  Controller(ModuleInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
             std::shared_ptr<services::bookmarks::Service> bookmarkService)
      : delegate_(delegate),
        events_(std::move(events)),
        bookmarkService_(std::move(bookmarkService)) {}

 private:
  [[maybe_unused]] ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::bookmarks::Service> bookmarkService_;
};

}  // namespace modules::main::browser_section::bookmarks
