#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/event.h"
#include "backend/event_emitter.h"
#include "backend/subscriptions.h"
#include "dispatch/qobject_base.h"

namespace services::settings {
class Service;
}
namespace services::node_configuration {
class Service;
}

namespace services::node {

// Follows the node's peers: "networkConnected" when the first peer appears, "networkDisconnected"
// when the last one goes; also the backend's RPC call statistics for the settings screens.
// A QObject without slots; UI thread only.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<node_configuration::Service> nodeConfigurationService);

  // Subscribes to the discovery and peer signals.
  void init();
  void release() override;

  // Both peer signals: at most one event, when the list changes between empty and not.
  void onPeerStats(const std::vector<std::string>& peers);

  // The backend's reply to "rpcstats_getStats" unread; empty when the call fails.
  std::string getRpcStats();
  void resetRpcStats();

  const std::vector<std::string>& peers() const { return peers_; }
  bool connected() const { return connected_; }

 private:
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<settings::Service> settingsService_;
  std::shared_ptr<node_configuration::Service> nodeConfigurationService_;
  std::vector<std::string> peers_;
  bool connected_ = false;
  backend::Subscriptions subscriptions_;
};

std::shared_ptr<Service> newService(
    std::shared_ptr<backend::EventEmitter> events,
    std::shared_ptr<settings::Service> settingsService,
    std::shared_ptr<node_configuration::Service> nodeConfigurationService);

// The events, each with the record its emits carry.
inline constexpr backend::Event<"networkConnected"> networkConnected;
inline constexpr backend::Event<"networkDisconnected"> networkDisconnected;

}  // namespace services::node
