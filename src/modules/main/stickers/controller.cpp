#include "modules/main/stickers/controller.h"

#include "services/stickers/service.h"

namespace modules::main::stickers {

Controller::Controller(ModuleInterface& delegate, const Services& services)
    : delegate_(delegate), stickerService_(services.stickersService) {}

std::string Controller::getStickerMarketAddress() const {
  return stickerService_ ? stickerService_->getStickerMarketAddress() : std::string();
}

}  // namespace modules::main::stickers
