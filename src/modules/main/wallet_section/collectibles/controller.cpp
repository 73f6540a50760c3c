/*
 * Turns an account and chain filter into paged backend requests and merges the answers into the
 * model. A filter change rebuilds the ownership table, moves the event subscriptions and reloads;
 * a reload empties the model and, outside on-demand mode, sends the first request. In
 * single-update mode pages collect in tempItems_, and applyTempItems then changes only the rows
 * that differ. Ownership events update the table, from which the model's updating and error flags
 * are derived, and an event that names changed collectibles starts another reload. Entries are
 * released explicitly, so each path that drops some has to release them.
 */
#include "modules/main/wallet_section/collectibles/controller.h"

#include <limits>
#include <set>
#include <unordered_map>
#include <utility>

#include "backend/rpc.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"
#include "dispatch/connections.h"
#include "services/network/service.h"

namespace modules::main::wallet_section::collectibles {

namespace {

namespace bc = backend::collectibles;
using core::json::JsonNode;
using core::logging::noTopic;

// The request ids of the live controllers. Two controllers on one id would each take the
// other's pages.
std::set<std::int32_t>& liveRequestIds() {
  // One set serves the whole process and has no lock, which holds because controllers live on the
  // UI thread.
  static std::set<std::int32_t> ids;
  return ids;
}

// Takes the wanted id or the next one no live controller holds, wrapping from the largest value to
// 0. With 5 and 6 taken, a wish for 5 yields 7. The caller must use the returned id and erase it
// from the set exactly once.
std::int32_t claimRequestId(std::int32_t wanted) {
  auto& ids = liveRequestIds();
  std::int32_t id = wanted;
  while (ids.contains(id)) id = id == std::numeric_limits<std::int32_t>::max() ? 0 : id + 1;
  ids.insert(id);
  return id;
}

JsonNode filterJson(const CollectibleFilter& filter) {
  JsonNode out = JsonNode::object();
  out["collectible_ids"] = bc::collectibleUniqueIdToJson(filter.collectibleIds);
  out["community_ids"] = filter.communityIds;
  out["community_privileges_levels"] = filter.communityPrivilegesLevels;
  out["filter_community"] = static_cast<int>(filter.filterCommunity);
  return out;
}

void releaseAll(const std::vector<CollectiblesEntryPtr>& entries) {
  for (const auto& entry : entries)
    if (entry) entry->release();
}

}  // namespace

// The backend gets these as a positional array, so the order of the pushes is the contract: an
// element inserted in the middle would shift the meaning of those after it. Enums travel as their
// integer values, so renumbering one changes the request.
JsonNode ownedCollectiblesParams(std::int32_t requestId, const std::vector<std::int64_t>& chainIds,
                                 const std::vector<std::string>& addresses,
                                 const CollectibleFilter& filter, std::int64_t offset,
                                 CollectibleDataType dataType, const FetchCriteria& criteria) {
  JsonNode params = JsonNode::array();
  params.push_back(requestId);
  params.push_back(chainIds);
  params.push_back(addresses);
  params.push_back(filterJson(filter));
  params.push_back(offset);
  params.push_back(kPageSize);
  params.push_back(static_cast<int>(dataType));
  JsonNode fetch = JsonNode::object();
  fetch["fetch_type"] = static_cast<int>(criteria.fetchType);
  fetch["max_cache_age_seconds"] = criteria.maxCacheAgeSeconds;
  params.push_back(std::move(fetch));
  return params;
}

// The slot names are looked up as text. newController connects to "onModelLoadMoreItems()", so a
// rename here has to be made there too.
const dispatch::ClassInfo& Controller::staticClassInfo() {
  using C = Controller;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<C>("Controller")
          .slot("getModelAsVariant", &C::getModelAsVariant)
          .slot("resetModel", &C::resetModel)
          .slot("onModelLoadMoreItems", &C::onModelLoadMoreItems)
          .property({"model", dispatch::MetaType::QVariant, "getModelAsVariant", "", ""})
          .build();
  return info;
}

Controller::Controller(std::int32_t requestId,
                       std::shared_ptr<services::network::Service> networkService,
                       std::shared_ptr<backend::EventEmitter> events, FetchCriteria fetchCriteria)
    : networkService_(std::move(networkService)),
      model_(dispatch::make<Model>()),
      requestId_(claimRequestId(requestId)),
      fetchCriteria_(fetchCriteria) {
  // Built in the body with requestId_, not the requestId argument, because the claimed id may
  // differ from the wanted one and the handler drops signals carrying another. The callbacks below
  // hold a bare this, so the handler must not deliver events once the controller is gone.
  eventsHandler_ = dispatch::make<EventsHandler>(std::move(events), requestId_);
  auto& handler = *eventsHandler_;
  handler.collectiblesOwnershipUpdateStartedFn = [this](const std::string& account,
                                                        std::int64_t chainId) {
    setOwnershipState(account, chainId, OwnershipState::OwnershipStateUpdating);
  };
  handler.collectiblesOwnershipUpdatePartialFn = [this](const std::string& account,
                                                        std::int64_t chainId,
                                                        const CollectiblesOwnershipUpdate& update) {
    // A partial update leaves the pair updating, since the finishing event is still to come. The
    // reload is skipped when nothing changed, which spares the view an emptied and refilled list.
    setOwnershipState(account, chainId, OwnershipState::OwnershipStateUpdating);
    if (!isEmpty(update)) reload();
  };
  handler.collectiblesOwnershipUpdateFinishedFn =
      [this](const std::string& account, std::int64_t chainId,
             const CollectiblesOwnershipUpdate& update) {
        setOwnershipState(account, chainId, OwnershipState::OwnershipStateIdle);
        if (!isEmpty(update)) reload();
      };
  handler.collectiblesOwnershipUpdateFinishedWithErrorFn = [this](const std::string& account,
                                                                  std::int64_t chainId) {
    setOwnershipState(account, chainId, OwnershipState::OwnershipStateError);
  };
  handler.registerHandler(
      "wallet-owned-collectibles-filtering-done",
      [this](const JsonNode& message) { processGetOwnedCollectiblesResponse(*this, message); });
  handler.registerHandler("wallet-collectibles-data-updated", [this](const JsonNode& message) {
    processCollectiblesDataUpdate(message);
  });
}

// Gives the id back for a controller destroyed without release(). After release() the id may
// already belong to a newer controller, so erasing it again would take it from that one.
Controller::~Controller() {
  if (!released_) liveRequestIds().erase(requestId_);
}

void Controller::release() {
  if (!released_) {
    // Set first, so a repeated call skips this cleanup and goes straight to the base class.
    released_ = true;
    liveRequestIds().erase(requestId_);
    // The handler goes before the entries and the model, so that no event can reload into a model
    // already released.
    eventsHandler_->release();
    clearTempItems();
    model_->release();
  }
  QObjectBase::release();
}

ControllerPtr newController(std::int32_t requestId,
                            std::shared_ptr<services::network::Service> networkService,
                            std::shared_ptr<backend::EventEmitter> events,
                            FetchCriteria fetchCriteria) {
  auto controller = dispatch::make<Controller>(requestId, std::move(networkService),
                                               std::move(events), fetchCriteria);
  // Connected after construction because the connection needs the finished controller object. This
  // is how a scroll in the view reaches the on-demand fetch.
  dispatch::connectSignal(*controller->model(), "loadMoreItems()", *controller,
                          "onModelLoadMoreItems()");
  return controller;
}

void Controller::clearTempItems() {
  releaseAll(tempItems_);
  tempItems_.clear();
}

void Controller::reload() {
  clearTempItems();
  // hasMore is set to true on the emptied model because nothing is known yet about the new result.
  // In on-demand mode no request follows here; the next one waits for the model's loadMoreItems
  // signal.
  model_->setItems({}, 0, true);
  fetchFromStart_ = true;
  if (loadType_ != CollectiblesLoadType::OnDemand) fetchOwnedCollectibles();
}

void Controller::resetModel() {
  reload();
}

// In the two automatic modes the view's wish for more rows is ignored, as loading there does not
// depend on it.
void Controller::onModelLoadMoreItems() {
  if (loadType_ == CollectiblesLoadType::OnDemand) fetchOwnedCollectibles();
}

void Controller::setFilterAddressesAndChains(const std::vector<std::string>& addresses,
                                             const std::vector<std::int64_t>& chainIds) {
  if (addresses == addresses_ && chainIds == chainIds_) return;
  addresses_ = addresses;
  chainIds_ = chainIds;
  // The table is rebuilt for exactly the new account and chain pairs, each starting as updating
  // with a timestamp of -1. Two accounts on three chains give six entries. setOwnershipState never
  // adds a pair, so one left out here would have its events ignored.
  ownershipStatus_.clear();
  for (const auto& address : addresses_) {
    auto& chains = ownershipStatus_[address];
    for (const std::int64_t chainId : chainIds_)
      chains[chainId] = {OwnershipState::OwnershipStateUpdating, -1};
  }
  model_->setIsUpdating(true);
  // Subscriptions move before the reload, so that events for the new pairs already pass the filter
  // when the request goes out.
  eventsHandler_->setSubscriptions(addresses_, chainIds_);
  reload();
}

void Controller::fetchOwnedCollectibles() {
  // One request at a time. A reload that arrives while one is pending sends nothing, but leaves
  // fetchFromStart_ true for the next call.
  if (model_->getIsFetching()) return;
  model_->setIsFetching(true);
  model_->setIsError(false);
  std::int64_t offset = 0;
  if (!fetchFromStart_) {
    // The next page starts where the received rows end: in the gathering for single-update mode,
    // in the model otherwise. With 100 entries gathered the request asks for offset 100, the third
    // page of 50.
    offset = loadType_ == CollectiblesLoadType::AutoLoadSingleUpdate
                 ? static_cast<std::int64_t>(tempItems_.size())
                 : static_cast<std::int64_t>(model_->getCount());
  }
  // Cleared before the call, so that a failure below or a later reload can set it again and have
  // the following fetch begin at offset 0.
  fetchFromStart_ = false;
  // Serves both an error reply and a thrown exception. Fetching must be switched off here, or the
  // guard at the top would block every later attempt.
  const auto fail = [this](const std::string& error) {
    LOG_ERROR(noTopic, "error fetching collectibles entries: ", "error", error);
    model_->setIsFetching(false);
    model_->setIsError(true);
    fetchFromStart_ = true;
  };
  try {
    const auto reply =
        backend::callPrivateRPC("wallet_getOwnedCollectiblesAsync",
                                ownedCollectiblesParams(requestId_, chainIds_, addresses_, filter_,
                                                        offset, dataType_, fetchCriteria_));
    // A reply without an error only means the request was accepted, so isFetching stays on while
    // the page itself is awaited as a signal.
    if (reply.error) fail(backend::rpcErrorToString(*reply.error));
  } catch (const std::exception& error) {
    fail(backend::failureText(error));
  }
}

// Derives the two flags from the table rather than from the last event. Pairs outside the current
// filter are skipped, and a non-empty selectedAddress_ narrows the check to that account. With no
// pair updating or in error both flags are cleared.
void Controller::updateModelState() {
  OwnershipState result = OwnershipState::OwnershipStateIdle;
  for (const auto& [address, chains] : ownershipStatus_) {
    if (std::find(addresses_.begin(), addresses_.end(), address) == addresses_.end()) continue;
    if (!selectedAddress_.empty() && address != selectedAddress_) continue;
    for (const auto& [chainId, status] : chains) {
      if (std::find(chainIds_.begin(), chainIds_.end(), chainId) == chainIds_.end()) continue;
      if (status.state == OwnershipState::OwnershipStateError ||
          status.state == OwnershipState::OwnershipStateUpdating) {
        result = status.state;
        break;
      }
    }
  }
  model_->setIsUpdating(result == OwnershipState::OwnershipStateUpdating);
  model_->setIsError(result == OwnershipState::OwnershipStateError);
}

// Events for an account or chain not in the table are ignored, so a late signal from an earlier
// filter can't touch the flags.
void Controller::setOwnershipState(const std::string& account, std::int64_t chainId,
                                   OwnershipState state) {
  const auto found = ownershipStatus_.find(account);
  if (found == ownershipStatus_.end()) return;
  const auto chain = found->second.find(chainId);
  if (chain == found->second.end()) return;
  chain->second.state = state;
  updateModelState();
}

// Takes over the entries in every case. With 50 gathered, offset 50 appends, offset 0 releases the
// old ones and starts over, and offset 100 is refused with the new entries released here, so the
// caller has nothing to clean up.
bool Controller::setTempItems(std::vector<CollectiblesEntryPtr> entries, std::int64_t offset) {
  if (offset == 0) {
    clearTempItems();
    tempItems_ = std::move(entries);
    return true;
  }
  if (offset == static_cast<std::int64_t>(tempItems_.size())) {
    tempItems_.reserve(tempItems_.size() + entries.size());
    std::move(entries.begin(), entries.end(), std::back_inserter(tempItems_));
    return true;
  }
  LOG_ERROR(noTopic, "invalid offset");
  releaseAll(entries);
  return false;
}

std::vector<CollectiblesEntryPtr> Controller::entriesOf(
    const std::vector<std::shared_ptr<Collectible>>& collectibles) const {
  std::vector<CollectiblesEntryPtr> entries;
  entries.reserve(collectibles.size());
  // The chain texts once per chain of the page.
  std::unordered_map<std::int64_t, collectible_details::ExtraData> chains;
  for (const auto& collectible : collectibles) {
    const std::int64_t chainId = collectible->id.contractID.chainID;
    auto chain = chains.find(chainId);
    if (chain == chains.end())
      chain =
          chains.emplace(chainId, collectible_details::getExtraData(networkService_.get(), chainId))
              .first;
    entries.push_back(collectible_details::newCollectiblesEntry(collectible, chain->second));
  }
  return entries;
}

void Controller::applyTempItems() {
  // With nothing to compare, a plain reset does: it shows the first gathering, or clears the rows
  // when the account owns nothing. The exchange leaves tempItems_ empty, so the entries now belong
  // to the model alone.
  if (model_->getCount() == 0 || tempItems_.empty()) {
    model_->setItems(std::exchange(tempItems_, {}), 0, model_->getHasMore());
  } else {
    // One index of the gathered uids; what the rows match is dropped from it.
    std::unordered_map<std::string_view, std::size_t> gathered;
    gathered.reserve(tempItems_.size());
    // emplace keeps the first index of a repeated uid, so a collectible that two pages both carry
    // is added once.
    for (std::size_t i = 0; i < tempItems_.size(); ++i)
      gathered.emplace(tempItems_[i]->generatedId(), i);
    std::vector<int> gone;
    const auto& rows = model_->items();
    // With rows A, B, C and a gathering of B, D, rows 0 and 2 go to gone, B leaves the index, and
    // D stays in it as new. The result is B, D. Row numbers are collected in ascending order, as
    // removeItems requires.
    for (std::size_t row = 0; row < rows.size(); ++row) {
      const auto it = gathered.find(rows[row]->generatedId());
      if (it == gathered.end())
        gone.push_back(static_cast<int>(row));
      else
        gathered.erase(it);
    }
    model_->removeItems(gone);
    // The new ones in the order gathered; the others are already shown.
    std::vector<CollectiblesEntryPtr> added;
    for (std::size_t i = 0; i < tempItems_.size(); ++i) {
      const auto it = gathered.find(tempItems_[i]->generatedId());
      // The index check rejects a later duplicate. Entries moved out leave null pointers behind,
      // which releaseAll skips, so clearTempItems releases only those the model did not take.
      if (it != gathered.end() && it->second == i) added.push_back(std::move(tempItems_[i]));
    }
    // Before the gathering is released: `gathered` views its uids.
    gathered.clear();
    model_->appendItems(std::move(added));
    clearTempItems();
  }
  model_->setHasMore(false);
}

// Refreshes entries in place and never adds or removes rows.
void Controller::processCollectiblesDataUpdate(const JsonNode& json) {
  std::vector<std::shared_ptr<Collectible>> collectibles;
  if (!json.is_array()) {
    LOG_ERROR(noTopic, "processCollectiblesDataUpdate expected an array");
  } else {
    collectibles.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
      // Caught per element, so one unreadable record is logged and the rest still apply.
      try {
        collectibles.push_back(bc::toCollectible(json[i]));
      } catch (const std::exception& error) {
        LOG_ERROR(noTopic, "unreadable collectible in a data update", "i",
                  static_cast<std::int64_t>(i), "error", backend::failureText(error));
      }
    }
  }
  model_->updateItems(collectibles);
  // A gathering under way holds entries the model doesn't have yet. Without the same refresh they
  // would later bring the older data into the model.
  if (loadType_ != CollectiblesLoadType::AutoLoadSingleUpdate || tempItems_.empty() ||
      collectibles.empty())
    return;
  // Holds pointers into collectibles, which must not change while the map is in use. The last
  // record of an id wins.
  std::unordered_map<std::string, const std::shared_ptr<Collectible>*> latest;
  for (const auto& collectible : collectibles) {
    const auto& id = collectible->id;
    latest[bc::makeCollectibleUniqueID(id.contractID.chainID, id.contractID.address,
                                       core::types::toDecimal(id.tokenID))] = &collectible;
  }
  for (std::size_t i = tempItems_.size(); i-- > 0;) {
    const auto it = latest.find(tempItems_[i]->generatedId());
    if (it != latest.end()) collectible_details::updateData(*tempItems_[i], *it->second);
  }
}

}  // namespace modules::main::wallet_section::collectibles
