/*
 * Keeps the backend's chain list in memory and carries changes back to it. fetchNetworks fills two
 * parallel views, the chains and all their providers, and the queries filter the first by chain
 * id, by the mode in the settings and by the active and enabled flags. Changes never touch the
 * items: they go out as RPC calls, and the fetch that follows brings their effect into the lists.
 * The current-network queries read only what is loaded, so they give nothing until a fetch has
 * succeeded.
 */
#include "services/network/service.h"

#include <exception>
#include <utility>

#include "backend/rpc.h"
#include "core/json/records/task_writers.h"
#include "core/logging/log.h"
#include "dispatch/application_quit.h"

namespace services::network {

namespace topics = core::logging::topics;
using core::json::JsonNode;

namespace {

// The id also makes the name: 2 gives "user-rpc-provider-2". The same two ids, 1 for main and 2
// for failover, are sent for every chain, so they identify a provider only together with the chain
// id.
RpcProviderDto userProvider(std::int64_t id, std::int64_t chainId, std::string_view url) {
  RpcProviderDto provider;
  provider.id = id;
  provider.chainId = chainId;
  provider.name = "user-rpc-provider-" + std::to_string(id);
  provider.url = std::string(url);
  provider.isRpsLimiterEnabled = false;
  provider.providerType = RpcProviderType::User;
  provider.isEnabled = true;
  provider.authType = RpcProviderAuthType::NoAuth;
  return provider;
}

}  // namespace

Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<settings::Service> settingsService)
    : events_(std::move(events)), settingsService_(std::move(settingsService)) {}

bool Service::testNetworksEnabled() const {
  return settingsService_->settings.testNetworksEnabled;
}

void Service::fetchNetworks() {
  const backend::RpcResponse response = backend::callPrivateRPC("wallet_getFlatEthereumChains");
  std::vector<NetworkDto> networks;
  if (!response.result.is_null())
    networks = core::json::records::decodeNetworkDtos(backend::compactJson(response.result));
  // Both lists are built aside, so an error while decoding or building leaves the stored ones as
  // they were.
  std::vector<NetworkItemPtr> items;
  std::vector<RpcProviderItemPtr> providers;
  for (const auto& network : networks) {
    items.push_back(newNetworkItem(network));
    const auto& own = items.back()->rpcProviders();
    providers.insert(providers.end(), own.begin(), own.end());
  }
  flatNetworks_ = std::move(items);
  rpcProviders_ = std::move(providers);
}

NetworkItemPtr Service::getNetworkByChainId(std::int64_t chainId) {
  // An empty list makes this lookup a backend call that can throw. If the backend lists no chains,
  // the next lookup fetches again.
  if (flatNetworks_.empty()) fetchNetworks();
  for (const auto& item : flatNetworks_)
    if (item->chainId() == chainId) return item;
  return nullptr;
}

NetworkItemPtr Service::getAppNetwork() {
  const std::int64_t chainId = testNetworksEnabled() ? kTestAppChainId : kMainAppChainId;
  if (auto item = getNetworkByChainId(chainId)) return item;
  // Reached only when the list was loaded and lacks the chain; a failed fetch has already thrown
  // out of the lookup.
  LOG_ERROR(topics::networkService, "the app network cannot be resolved", "chainId", chainId);
  dispatch::quitApplication();
  return nullptr;
}

std::vector<NetworkItemPtr> Service::getCurrentNetworks() const {
  const bool test = testNetworksEnabled();
  std::vector<NetworkItemPtr> out;
  for (const auto& item : flatNetworks_)
    if (item->isTest() == test && item->isActive()) out.push_back(item);
  return out;
}

std::vector<std::int64_t> Service::getCurrentNetworksChainIds() const {
  std::vector<std::int64_t> out;
  for (const auto& item : getCurrentNetworks()) out.push_back(item->chainId());
  return out;
}

std::vector<std::int64_t> Service::getEnabledChainIds() const {
  std::vector<std::int64_t> out;
  for (const auto& item : getCurrentNetworks())
    if (item->isEnabled()) out.push_back(item->chainId());
  return out;
}

void Service::setNetworksState(const std::vector<std::int64_t>& chainIds, bool enabled) {
  // Chains changed before a failure are changed in the backend: the lists follow them anyway.
  std::exception_ptr failure;
  try {
    // If the second of three chains fails, the first stays changed and the third is never sent.
    for (const std::int64_t chainId : chainIds) {
      if (!getNetworkByChainId(chainId)) continue;
      backend::callPrivateRPC("wallet_setChainEnabled", JsonNode::array({chainId, enabled}));
    }
  } catch (const std::exception& error) {
    // A program fault leaves at once, with neither reload nor event.
    if (backend::isProgramFault(error)) throw;
    failure = std::current_exception();
  }
  try {
    // When all sends succeeded, a failed reload is thrown from here and the event is not emitted.
    // After a failed send, an ordinary reload error is dropped and the event still goes out.
    fetchNetworks();
  } catch (const std::exception& error) {
    // The first failure is the one the caller hears of.
    if (!failure || backend::isProgramFault(error)) throw;
  }
  backend::emit(*events_, networkEnabledUpdated);
  if (failure) std::rethrow_exception(failure);
}

void Service::setNetworkActive(std::int64_t chainId, bool active) {
  if (auto item = getNetworkByChainId(chainId); item && item->isActive() != active)
    backend::callPrivateRPC("wallet_setChainActive", JsonNode::array({chainId, active}));
  fetchNetworks();
}

void Service::updateNetworkEndPointValues(std::int64_t chainId, std::string_view mainUrl,
                                          std::string_view failoverUrl) {
  // This pointer keeps the old item alive through the reload, so the event below carries the
  // chain's name and test flag from before it.
  const NetworkItemPtr item = getNetworkByChainId(chainId);
  if (!item) return;
  JsonNode providers = JsonNode::array();
  // The failover provider keeps its number also without a main one.
  if (!mainUrl.empty())
    providers.push_back(JsonNode::parse(
        core::json::records::encodeRpcProviderDto(userProvider(1, chainId, mainUrl))));
  if (!failoverUrl.empty())
    providers.push_back(JsonNode::parse(
        core::json::records::encodeRpcProviderDto(userProvider(2, chainId, failoverUrl))));
  // The array replaces the user's providers as a whole: two empty URLs send an empty array, and a
  // failover URL alone sends one provider with id 2.
  backend::callPrivateRPC("wallet_setChainUserRpcProviders",
                          JsonNode::array({chainId, std::move(providers)}));
  fetchNetworks();
  auto args = std::make_shared<NetworkEndpointUpdatedArgs>();
  args->isTest = item->isTest();
  args->networkName = item->chainName();
  backend::emit(*events_, networkEndPointUpdated, args);
}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<settings::Service> settingsService) {
  return std::make_shared<Service>(std::move(events), std::move(settingsService));
}

}  // namespace services::network
