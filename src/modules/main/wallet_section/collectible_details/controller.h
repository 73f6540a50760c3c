#pragma once

// The collectible QML opens in detail ("Controller", published as the wallet section's
// `collectibleDetailsController`): an entry that knows only the id at once, then the backend's
// full record and the collection's links, which arrive as "wallet" signals through its own
// events handler, and the backend's later data updates of the entry on show. UI thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "backend/event_emitter.h"
#include "core/json/json_node.h"
#include "dispatch/qobject_base.h"
#include "modules/main/wallet_section/collectible_details/entry.h"
#include "modules/main/wallet_section/collectible_details/events_handler.h"

namespace modules::main::wallet_section::collectible_details {

class Controller : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Controller(std::shared_ptr<services::network::Service> networkService,
             std::shared_ptr<backend::EventEmitter> events);
  void release() override;

  // QML face.
  std::shared_ptr<CollectiblesEntry> getDetailedEntry() const { return detailedEntry_; }
  bool getIsDetailedEntryLoading() const { return isDetailedEntryLoading_; }
  // A token id that is not decimal text asks for nothing (logged).
  void getDetailedCollectible(std::int64_t chainId, const std::string& contractAddress,
                              const std::string& tokenId);
  void resetDetailedCollectible();

  // The wallet event handlers, each given the message's JSON value.
  void onGetCollectiblesDetailsDone(const core::json::JsonNode& payload);
  void onCollectiblesDataUpdate(const core::json::JsonNode& payload);
  void onGetCollectionSocialsDone(const core::json::JsonNode& payload);

  EventsHandler& eventsHandler() const { return *eventsHandler_; }

 private:
  void setDetailedEntry(CollectiblesEntryPtr entry);
  void setLoading(bool loading);

  std::shared_ptr<services::network::Service> networkService_;
  bool isDetailedEntryLoading_ = false;
  // A details request for the entry on show is unanswered (none after a reset).
  bool awaiting_ = false;
  CollectiblesEntryPtr detailedEntry_;
  // Before the events handler, which takes a copy.
  std::int32_t requestId_ = 0;
  backend::collectibles::CollectibleDataType dataType_ =
      backend::collectibles::CollectibleDataType::Details;
  std::shared_ptr<EventsHandler> eventsHandler_;
};

std::shared_ptr<Controller> newController(
    std::shared_ptr<services::network::Service> networkService,
    std::shared_ptr<backend::EventEmitter> events);

}  // namespace modules::main::wallet_section::collectible_details
