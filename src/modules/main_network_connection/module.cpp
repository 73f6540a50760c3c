/*
 * Carries connection status and the unsupported chains from the service to the view, and node
 * events and retries back to the service. A status update reaches QML in two ways: as properties
 * of the website's item and as one signal with all the values. The chain list is handed over as
 * JSON text. Both view updates stop once the view is released.
 */
#include "modules/main_network_connection/module.h"

#include <string>

#include "services/network_connection/service.h"

namespace modules::main_network_connection {

namespace nc = services::network_connection;

void Controller::init() {
  if (networkConnectionService_)
    delegate_.onUnsupportedCollectibleChainsLoaded(
        networkConnectionService_->getUnsupportedCollectibleChains());
  subscriptions_.on<nc::ConnectionStatusArgs>(
      nc::signalConnectionUpdate, [this](const nc::ConnectionStatusArgs& a) {
        delegate_.networkConnectionStatusUpdate(a.website, a.completelyDown, a.connectionState,
                                                a.chainIds, a.lastCheckedAt);
      });
  subscriptions_.on("networkConnected", [this](const backend::ArgsPtr&) {
    if (networkConnectionService_) networkConnectionService_->onNetworkConnected();
  });
  subscriptions_.on("networkDisconnected", [this](const backend::ArgsPtr&) {
    if (networkConnectionService_) networkConnectionService_->resetConnectionStatuses();
  });
}

void Controller::refreshBlockchainValues() {
  if (networkConnectionService_) networkConnectionService_->blockchainsRetry();
}

void Controller::refreshMarketValues() {
  if (networkConnectionService_) networkConnectionService_->marketRetry();
}

void Controller::refreshCollectiblesValues() {
  if (networkConnectionService_) networkConnectionService_->collectiblesRetry();
}

void Module::networkConnectionStatusUpdate(std::string_view website, bool completelyDown,
                                           nc::ConnectionState state, std::string_view chainIds,
                                           std::int64_t lastCheckedAt) {
  if (view_.released()) return;
  // The item and the signal both get the state as this plain integer, so the order of the enum's
  // values matters to QML.
  const auto ordinal = static_cast<std::int64_t>(state);
  // A website without an item skips this step but is still signalled below. Updating first lets a
  // signal handler that reads the item find the new values.
  if (auto* item = view().itemFor(website))
    item->update(completelyDown, ordinal, chainIds, lastCheckedAt);
  // The signal goes out even when no field changed. A double holds whole numbers exactly up to
  // 2^53, far above any time in seconds.
  view().emitSignal("networkConnectionStatusUpdate", std::string(website), completelyDown, ordinal,
                    std::string(chainIds), static_cast<double>(lastCheckedAt));
}

void Module::onUnsupportedCollectibleChainsLoaded(const std::vector<std::int64_t>& chainIds) {
  if (view_.released()) return;
  std::string json = "[";
  for (std::size_t i = 0; i < chainIds.size(); ++i) {
    // The comma precedes every element but the first: {1, 10} gives "[1,10]", and an empty list
    // gives "[]". Integers need no JSON escaping.
    if (i > 0) json += ",";
    json += std::to_string(chainIds[i]);
  }
  json += "]";
  view().setUnsupportedCollectibleChainsJson(std::move(json));
}

}  // namespace modules::main_network_connection
