/*
 * Publishes three network connection items to QML and finds the one a status update belongs to.
 * Each item is held together with a variant made from it once, and the property getters hand out
 * copies of that variant. Updates reach an item through itemFor, while the unsupported chains
 * travel apart from the items as JSON text with a change signal of their own.
 */
#include "modules/main_network_connection/view.h"

#include "dispatch/class_builder.h"

namespace modules::main_network_connection {

const dispatch::ClassInfo& View::staticClassInfo() {
  using V = View;
  // Built on the first call and reused by later ones. In the status signal the five argument names
  // pair by position with the five template types, so chainIds is a string and lastCheckedAt a
  // double.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<V>("View")
          .signal("blockchainNetworkConnectionChanged")
          .signal("collectiblesNetworkConnectionChanged")
          .signal("marketValuesNetworkConnectionChanged")
          .signal("unsupportedCollectibleChainsJsonChanged")
          .signal<std::string, bool, std::int64_t, std::string, double>(
              "networkConnectionStatusUpdate",
              {"website", "completelyDown", "connectionState", "chainIds", "lastCheckedAt"})
          .property("blockchainNetworkConnection", &V::getBlockchainNetworkConnection,
                    "blockchainNetworkConnectionChanged")
          .property("collectiblesNetworkConnection", &V::getCollectiblesNetworkConnection,
                    "collectiblesNetworkConnectionChanged")
          .property("marketValuesNetworkConnection", &V::getMarketValuesNetworkConnection,
                    "marketValuesNetworkConnectionChanged")
          .forward("refreshBlockchainValues", &ModuleInterface::refreshBlockchainValues)
          .forward("refreshMarketValues", &ModuleInterface::refreshMarketValues)
          .forward("refreshCollectiblesValues", &ModuleInterface::refreshCollectiblesValues)
          .property("unsupportedCollectibleChainsJson", &V::getUnsupportedCollectibleChainsJson,
                    "unsupportedCollectibleChainsJsonChanged")
          .build();
  return info;
}

View::Held View::makeItem() {
  Held held;
  held.item = dispatch::make<NetworkConnectionItem>();
  // The variant is made from the item itself, so the item has to exist first.
  held.variant = dispatch::QVariant(*held.item);
  return held;
}

View::View(ModuleInterface& delegate)
    : ScreenView(delegate),
      blockchain_(makeItem()),
      collectibles_(makeItem()),
      market_(makeItem()) {}

void View::release() {
  for (Held* held : {&blockchain_, &collectibles_, &market_}) {
    // An emptied slot is skipped, so the items are released once even if this runs again. From
    // then on itemFor returns null for the known websites too.
    if (held->item) held->item->release();
    held->item.reset();
    held->variant = dispatch::QVariant();
  }
  ScreenView::release();
}

NetworkConnectionItem* View::itemFor(std::string_view website) {
  if (website == services::network_connection::kBlockchains) return blockchain_.item.get();
  if (website == services::network_connection::kCollectibles) return collectibles_.item.get();
  if (website == services::network_connection::kMarket) return market_.item.get();
  return nullptr;
}

void View::setUnsupportedCollectibleChainsJson(std::string json) {
  if (json == unsupportedChainsJson_) return;
  // Stored before the signal goes out, so a handler that reads the property gets the new text.
  unsupportedChainsJson_ = std::move(json);
  emitSignal("unsupportedCollectibleChainsJsonChanged");
}

}  // namespace modules::main_network_connection
