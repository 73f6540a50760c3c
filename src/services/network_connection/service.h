#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/args.h"
#include "backend/event.h"
#include "backend/event_emitter.h"
#include "dispatch/qobject_base.h"

namespace services::wallet_account {
class Service;
}
namespace services::network {
class Service;
}
namespace services::node {
class Service;
}
namespace services::token {
class Service;
}

namespace services::network_connection {

inline constexpr std::string_view kBlockchains = "blockchains";
inline constexpr std::string_view kMarket = "market";
inline constexpr std::string_view kCollectibles = "collectibles";

enum class ConnectionState : std::uint8_t { Successful = 0, Failed = 1, Retrying = 2 };

// One website's status; the initial one is working, with no time stamp (-1).
struct ConnectionStatus {
  ConnectionState connectionState = ConnectionState::Successful;
  bool completelyDown = false;
  std::vector<std::int64_t> chainIds;
  std::int64_t lastCheckedAt = -1;
};

// "signalConnectionUpdate": a website's status after a change; the chain ids joined by ";".
struct ConnectionStatusArgs : backend::Args {
  std::string website;
  bool completelyDown = false;
  ConnectionState connectionState = ConnectionState::Successful;
  std::string chainIds;
  std::int64_t lastCheckedAt = 0;
};

// How well the wallet's three outside sources ("blockchains", "market", "collectibles") are
// reachable, and their retries. The table holds exactly those three websites: the retries,
// the reset, the reconnect and the unsupported collectible chains. A QObject ("Service") whose
// only slots are the three retries; UI thread only.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<wallet_account::Service> walletService,
          std::shared_ptr<network::Service> networkService,
          std::shared_ptr<node::Service> nodeService, std::shared_ptr<token::Service> tokenService);

  void init() {}

  // From the backend; empty (and logged) when the call fails.
  std::vector<std::int64_t> getUnsupportedCollectibleChains();
  // Each marks its website Retrying, announces it, then starts the refresh.
  void blockchainsRetry();
  void marketRetry();
  void collectiblesRetry();
  // The node came online: reloads what is completely down, refetches the collectibles.
  void onNetworkConnected();
  // Every website back to the initial status, silently.
  void resetConnectionStatuses();

  static ConnectionStatusArgs toConnectionStatusArgs(std::string_view website,
                                                     const ConnectionStatus& status);
  const std::map<std::string, ConnectionStatus, std::less<>>& connectionStatus() const {
    return connectionStatus_;
  }
  const std::vector<std::int64_t>& unsupportedCollectibleChains() const {
    return unsupportedCollectibleChains_;
  }

 private:
  // Marks the website Retrying and announces it; false when the website is unknown.
  bool markRetrying(std::string_view website);
  void emitUpdate(std::string_view website);
  void rebuildMarketData();
  void refetchOwnedCollectibles();

  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<wallet_account::Service> walletService_;
  std::shared_ptr<network::Service> networkService_;
  std::shared_ptr<node::Service> nodeService_;
  std::shared_ptr<token::Service> tokenService_;
  std::map<std::string, ConnectionStatus, std::less<>> connectionStatus_;
  std::vector<std::int64_t> unsupportedCollectibleChains_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<wallet_account::Service> walletService,
                                    std::shared_ptr<network::Service> networkService,
                                    std::shared_ptr<node::Service> nodeService,
                                    std::shared_ptr<token::Service> tokenService);

// The events, each with the record its emits carry.
inline constexpr backend::Event<"signalConnectionUpdate", ConnectionStatusArgs>
    signalConnectionUpdate;

}  // namespace services::network_connection
