/*
 * Ties the controller and the view together for the main module. Construction publishes the view,
 * load starts the controller and then loads the view, and didLoad reports back to the main module.
 * Retries asked of the module pass to the controller, and status and chain news from the
 * controller end in the view. Release runs the other way round from load's data flow, closing the
 * source of events first.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "modules/main/io_interface.h"
#include "modules/main_network_connection/controller.h"
#include "modules/main_network_connection/io_interface.h"
#include "modules/main_network_connection/view.h"
#include "modules/shared/screen.h"
#include "modules/shared/services.h"

namespace modules::main_network_connection {

// The reachability of the wallet's data sources: published as "networkConnectionModule" as soon
// as it exists; tells the main module once its view has loaded. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(main::ModuleInterface& delegate, const shared::Services& services)
      : delegate_(delegate), controller_(*this, services) {
    publish("networkConnectionModule");
  }

  // init comes first so that the unsupported chains are already set on the view when it loads.
  void load() override {
    controller_.init();
    loadView();
  }
  void release() override {
    // Subscriptions go before the view, so no event handler is left to call into a module being
    // taken down.
    controller_.release();
    LeafScreenModule::release();
  }

  void networkConnectionStatusUpdate(std::string_view website, bool completelyDown,
                                     services::network_connection::ConnectionState state,
                                     std::string_view chainIds,
                                     std::int64_t lastCheckedAt) override;
  void refreshBlockchainValues() override { controller_.refreshBlockchainValues(); }
  void refreshMarketValues() override { controller_.refreshMarketValues(); }
  void refreshCollectiblesValues() override { controller_.refreshCollectiblesValues(); }
  void onUnsupportedCollectibleChainsLoaded(const std::vector<std::int64_t>& chainIds) override;

 private:
  void didLoad() override { delegate_.networkConnectionModuleDidLoad(); }

  main::ModuleInterface& delegate_;
  Controller controller_;
};

}  // namespace modules::main_network_connection
