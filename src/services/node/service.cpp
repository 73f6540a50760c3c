#include "services/node/service.h"

#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "backend/signals/signal_event.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"

namespace services::node {

namespace topics = core::logging::topics;
using backend::signals::signalEvent;
using backend::signals::SignalType;

const dispatch::ClassInfo& Service::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<Service>("Service").build();
  return info;
}

Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<node_configuration::Service> nodeConfigurationService)
    : events_(events),
      settingsService_(std::move(settingsService)),
      nodeConfigurationService_(std::move(nodeConfigurationService)),
      subscriptions_(std::move(events)) {}

std::shared_ptr<Service> newService(
    std::shared_ptr<backend::EventEmitter> events,
    std::shared_ptr<settings::Service> settingsService,
    std::shared_ptr<node_configuration::Service> nodeConfigurationService) {
  return dispatch::make<Service>(std::move(events), std::move(settingsService),
                                 std::move(nodeConfigurationService));
}

void Service::init() {
  using backend::signals::DiscoverySummarySignal;
  using backend::signals::PeerStatsSignal;
  subscriptions_.on(signalEvent<SignalType::DiscoverySummary>,
                    [this](const DiscoverySummarySignal& signal) { onPeerStats(signal.enodes); });
  subscriptions_.on(signalEvent<SignalType::Tevuv2Peerstats>,
                    [this](const PeerStatsSignal& signal) { onPeerStats(signal.peers); });
}

void Service::release() {
  subscriptions_.clear();
  QObjectBase::release();
}

void Service::onPeerStats(const std::vector<std::string>& peers) {
  if (peers.empty() && connected_) {
    connected_ = false;
    backend::emit(*events_, networkDisconnected);
  }
  if (!peers.empty() && !connected_) {
    connected_ = true;
    backend::emit(*events_, networkConnected);
  }
  peers_ = peers;
}

namespace {

void logFailure(const std::string&, const std::string& text) {
  LOG_ERROR(topics::nodeService, "error: ", "errDescription", text);
}

}  // namespace

std::string Service::getRpcStats() {
  return backend::guarded([] { return backend::callPrivateRPCNoDecode("rpcstats_getStats"); },
                          [](const std::string& kind, const std::string& text) {
                            logFailure(kind, text);
                            return std::string();
                          });
}

void Service::resetRpcStats() {
  backend::guarded([] { backend::callPrivateRPCNoDecode("rpcstats_reset"); }, logFailure);
}

}  // namespace services::node
