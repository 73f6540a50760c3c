#pragma once

#include <memory>
#include <string>

#include "backend/event_emitter.h"
#include "modules/main/services.h"
#include "modules/main/stickers/io_interface.h"

namespace modules::main::stickers {

// The services the stickers screen works with; its sticker handlers join it with the sticker
// lists.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const Services& services);

  // Empty without a stickers service.
  std::string getStickerMarketAddress() const;

 private:
  [[maybe_unused]] ModuleInterface& delegate_;
  std::shared_ptr<services::stickers::Service> stickerService_;
};

}  // namespace modules::main::stickers
