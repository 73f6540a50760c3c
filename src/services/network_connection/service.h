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
#include "backend/signals/node_signals.h"
#include "backend/signals/wallet_signal.h"
#include "backend/subscriptions.h"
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

// The state of one chain as the backend reports it.
enum class ConnectionStatusValue : std::uint8_t { Unknown = 0, Connected = 1, Disconnected = 2 };

struct ChainConnectionStatus {
  ConnectionStatusValue value = ConnectionStatusValue::Unknown;
  std::int64_t lastCheckedAt = 0;
  std::int64_t lastSuccessAt = 0;
};

// Chain states of one signal, by the chain id in decimal.
using ChainStatusTable = std::map<std::string, ChainConnectionStatus, std::less<>>;

// What a signal's chain states say of a website over the current networks.
struct ChainsSummary {
  bool allKnown = true;
  bool completelyDown = true;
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

  // The handlers of blockchain health, the wallet's market and collectible states, and the
  // rebuilt balances.
  void init();
  void release() override;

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

  // The summary over the current networks' chains, the excluded ones passed over.
  ChainsSummary summarizeChainStatuses(const ChainStatusTable& statuses,
                                       const std::vector<std::int64_t>& excluded) const;
  // The six rows of a website's update (blockchains, collectibles), and the market's.
  void updateChainsStatus(std::string_view website, bool completelyDown,
                          const std::vector<std::int64_t>& chainIds, std::int64_t lastCheckedAt);
  void updateMarketStatus(bool completelyDown, std::int64_t lastCheckedAt);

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
  bool nodeConnected() const;
  void onBlockchainHealthChanged(const backend::signals::BlockchainHealthChangedSignal& signal);
  void onWalletSignal(const backend::signals::WalletSignal& signal);
  void onTokensRebuilt();

  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<wallet_account::Service> walletService_;
  std::shared_ptr<network::Service> networkService_;
  std::shared_ptr<node::Service> nodeService_;
  std::shared_ptr<token::Service> tokenService_;
  std::map<std::string, ConnectionStatus, std::less<>> connectionStatus_;
  std::vector<std::int64_t> unsupportedCollectibleChains_;
  backend::Subscriptions subscriptions_;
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
