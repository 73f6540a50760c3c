#include "services/stickers/service.h"

#include <utility>

#include "backend/rpc.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"
#include "services/network/service.h"

namespace services::stickers {

namespace topics = core::logging::topics;
using core::json::JsonNode;

const dispatch::ClassInfo& Service::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<Service>("Service").build();
  return info;
}

Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<wallet_account::Service> walletAccountService,
                 std::shared_ptr<transaction::Service> transactionService,
                 std::shared_ptr<network::Service> networkService,
                 std::shared_ptr<chat::Service> chatService,
                 std::shared_ptr<token::Service> tokenService)
    : threadpool_(std::move(threadpool)),
      events_(std::move(events)),
      settingsService_(std::move(settingsService)),
      walletAccountService_(std::move(walletAccountService)),
      transactionService_(std::move(transactionService)),
      networkService_(std::move(networkService)),
      chatService_(std::move(chatService)),
      tokenService_(std::move(tokenService)) {}

std::string Service::getStickerMarketAddress() {
  if (!networkService_) return {};
  try {
    // Read anew each time: the application's chain follows the test-networks switch. Without
    // one the application is already on its way out.
    const auto network = networkService_->getAppNetwork();
    if (!network) return {};
    const auto response = backend::callPrivateRPC("stickers_stickerMarketAddress",
                                                  JsonNode::array({network->chainId()}));
    return response.result.is_string() ? response.result.get<std::string>() : std::string();
  } catch (const backend::RpcException& error) {
    LOG_ERROR(topics::stickersService, "Error obtaining sticker market address", "message",
              std::string_view(error.what()));
    return {};
  }
}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<settings::Service> settingsService,
                                    std::shared_ptr<wallet_account::Service> walletAccountService,
                                    std::shared_ptr<transaction::Service> transactionService,
                                    std::shared_ptr<network::Service> networkService,
                                    std::shared_ptr<chat::Service> chatService,
                                    std::shared_ptr<token::Service> tokenService) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool),
                                 std::move(settingsService), std::move(walletAccountService),
                                 std::move(transactionService), std::move(networkService),
                                 std::move(chatService), std::move(tokenService));
}

}  // namespace services::stickers
