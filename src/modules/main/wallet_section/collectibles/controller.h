#pragma once

// Loads the collectibles a set of wallet accounts owns on a set of chains into its own model,
// page by page ("Controller"), and keeps the model in step with the backend's ownership
// refreshes and collectible data updates. The backend answers every request later with a
// "wallet" signal carrying this controller's request id; its events handler routes them here.
// No two live controllers share a request id. Its bus subscription is dropped on release.
// UI thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/event_emitter.h"
#include "core/json/json_node.h"
#include "dispatch/qobject_base.h"
#include "modules/main/wallet_section/collectibles/events_handler.h"
#include "modules/main/wallet_section/collectibles/model.h"
#include "services/wallet_account/collectibles_request.h"

namespace services::network {
class Service;
}

namespace modules::main::wallet_section::collectibles {

using backend::collectibles::CollectibleDataType;

enum class CollectiblesLoadType : std::uint8_t {
  AutoLoadSingleUpdate,
  AutoLoadPaginated,
  OnDemand
};

using services::wallet_account::CollectibleFilter;
using services::wallet_account::FetchCriteria;
using services::wallet_account::FetchType;
using services::wallet_account::FilterCommunityType;
using services::wallet_account::OwnershipState;
using services::wallet_account::OwnershipStatus;
using services::wallet_account::OwnershipStatusTable;

inline constexpr std::int64_t kPageSize = 50;

class Controller : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Controller(std::int32_t requestId, std::shared_ptr<services::network::Service> networkService,
             std::shared_ptr<backend::EventEmitter> events, FetchCriteria fetchCriteria);
  ~Controller() override;
  void release() override;

  // QML face.
  std::shared_ptr<Model> getModelAsVariant() const { return model_; }
  void resetModel();
  void onModelLoadMoreItems();

  // Nothing when both lists equal the shown ones, in order.
  void setFilterAddressesAndChains(const std::vector<std::string>& addresses,
                                   const std::vector<std::int64_t>& chainIds);
  void fetchOwnedCollectibles();
  void updateModelState();
  // A page gathered in single-update mode: offset 0 starts anew, the number gathered appends;
  // another offset is logged ("invalid offset") and the page dropped. False when dropped.
  bool setTempItems(std::vector<CollectiblesEntryPtr> entries, std::int64_t offset);
  void processCollectiblesDataUpdate(const core::json::JsonNode& json);
  void setSelectedAddress(std::string address) { selectedAddress_ = std::move(address); }

  const std::shared_ptr<Model>& model() const { return model_; }
  std::int32_t requestId() const { return requestId_; }
  CollectiblesLoadType loadType() const { return loadType_; }
  const std::vector<std::string>& addresses() const { return addresses_; }
  const std::vector<std::int64_t>& chainIds() const { return chainIds_; }
  const std::vector<CollectiblesEntryPtr>& tempItems() const { return tempItems_; }
  const OwnershipStatusTable& ownershipStatus() const { return ownershipStatus_; }
  bool fetchFromStart() const { return fetchFromStart_; }
  EventsHandler& eventsHandler() const { return *eventsHandler_; }

 private:
  friend void processGetOwnedCollectiblesResponse(Controller& controller,
                                                  const core::json::JsonNode& message);

  // The model emptied and asked for anew from offset 0.
  void reload();
  void setOwnershipState(const std::string& account, std::int64_t chainId, OwnershipState state);
  void clearTempItems();
  // The page as entries, each with the texts of its chain.
  std::vector<CollectiblesEntryPtr> entriesOf(
      const std::vector<std::shared_ptr<Collectible>>& collectibles) const;
  // The model brought to the completed gathering.
  void applyTempItems();

  std::shared_ptr<services::network::Service> networkService_;
  std::shared_ptr<Model> model_;
  bool fetchFromStart_ = true;
  std::vector<CollectiblesEntryPtr> tempItems_;
  std::shared_ptr<EventsHandler> eventsHandler_;
  std::vector<std::string> addresses_;
  std::vector<std::int64_t> chainIds_;
  std::string selectedAddress_;
  CollectibleFilter filter_;
  OwnershipStatusTable ownershipStatus_;
  std::int32_t requestId_;
  CollectiblesLoadType loadType_ = CollectiblesLoadType::AutoLoadSingleUpdate;
  CollectibleDataType dataType_ = CollectibleDataType::Header;
  FetchCriteria fetchCriteria_;
  bool released_ = false;
};

using ControllerPtr = std::shared_ptr<Controller>;

// A controller in single-update mode asking for headers. A request id another live controller
// holds gives way to the next free one.
ControllerPtr newController(std::int32_t requestId,
                            std::shared_ptr<services::network::Service> networkService,
                            std::shared_ptr<backend::EventEmitter> events,
                            FetchCriteria fetchCriteria);

// The handler of "wallet-owned-collectibles-filtering-done".
void processGetOwnedCollectiblesResponse(Controller& controller,
                                         const core::json::JsonNode& message);

// The request's params: id, chains, accounts, filter, offset, page size, data type, criteria.
core::json::JsonNode ownedCollectiblesParams(std::int32_t requestId,
                                             const std::vector<std::int64_t>& chainIds,
                                             const std::vector<std::string>& addresses,
                                             const CollectibleFilter& filter, std::int64_t offset,
                                             CollectibleDataType dataType,
                                             const FetchCriteria& criteria);

}  // namespace modules::main::wallet_section::collectibles
