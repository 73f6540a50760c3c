#include "modules/main/stickers/controller.h"

#include <utility>

#include "services/stickers/service.h"

namespace modules::main::stickers {

Controller::Controller(ModuleInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
                       std::shared_ptr<services::stickers::Service> stickerService,
                       std::shared_ptr<services::settings::Service> settingsService,
                       std::shared_ptr<services::network::Service> networkService,
                       std::shared_ptr<services::wallet_account::Service> walletAccountService,
                       std::shared_ptr<services::token::Service> tokenService)
    : delegate_(delegate),
      events_(std::move(events)),
      stickerService_(std::move(stickerService)),
      settingsService_(std::move(settingsService)),
      networkService_(std::move(networkService)),
      walletAccountService_(std::move(walletAccountService)),
      tokenService_(std::move(tokenService)) {}

std::string Controller::getStickerMarketAddress() const {
  return stickerService_ ? stickerService_->getStickerMarketAddress() : std::string();
}

}  // namespace modules::main::stickers
