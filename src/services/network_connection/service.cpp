#include "services/network_connection/service.h"

#include <exception>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"
#include "global/debouncer.h"
#include "services/token/service.h"
#include "services/wallet_account/service.h"

namespace services::network_connection {

namespace topics = core::logging::topics;
using core::json::JsonNode;

const dispatch::ClassInfo& Service::staticClassInfo() {
  using S = Service;
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<S>("Service")
                                              .slot("blockchainsRetry", &S::blockchainsRetry)
                                              .slot("marketRetry", &S::marketRetry)
                                              .slot("collectiblesRetry", &S::collectiblesRetry)
                                              .build();
  return info;
}

Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<wallet_account::Service> walletService,
                 std::shared_ptr<network::Service> networkService,
                 std::shared_ptr<node::Service> nodeService,
                 std::shared_ptr<token::Service> tokenService)
    : events_(std::move(events)),
      walletService_(std::move(walletService)),
      networkService_(std::move(networkService)),
      nodeService_(std::move(nodeService)),
      tokenService_(std::move(tokenService)) {
  for (const auto website : {kBlockchains, kMarket, kCollectibles})
    connectionStatus_.emplace(std::string(website), ConnectionStatus{});
}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<wallet_account::Service> walletService,
                                    std::shared_ptr<network::Service> networkService,
                                    std::shared_ptr<node::Service> nodeService,
                                    std::shared_ptr<token::Service> tokenService) {
  return dispatch::make<Service>(std::move(events), std::move(walletService),
                                 std::move(networkService), std::move(nodeService),
                                 std::move(tokenService));
}

ConnectionStatusArgs Service::toConnectionStatusArgs(std::string_view website,
                                                     const ConnectionStatus& status) {
  ConnectionStatusArgs args;
  args.website = std::string(website);
  args.completelyDown = status.completelyDown;
  args.connectionState = status.connectionState;
  for (std::size_t i = 0; i < status.chainIds.size(); ++i) {
    if (i > 0) args.chainIds += ";";
    args.chainIds += std::to_string(status.chainIds[i]);
  }
  args.lastCheckedAt = status.lastCheckedAt;
  return args;
}

std::vector<std::int64_t> Service::getUnsupportedCollectibleChains() {
  unsupportedCollectibleChains_.clear();
  backend::guarded(
      [&] {
        const auto response =
            backend::callPrivateRPC("wallet_getUnsupportedCollectibleChainIds", JsonNode::array());
        if (response.result.is_array())
          for (const auto& id : response.result)
            unsupportedCollectibleChains_.push_back(core::json::intOf(id));
      },
      [&](const std::string& text) {
        LOG_WARN(topics::networkConnectionService, "unsupportedCollectibleChains: RPC error", "err",
                 text);
      });
  return unsupportedCollectibleChains_;
}

void Service::emitUpdate(std::string_view website) {
  const auto found = connectionStatus_.find(website);
  if (found == connectionStatus_.end()) return;
  backend::emit(
      *events_, signalConnectionUpdate,
      std::make_shared<ConnectionStatusArgs>(toConnectionStatusArgs(website, found->second)));
}

bool Service::markRetrying(std::string_view website) {
  const auto found = connectionStatus_.find(website);
  if (found == connectionStatus_.end()) return false;
  found->second.connectionState = ConnectionState::Retrying;
  emitUpdate(website);
  return true;
}

void Service::rebuildMarketData() {
  // The debouncer drops the request while its delay runs.
  if (tokenService_ && tokenService_->rebuildMarketDataDebouncer())
    tokenService_->rebuildMarketDataDebouncer()->callDebounced();
}

void Service::refetchOwnedCollectibles() {
  backend::guarded(
      [&] { backend::callPrivateRPC("wallet_refetchOwnedCollectibles", JsonNode::array()); },
      [&](const std::string& text) {
        LOG_WARN(topics::networkConnectionService, "error refetching owned collectibles", "err",
                 text);
      });
}

void Service::blockchainsRetry() {
  if (!markRetrying(kBlockchains)) return;
  if (walletService_) walletService_->reloadAccountTokens();
}

void Service::marketRetry() {
  if (!markRetrying(kMarket)) return;
  if (walletService_) walletService_->reloadAccountTokens();
  rebuildMarketData();
}

void Service::collectiblesRetry() {
  if (!markRetrying(kCollectibles)) return;
  refetchOwnedCollectibles();
}

void Service::onNetworkConnected() {
  if (const auto b = connectionStatus_.find(kBlockchains);
      b != connectionStatus_.end() && b->second.completelyDown && walletService_)
    walletService_->reloadAccountTokens();
  if (const auto m = connectionStatus_.find(kMarket);
      m != connectionStatus_.end() && m->second.completelyDown)
    rebuildMarketData();
  refetchOwnedCollectibles();
}

void Service::resetConnectionStatuses() {
  for (auto& [website, status] : connectionStatus_) status = ConnectionStatus{};
}

}  // namespace services::network_connection
