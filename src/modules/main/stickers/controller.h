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
  Controller(ModuleInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
             std::shared_ptr<services::stickers::Service> stickerService,
             std::shared_ptr<services::settings::Service> settingsService,
             std::shared_ptr<services::network::Service> networkService,
             std::shared_ptr<services::wallet_account::Service> walletAccountService,
             std::shared_ptr<services::token::Service> tokenService);

  // Empty without a stickers service.
  std::string getStickerMarketAddress() const;

 private:
  [[maybe_unused]] ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::stickers::Service> stickerService_;
  std::shared_ptr<services::settings::Service> settingsService_;
  std::shared_ptr<services::network::Service> networkService_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::shared_ptr<services::token::Service> tokenService_;
};

}  // namespace modules::main::stickers
