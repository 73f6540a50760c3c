#pragma once

#include <memory>
#include <string_view>

#include "backend/event_emitter.h"
#include "modules/main/services.h"
#include "modules/main_shared_urls/io_interface.h"

namespace modules::main_shared_urls {

// Hands links to the shared URLs service.
class Controller {
 public:
  Controller(ModuleInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
             std::shared_ptr<services::shared_urls::Service> sharedUrlsService)
      : delegate_(delegate),
        events_(std::move(events)),
        sharedUrlsService_(std::move(sharedUrlsService)) {}

  // Without the service every link counts as no share link.
  services::shared_urls::SharedUrlDto parseSharedUrl(std::string_view url) const;

 private:
  [[maybe_unused]] ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::shared_urls::Service> sharedUrlsService_;
};

}  // namespace modules::main_shared_urls
