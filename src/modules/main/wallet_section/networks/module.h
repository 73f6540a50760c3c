#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "modules/main/services.h"
#include "modules/main/wallet_section/io_interface.h"
#include "modules/main/wallet_section/networks/controller.h"
#include "modules/main/wallet_section/networks/io_interface.h"
#include "modules/main/wallet_section/networks/view.h"
#include "modules/shared/screen.h"

namespace modules::main::wallet_section::networks {

// The wallet's networks screen. Its view is published as "networksModule" by the section while
// it is built; `load` subscribes, reports to the section and refreshes. A backend failure of an
// operation QML asked for is logged here and leaves the screen as the service left it. UI
// thread only.
class Module : public ModuleInterface {
 public:
  Module(wallet_section::ModuleInterface& delegate, const Services& services);

  void load() override;
  bool isLoaded() override { return moduleLoaded_; }
  void viewDidLoad() override;
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }
  void release() override;

  void toggleTestNetworksEnabled() override;
  void setNetworksState(const std::vector<std::int64_t>& chainIds, bool enabled) override;
  void refreshNetworks() override;
  void setNetworkActive(std::int64_t chainId, bool active) override;
  void updateNetworkEndPointValues(std::int64_t chainId, const std::string& newMainRpcInput,
                                   const std::string& newFailoverRpcUrl) override;
  void fetchChainIdForUrl(const std::string& url, bool isMainUrl) override;
  void chainIdFetchedForUrl(const std::string& url, std::int64_t chainId, bool success,
                            bool isMainUrl) override;
  NetworksDataSource getNetworksDataSource() override;

  View& view() const { return view_.view(); }
  const dispatch::QVariant& viewVariant() const { return view_.variant(); }

 private:
  wallet_section::ModuleInterface& delegate_;
  Controller controller_;
  bool moduleLoaded_ = false;
  shared::OwnedView<View> view_;
};

}  // namespace modules::main::wallet_section::networks
