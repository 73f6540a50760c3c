#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dispatch/qvariant.h"
#include "modules/main_network_connection/io_interface.h"
#include "modules/main_network_connection/network_connection_item.h"
#include "modules/shared/screen.h"

namespace modules::main_network_connection {

// How well the wallet's data sources are reachable, as QML sees it ("View", published as
// "networkConnectionModule"): one item per website, updated in place, every change also as one
// signal; the chains without collectibles as JSON text. UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate);
  void release() override;

  dispatch::QVariant getBlockchainNetworkConnection() { return blockchain_.variant.copy(); }
  dispatch::QVariant getCollectiblesNetworkConnection() { return collectibles_.variant.copy(); }
  dispatch::QVariant getMarketValuesNetworkConnection() { return market_.variant.copy(); }
  std::string getUnsupportedCollectibleChainsJson() const { return unsupportedChainsJson_; }

  // The website's item ("blockchains", "collectibles", "market"); null for another text.
  NetworkConnectionItem* itemFor(std::string_view website);
  // Signals only when the text changes.
  void setUnsupportedCollectibleChainsJson(std::string json);

 private:
  struct Held {
    std::shared_ptr<NetworkConnectionItem> item;
    dispatch::QVariant variant;
  };
  static Held makeItem();

  Held blockchain_;
  Held collectibles_;
  Held market_;
  std::string unsupportedChainsJson_ = "[]";
};

}  // namespace modules::main_network_connection
