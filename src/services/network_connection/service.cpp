/*
 * Turns backend signals into a stored status for each website and announces the changes. A chain
 * signal becomes a table of chain states, summarizeChainStatuses reduces it to the current
 * networks, and updateChainsStatus compares the result with the stored status and emits; market
 * signals go straight to updateMarketStatus. The retries work the other way: they mark the status,
 * announce it and ask other services or the backend for fresh data, whose outcome comes back
 * through the handlers. Those handlers run only between init and release.
 */
#include "services/network_connection/service.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "backend/signals/signal_event.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"
#include "global/debouncer.h"
#include "services/network/service.h"
#include "services/node/service.h"
#include "services/token/service.h"
#include "services/wallet_account/service.h"

namespace services::network_connection {

namespace topics = core::logging::topics;
using core::json::JsonNode;

// The slot names are strings of their own: renaming a method does not rename its slot, and a
// method left out here is not a slot.
const dispatch::ClassInfo& Service::staticClassInfo() {
  using S = Service;
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<S>("Service")
                                              .slot("blockchainsRetry", &S::blockchainsRetry)
                                              .slot("marketRetry", &S::marketRetry)
                                              .slot("collectiblesRetry", &S::collectiblesRetry)
                                              .build();
  return info;
}

// subscriptions_ takes the member events_, because the parameter has been moved from by then. This
// relies on events_ being declared before subscriptions_ in the class.
Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<wallet_account::Service> walletService,
                 std::shared_ptr<network::Service> networkService,
                 std::shared_ptr<node::Service> nodeService,
                 std::shared_ptr<token::Service> tokenService)
    : events_(std::move(events)),
      walletService_(std::move(walletService)),
      networkService_(std::move(networkService)),
      nodeService_(std::move(nodeService)),
      tokenService_(std::move(tokenService)),
      subscriptions_(events_) {
  // The only place that adds keys. The other methods look a website up and do nothing when it is
  // absent, so a new website has to be added here.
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
  // Chains 1, 10 and 42161 give "1;10;42161"; no chains give an empty string.
  for (std::size_t i = 0; i < status.chainIds.size(); ++i) {
    if (i > 0) args.chainIds += ";";
    args.chainIds += std::to_string(status.chainIds[i]);
  }
  args.lastCheckedAt = status.lastCheckedAt;
  return args;
}

std::vector<std::int64_t> Service::getUnsupportedCollectibleChains() {
  // Cleared before the call, so a failed call does not leave the previous answer in force. The
  // stored list is also what onWalletSignal excludes.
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
  // The record is a copy, so a listener that keeps it does not see later changes of the status.
  backend::emit(
      *events_, signalConnectionUpdate,
      std::make_shared<ConnectionStatusArgs>(toConnectionStatusArgs(website, found->second)));
}

bool Service::markRetrying(std::string_view website) {
  const auto found = connectionStatus_.find(website);
  if (found == connectionStatus_.end()) return false;
  // Only the state changes. completelyDown and the chain ids stay, since the next update compares
  // against them to tell a recovery from no change.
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

// Reloads the balances as well as the market data; the latter goes through the token service's
// debouncer, so quick repeated retries do not each start a rebuild.
void Service::marketRetry() {
  if (!markRetrying(kMarket)) return;
  if (walletService_) walletService_->reloadAccountTokens();
  rebuildMarketData();
}

void Service::collectiblesRetry() {
  if (!markRetrying(kCollectibles)) return;
  // The answer is not read here: a later collectible status signal brings the new state.
  refetchOwnedCollectibles();
}

// A partial failure, say chain 10 listed with completelyDown false, starts no balance reload. The
// collectibles are refetched whatever their status.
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
  // Assigns instead of clearing the map, which would remove the keys that every lookup needs.
  for (auto& [website, status] : connectionStatus_) status = ConnectionStatus{};
}

// The handlers capture a bare this, so they must be gone before the object is; release drops them.
void Service::init() {
  using backend::signals::signalEvent;
  using backend::signals::SignalType;
  subscriptions_.on(signalEvent<SignalType::NetworksBlockchainHealthChanged>,
                    [this](const backend::signals::BlockchainHealthChangedSignal& signal) {
                      onBlockchainHealthChanged(signal);
                    });
  subscriptions_.on(
      signalEvent<SignalType::Wallet>,
      [this](const backend::signals::WalletSignal& signal) { onWalletSignal(signal); });
  subscriptions_.on(wallet_account::tokensRebuilt,
                    [this](const wallet_account::TokensRebuiltArgs&) { onTokensRebuilt(); });
}

void Service::release() {
  // Dropped before the base class releases the object, so that no event reaches it afterwards.
  subscriptions_.clear();
  QObjectBase::release();
}

bool Service::nodeConnected() const {
  return nodeService_ && nodeService_->connected();
}

// Example: the current chains are 1, 10 and 42161; 1 is connected, 10 is disconnected with its
// last success at 500, and 42161 is not in the table. The result is completelyDown false, allKnown
// false, chain ids {10} and lastCheckedAt 500. Only a connected chain clears completelyDown; an
// unknown one clears allKnown alone, so a caller that needs a full picture has to test allKnown
// itself.
ChainsSummary Service::summarizeChainStatuses(const ChainStatusTable& statuses,
                                              const std::vector<std::int64_t>& excluded) const {
  ChainsSummary summary;
  if (!networkService_) return summary;
  for (const std::int64_t chainId : networkService_->getCurrentNetworksChainIds()) {
    if (std::find(excluded.begin(), excluded.end(), chainId) != excluded.end()) continue;
    const auto found = statuses.find(std::to_string(chainId));
    if (found == statuses.end() || found->second.value == ConnectionStatusValue::Unknown) {
      summary.allKnown = false;
    } else if (found->second.value == ConnectionStatusValue::Connected) {
      summary.completelyDown = false;
    } else {
      summary.chainIds.push_back(chainId);
      // Despite the field's name this is the latest success among the disconnected chains, not a
      // check time: successes at 300 and 500 give 500. It stays -1 when no chain is disconnected.
      summary.lastCheckedAt = std::max(summary.lastCheckedAt, found->second.lastSuccessAt);
    }
  }
  return summary;
}

void Service::updateChainsStatus(std::string_view website, bool completelyDown,
                                 const std::vector<std::int64_t>& chainIds,
                                 std::int64_t lastCheckedAt) {
  const auto found = connectionStatus_.find(website);
  if (found == connectionStatus_.end()) return;
  ConnectionStatus& status = found->second;
  // Emits on every call, even when the same failure is already stored, so a newer time stamp
  // reaches the listeners.
  const auto setFailed = [&](bool down) {
    status.connectionState = ConnectionState::Failed;
    status.completelyDown = down;
    status.chainIds = chainIds;
    status.lastCheckedAt = lastCheckedAt;
    emitUpdate(website);
  };
  const auto reset = [&] {
    status = ConnectionStatus{};
    emitUpdate(website);
  };
  if (completelyDown) {
    setFailed(true);
  } else if (!status.completelyDown) {
    // Not completely down before or now: listed chains are a partial failure, an empty list after
    // a partial failure is a recovery, and an empty list after an empty one changes and announces
    // nothing.
    if (!chainIds.empty()) {
      setFailed(false);
    } else if (!status.chainIds.empty()) {
      reset();
    }
  } else {
    // Leaving a complete outage announces the working state first. If chain 10 still fails, a
    // second event follows with Failed and "10". The reset empties the stored chain ids before
    // chainIds is read again, so chainIds must not refer to the stored vector.
    reset();
    if (!chainIds.empty()) setFailed(false);
  }
}

// The market has no chains, so there are only two outcomes: down is stored and announced each
// time, while up is announced only if the market was down.
void Service::updateMarketStatus(bool completelyDown, std::int64_t lastCheckedAt) {
  const auto found = connectionStatus_.find(kMarket);
  if (found == connectionStatus_.end()) return;
  ConnectionStatus& status = found->second;
  if (completelyDown) {
    status.connectionState = ConnectionState::Failed;
    status.completelyDown = true;
    status.chainIds.clear();
    status.lastCheckedAt = lastCheckedAt;
    emitUpdate(kMarket);
  } else if (status.completelyDown) {
    status = ConnectionStatus{};
    emitUpdate(kMarket);
  }
}

void Service::onBlockchainHealthChanged(
    const backend::signals::BlockchainHealthChangedSignal& signal) {
  if (!nodeConnected()) return;
  ChainStatusTable statuses;
  if (signal.fullStatus) {
    for (const auto& [chainId, provider] : signal.fullStatus->statusPerChain) {
      // A chain without a provider status stays out of the table, and the summary then counts it
      // as unknown.
      if (!provider) continue;
      ChainConnectionStatus chain;
      using backend::signals::ProviderStatusValue;
      // Anything but up or down maps to Unknown, so it neither lists the chain as failed nor
      // proves the website reachable.
      chain.value = provider->status == ProviderStatusValue::down
                        ? ConnectionStatusValue::Disconnected
                    : provider->status == ProviderStatusValue::up ? ConnectionStatusValue::Connected
                                                                  : ConnectionStatusValue::Unknown;
      // The later of the two outcomes: a success at 400 and an error at 450 give 450. The summary
      // reads only lastSuccessAt.
      chain.lastCheckedAt = std::max(provider->lastSuccessAt, provider->lastErrorAt);
      chain.lastSuccessAt = provider->lastSuccessAt;
      statuses[std::to_string(chainId)] = chain;
    }
  }
  const ChainsSummary summary = summarizeChainStatuses(statuses, {});
  updateChainsStatus(kBlockchains, summary.completelyDown, summary.chainIds, summary.lastCheckedAt);
}

namespace {

// The chain states of a collectibles message; none when the message is not of that form.
std::optional<ChainStatusTable> collectibleStatuses(const std::string& message) {
  return backend::guarded(
      [&]() -> std::optional<ChainStatusTable> {
        const JsonNode parsed = backend::readJsonValue(message);
        if (!parsed.is_object()) return std::nullopt;
        ChainStatusTable statuses;
        for (const auto& entry : parsed.items()) {
          const auto& chainId = entry.key();
          const JsonNode& state = entry.value();
          // A null state means no entry, hence unknown; a state that is not an object or lacks one
          // of the three keys rejects the whole message.
          if (state.is_null()) continue;
          if (!state.is_object() || !state.contains("value") ||
              !state.contains("last_checked_at") || !state.contains("last_success_at"))
            return std::nullopt;
          // A value that is not an integer reads as 0, so a "value" given as text becomes Unknown
          // and does not reject the message.
          const auto intAt = [&](const char* key) {
            return state[key].is_number_integer() ? core::json::intOf(state[key]) : 0;
          };
          const std::int64_t value = intAt("value");
          // Checked before the cast because the enum is one byte wide: 258 would otherwise turn
          // into 2, Disconnected.
          if (value < 0 || value > 2) return std::nullopt;
          statuses[chainId] = {static_cast<ConnectionStatusValue>(value), intAt("last_checked_at"),
                               intAt("last_success_at")};
        }
        return statuses;
      },
      [](const std::string&) -> std::optional<ChainStatusTable> { return std::nullopt; });
}

}  // namespace

void Service::onWalletSignal(const backend::signals::WalletSignal& signal) {
  // Handled ahead of the node check, so market changes count while the node is offline too. Every
  // message other than "down" is taken as up.
  if (signal.eventType == "wallet-market-status-changed") {
    updateMarketStatus(signal.message == "down", signal.at);
    return;
  }
  if (signal.eventType != "wallet-collectible-status-changed" || !nodeConnected()) return;
  const auto statuses = collectibleStatuses(signal.message);
  if (!statuses) {
    LOG_WARN(topics::networkConnectionService, "unreadable collectible status message");
    return;
  }
  const ChainsSummary summary = summarizeChainStatuses(*statuses, unsupportedCollectibleChains_);
  // One unknown chain holds the update back: with chain 1 disconnected and chain 10 not reported,
  // the stored status stands. Unsupported chains were excluded above and cannot block it.
  if (!summary.allKnown) return;
  updateChainsStatus(kCollectibles, summary.completelyDown, summary.chainIds,
                     summary.lastCheckedAt);
}

// Applies the stored values again, which turns Retrying back into Failed, with an event, where an
// outage or failed chains are still recorded. With neither recorded, nothing is changed or
// emitted. Collectibles are not part of this, as they do not come with the balances.
void Service::onTokensRebuilt() {
  // Copies: each update may replace the stored status.
  if (const auto market = connectionStatus_.find(kMarket); market != connectionStatus_.end()) {
    const ConnectionStatus stored = market->second;
    updateMarketStatus(stored.completelyDown, stored.lastCheckedAt);
  }
  if (const auto chains = connectionStatus_.find(kBlockchains); chains != connectionStatus_.end()) {
    const ConnectionStatus stored = chains->second;
    updateChainsStatus(kBlockchains, stored.completelyDown, stored.chainIds, stored.lastCheckedAt);
  }
}

}  // namespace services::network_connection
