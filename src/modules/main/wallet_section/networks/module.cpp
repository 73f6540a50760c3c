/*
 * Links the networks screen's view with the services behind it. load subscribes to the bus before
 * the view loads, and viewDidLoad then reports to the section and fills the screen. Operations
 * that change networks run inside atSlot, which keeps a backend failure from reaching QML. A chain
 * id lookup is answered later, through an event that the controller passes back to this module.
 */
#include "modules/main/wallet_section/networks/module.h"

#include <exception>

#include "backend/guarded.h"
#include "core/logging/log.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/wallet_account/service.h"

namespace modules::main::wallet_section::networks {

namespace {

namespace topics = core::logging::topics;

// The slot boundary of the operations that reach the backend: an ordinary failure is logged
// and goes no further. A provider update's failure is logged without its text, which may echo
// the addresses sent, and they may carry credentials.
enum class Echo { Text, NoText };

// A failure ends the body where it happens, so a refresh written after the service call is
// skipped. The kind of failure is logged in both modes; NoText replaces only its text.
template <class Body>
void atSlot(std::string_view operation, std::int64_t chainId, Echo echo, Body&& body) {
  backend::guarded(std::forward<Body>(body), [&](const std::string& kind, const std::string& text) {
    LOG_ERROR(topics::walletSectionModule, "networks operation failed", "operation", operation,
              "chainId", chainId, "errName", kind, "error",
              echo == Echo::Text ? text : std::string("<not shown>"));
  });
}

const std::vector<services::network::NetworkItemPtr>& noNetworks() {
  static const std::vector<services::network::NetworkItemPtr> none;
  return none;
}

const std::vector<services::network::RpcProviderItemPtr>& noProviders() {
  static const std::vector<services::network::RpcProviderItemPtr> none;
  return none;
}

}  // namespace

Module::Module(wallet_section::ModuleInterface& delegate, const Services& services)
    : delegate_(delegate),
      controller_(static_cast<ModuleInterface&>(*this), services),
      view_(static_cast<ModuleInterface&>(*this)) {}

void Module::load() {
  controller_.init();
  view_->load();
}

void Module::viewDidLoad() {
  // Set before the section is told, so isLoaded already answers true if it is asked during that
  // call.
  moduleLoaded_ = true;
  delegate_.networksModuleDidLoad();
  refreshNetworks();
}

void Module::release() {
  // The handlers go first because they use the view: an event arriving after the view's release
  // would have nothing to refresh.
  controller_.release();
  view_.release();
}

NetworksDataSource Module::getNetworksDataSource() {
  auto* network = controller_.networkService();
  NetworksDataSource source;
  // The lambda holds the service pointer, not this module, so the source is usable only while the
  // service lives. The spelled-out reference return type matters: without it the lambda would
  // return a copy of the list, and the caller's reference would dangle.
  source.getFlatNetworksList = [network]() -> const auto& {
    return network ? network->flatNetworks() : noNetworks();
  };
  source.getRpcProvidersList = [network]() -> const auto& {
    return network ? network->rpcProviders() : noProviders();
  };
  return source;
}

void Module::refreshNetworks() {
  const auto* settings = controller_.settingsService();
  // Without a settings service the screen is refreshed as if test networks were off.
  view_->refresh(settings && settings->settings.testNetworksEnabled);
}

void Module::toggleTestNetworksEnabled() {
  // The 0 is logged as the chain id because this operation concerns no single chain.
  atSlot("toggleTestNetworksEnabled", 0, Echo::Text, [&] {
    if (auto* wallet = controller_.walletAccountService()) wallet->toggleTestNetworksEnabled();
    refreshNetworks();
  });
}

void Module::setNetworksState(const std::vector<std::int64_t>& chainIds, bool enabled) {
  // Only the first chain id is logged: {10, 1} logs 10. The check for an empty list logs 0 and
  // keeps front() from being called on it. No refresh follows here; the controller asks for one on
  // networkEnabledUpdated.
  atSlot("setNetworksState", chainIds.empty() ? 0 : chainIds.front(), Echo::Text, [&] {
    if (auto* network = controller_.networkService()) network->setNetworksState(chainIds, enabled);
  });
}

void Module::setNetworkActive(std::int64_t chainId, bool active) {
  atSlot("setNetworkActive", chainId, Echo::Text, [&] {
    if (auto* wallet = controller_.walletAccountService())
      wallet->setNetworkActive(chainId, active);
    refreshNetworks();
  });
}

void Module::updateNetworkEndPointValues(std::int64_t chainId, const std::string& newMainRpcInput,
                                         const std::string& newFailoverRpcUrl) {
  atSlot("updateNetworkEndPointValues", chainId, Echo::NoText, [&] {
    if (auto* network = controller_.networkService())
      network->updateNetworkEndPointValues(chainId, newMainRpcInput, newFailoverRpcUrl);
  });
}

// Nothing is returned here. The outcome arrives as chainIdForUrlFetched and ends in
// chainIdFetchedForUrl, with the URL and isMainUrl alongside to tell which input it belongs to.
void Module::fetchChainIdForUrl(const std::string& url, bool isMainUrl) {
  if (auto* wallet = controller_.walletAccountService()) wallet->fetchChainIdForUrl(url, isMainUrl);
}

void Module::chainIdFetchedForUrl(const std::string& url, std::int64_t chainId, bool success,
                                  bool isMainUrl) {
  view_->emitChainIdFetchedForUrl(url, chainId, success, isMainUrl);
}

}  // namespace modules::main::wallet_section::networks
