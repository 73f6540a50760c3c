#pragma once

// The QObject through which QML browses the wallet's activity history ("Controller"). It owns
// one filter session in the backend at a time for its addresses, chains and filter; the
// session's pages and live updates arrive as wallet events, which its events handler hands it,
// and become entries of its model. It keeps the filter QML edits and loads the filter panel's
// side lists (recipients, collectibles, the oldest activity time). Its bus handlers are kept by
// id and dropped on release. UI thread only.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backend/activity/activity_records.h"
#include "backend/event_emitter.h"
#include "backend/uuid.h"
#include "dispatch/qobject_base.h"
#include "dispatch/release_queue.h"
#include "modules/main/wallet_section/activity/entry.h"
#include "modules/main/wallet_section/activity/events_handler.h"
#include "modules/main/wallet_section/activity/model.h"
#include "modules/main/wallet_section/activity/status.h"

namespace services::network {
class Service;
}
namespace services::saved_address {
class Service;
struct SavedAddressArgs;
}  // namespace services::saved_address

namespace modules::main::wallet_section::activity {

using backend::activity::ActivityFilter;

class Controller : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Controller(std::shared_ptr<services::currency::Service> currencyService,
             std::shared_ptr<services::token::Service> tokenService,
             std::shared_ptr<services::saved_address::Service> savedAddressService,
             std::shared_ptr<services::network::Service> networkService,
             std::shared_ptr<backend::EventEmitter> events);
  ~Controller() override;
  void release() override;

  // QML face.
  std::shared_ptr<Model> getModel() const { return model_; }
  std::shared_ptr<RecipientsModel> getRecipientsModel() const { return recipientsModel_; }
  std::shared_ptr<CollectiblesModel> getCollectiblesModel() const { return collectiblesModel_; }
  std::shared_ptr<Status> getStatus() const { return status_; }
  void newFilterSession();
  void updateFilter();
  void resetActivityData();
  void loadMoreItems();
  void updateCollectiblesModel();
  void loadMoreCollectibles();
  void resetFilter();
  void setFilterTime(std::int64_t startTimestamp, std::int64_t endTimestamp);
  void setFilterType(const std::string& typesArrayJsonString);
  void updateStartTimestamp();
  void setFilterStatus(const std::string& statusesArrayJsonString);
  void setFilterToAddresses(const std::string& addressesArrayJsonString);
  void setFilterCollectibles(const std::string& collectiblesArrayJsonString);
  void setFilterAssets(const std::string& assetsArrayJsonString, bool excludeAssets);
  void setFilterAddressesJson(const std::string& jsonArray);
  void setFilterChainsJson(const std::string& jsonArray, bool allChainsSelected);
  void updateRecipientsModel();
  void loadMoreRecipients();
  std::int64_t noLimitTimestamp() const { return 0; }

  // The wallet section's filter; nothing when both lists are unchanged.
  void setFilterAddressesAndChains(const std::vector<std::string>& addresses,
                                   const std::vector<std::int64_t>& chainIds);
  void updateAssetsIdentities();

  // The wallet event handlers, each given the message's JSON value.
  void processResponse(const core::json::JsonNode& message);
  void processEntriesUpdated(const core::json::JsonNode& message);
  void processSessionUpdated(const core::json::JsonNode& message);
  void onRecipientsResult(const core::json::JsonNode& message);
  void onOldestTimestampResult(const core::json::JsonNode& message);
  void processCollectiblesResponse(const core::json::JsonNode& message);

  // The bus handlers.
  void refreshEntriesOfSavedAddresses();
  void onSavedAddressChanged(const services::saved_address::SavedAddressArgs& args);
  void recomputeEntryAmounts();

  const ActivityFilter& currentActivityFilter() const { return currentActivityFilter_; }
  const std::vector<std::string>& addresses() const { return addresses_; }
  const std::vector<std::int64_t>& chainIds() const { return chainIds_; }
  const std::set<std::string>& filterTokenCodes() const { return filterTokenCodes_; }
  EventsHandler& eventsHandler() const { return *eventsHandler_; }

 private:
  void resetForReload();
  // The collectibles from `offset`; the counter goes up until the answer or a failed call.
  void requestCollectibles(std::int64_t offset);
  std::vector<ActivityEntryPtr> toActivityEntries(
      const std::vector<backend::activity::ActivityEntryDto>& records) const;
  AmountSources amountSources() const;
  void markFilterDirty() { status_->setIsFilterDirty(true); }

  std::shared_ptr<Model> model_;
  std::shared_ptr<RecipientsModel> recipientsModel_;
  std::shared_ptr<CollectiblesModel> collectiblesModel_;
  ActivityFilter currentActivityFilter_;
  std::shared_ptr<services::currency::Service> currencyService_;
  std::shared_ptr<services::token::Service> tokenService_;
  std::shared_ptr<services::saved_address::Service> savedAddressService_;
  std::shared_ptr<services::network::Service> networkService_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<EventsHandler> eventsHandler_;
  std::shared_ptr<Status> status_;
  // Amounts replaced by a token refresh, released one event-loop pass later.
  std::shared_ptr<dispatch::ReleaseQueue> retiredAmounts_;
  std::set<std::string> filterTokenCodes_;
  std::vector<std::string> addresses_;
  std::vector<std::int64_t> chainIds_;
  std::vector<backend::Uuid> connectionIds_;
  backend::Lifetime lifetime_;
};

std::shared_ptr<Controller> newController(
    std::shared_ptr<services::currency::Service> currencyService,
    std::shared_ptr<services::token::Service> tokenService,
    std::shared_ptr<services::saved_address::Service> savedAddressService,
    std::shared_ptr<services::network::Service> networkService,
    std::shared_ptr<backend::EventEmitter> events);

// A collectible uid ("<chain>-<contract>-<token id>") as an ERC721 filter token; a uid that does
// not read is logged and gives the token as far as it was filled.
backend::activity::ActivityToken collectibleUidToActivityToken(std::string_view uid);

}  // namespace modules::main::wallet_section::activity
