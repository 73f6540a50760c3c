/*
 * Links the network connection service, the node's connection events and the module. Status
 * records travel from the service to the module, while retries and node events travel to the
 * service. init hands over the chain list and starts the subscriptions, and clearing them ends the
 * event flow. Each use of the service is skipped when there is none.
 */
#include "modules/main_network_connection/controller.h"

#include <string>

#include "services/network_connection/service.h"
#include "services/node/service.h"

namespace modules::main_network_connection {

namespace nc = services::network_connection;

Controller::Controller(ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      networkConnectionService_(services.networkConnectionService),
      subscriptions_(services.events) {}

void Controller::init() {
  // The list is fetched once here and not by an event, so a later change to it would not reach the
  // module through this controller.
  if (networkConnectionService_)
    delegate_.onUnsupportedCollectibleChainsLoaded(
        networkConnectionService_->getUnsupportedCollectibleChains());
  subscriptions_.on(nc::signalConnectionUpdate, [this](const nc::ConnectionStatusArgs& a) {
    delegate_.networkConnectionStatusUpdate(a.website, a.completelyDown, a.connectionState,
                                            a.chainIds, a.lastCheckedAt);
  });
  // Node events go to the service and not to the module; the view hears of their effect only if
  // the service then sends a status update.
  subscriptions_.on(services::node::networkConnected, [this](const backend::Args&) {
    if (networkConnectionService_) networkConnectionService_->onNetworkConnected();
  });
  subscriptions_.on(services::node::networkDisconnected, [this](const backend::Args&) {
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

}  // namespace modules::main_network_connection
