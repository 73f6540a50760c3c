/*
 * Runs the wallet's activity list for QML: requests go to the backend by session id, and their
 * results come back later as wallet events. A request marks the status as loading; the page that
 * answers it reaches processResponse(), which fills the model and ends the loading, while a failed
 * request ends it on the spot. Live messages in between change entries or bring new ones with
 * their positions. newFilterSession() has to come before the calls that page or refilter, as these
 * act on the current session.
 */
#include "modules/main/wallet_section/activity/controller.h"

#include <array>
#include <unordered_map>
#include <utility>

#include "backend/activity/activity_calls.h"
#include "backend/event_rows.h"
#include "backend/rpc.h"
#include "core/logging/log.h"
#include "core/logging/values.h"
#include "dispatch/class_builder.h"
#include "services/currency/service.h"
#include "services/network/event_args.h"
#include "services/saved_address/event_args.h"
#include "services/saved_address/service.h"
#include "services/token/service.h"

namespace modules::main::wallet_section::activity {

namespace {

namespace ba = backend::activity;
using backend::row;
using core::json::JsonNode;
using core::logging::noTopic;

void onRefreshSaved(Controller& c, const backend::Args&) {
  c.refreshEntriesOfSavedAddresses();
}
void onTokensListUpdated(Controller& c, const backend::Args&) {
  c.recomputeEntryAmounts();
}

// Rows with a member function get the event's typed arguments; the free functions above drop them.
// The 5 has to grow with the table, as std::array takes no more rows than its size.
constexpr std::array<backend::EventRow<Controller>, 5> kEventTable{{
    row<services::network::networkEnabledUpdated, onRefreshSaved>(),
    row<services::saved_address::savedAddressesUpdated, onRefreshSaved>(),
    row<services::saved_address::savedAddressUpdated, &Controller::onSavedAddressChanged>(),
    row<services::saved_address::savedAddressDeleted, &Controller::onSavedAddressChanged>(),
    row<services::token::tokensListUpdated, onTokensListUpdated>(),
}};

// The id travels alone in an array of positional parameters: 7 becomes [7].
JsonNode sessionParam(std::int32_t id) {
  JsonNode params = JsonNode::array();
  params.push_back(id);
  return params;
}

// A failed call's text for the "error" property.
template <class Call>
std::optional<std::string> failureOf(Call&& call) {
  // No value means success, so callers test the result as an error. The call's own return value is
  // dropped, and something thrown that is not a std::exception passes through to the caller.
  try {
    call();
    return std::nullopt;
  } catch (const std::exception& error) {
    return backend::failureText(error);
  }
}

}  // namespace

const dispatch::ClassInfo& Controller::staticClassInfo() {
  using C = Controller;
  using dispatch::MetaType;
  using dispatch::PropertyDefinition;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<C>("Controller")
          .property("model", &C::getModel, "")
          .property("recipientsModel", &C::getRecipientsModel, "")
          .property("collectiblesModel", &C::getCollectiblesModel, "")
          .slot("newFilterSession", &C::newFilterSession)
          .slot("updateFilter", &C::updateFilter)
          .slot("resetActivityData", &C::resetActivityData)
          .slot("loadMoreItems", &C::loadMoreItems)
          .slot("updateCollectiblesModel", &C::updateCollectiblesModel)
          .slot("loadMoreCollectibles", &C::loadMoreCollectibles)
          .slot("resetFilter", &C::resetFilter)
          .slot("setFilterTime", &C::setFilterTime, {"startTimestamp", "endTimestamp"})
          .slot("setFilterType", &C::setFilterType, {"typesArrayJsonString"})
          .slot("updateStartTimestamp", &C::updateStartTimestamp)
          .slot("setFilterStatus", &C::setFilterStatus, {"statusesArrayJsonString"})
          .slot("setFilterToAddresses", &C::setFilterToAddresses, {"addressesArrayJsonString"})
          .slot("setFilterCollectibles", &C::setFilterCollectibles, {"collectiblesArrayJsonString"})
          .slot("setFilterAssets", &C::setFilterAssets, {"assetsArrayJsonString", "excludeAssets"})
          .slot("setFilterAddressesJson", &C::setFilterAddressesJson, {"jsonArray"})
          .slot("setFilterChainsJson", &C::setFilterChainsJson, {"jsonArray", "allChainsSelected"})
          .slot("updateRecipientsModel", &C::updateRecipientsModel)
          .slot("loadMoreRecipients", &C::loadMoreRecipients)
          .property("status", &C::getStatus, "")
          .slot("noLimitTimestamp", &C::noLimitTimestamp)
          .build();
  return info;
}

// eventsHandler_ is made from the member events_, not the parameter, which has already been moved
// from; this relies on events_ being declared before eventsHandler_.
Controller::Controller(std::shared_ptr<services::currency::Service> currencyService,
                       std::shared_ptr<services::token::Service> tokenService,
                       std::shared_ptr<services::saved_address::Service> savedAddressService,
                       std::shared_ptr<services::network::Service> networkService,
                       std::shared_ptr<backend::EventEmitter> events)
    : model_(dispatch::make<Model>()),
      recipientsModel_(dispatch::make<RecipientsModel>()),
      collectiblesModel_(dispatch::make<CollectiblesModel>(true)),
      currentActivityFilter_(ba::getIncludeAllActivityFilter()),
      currencyService_(std::move(currencyService)),
      tokenService_(std::move(tokenService)),
      savedAddressService_(std::move(savedAddressService)),
      networkService_(std::move(networkService)),
      events_(std::move(events)),
      eventsHandler_(dispatch::make<EventsHandler>(events_)),
      status_(dispatch::make<Status>()) {
  model_->setHasMore(true);
  if (events_)
    backend::subscribeRows<Controller>(*events_, kEventTable, *this, lifetime_, connectionIds_);
  // Binds a member function to the callback registerHandler() takes. The lambda holds a bare this,
  // so it must not be called after the controller is gone.
  const auto handle = [this](void (Controller::*handler)(const JsonNode&)) {
    return [this, handler](const JsonNode& message) { (this->*handler)(message); };
  };
  eventsHandler_->registerHandler("wallet-activity-filtering-done",
                                  handle(&Controller::processResponse));
  eventsHandler_->registerHandler("wallet-activity-filtering-entries-updated",
                                  handle(&Controller::processEntriesUpdated));
  eventsHandler_->registerHandler("wallet-activity-session-updated",
                                  handle(&Controller::processSessionUpdated));
  eventsHandler_->registerHandler("wallet-activity-get-recipients-result",
                                  handle(&Controller::onRecipientsResult));
  eventsHandler_->registerHandler("wallet-activity-get-oldest-timestamp-result",
                                  handle(&Controller::onOldestTimestampResult));
  eventsHandler_->registerHandler("wallet-activity-get-collectibles",
                                  handle(&Controller::processCollectiblesResponse));
}

// Covers a controller destroyed without release(). With no emitter nothing was subscribed, so
// there is nothing to undo.
Controller::~Controller() {
  if (events_) backend::disconnectAll(*events_, connectionIds_);
}

// Bus handlers go first, so that no bus event reaches a model already released, and the base
// object goes last. retiredAmounts_ can still be null, since only recomputeEntryAmounts() hands it
// to retireLater().
void Controller::release() {
  if (events_) backend::disconnectAll(*events_, connectionIds_);
  model_->release();
  recipientsModel_->release();
  collectiblesModel_->release();
  eventsHandler_->release();
  status_->release();
  if (retiredAmounts_) retiredAmounts_->release();
  QObjectBase::release();
}

std::shared_ptr<Controller> newController(
    std::shared_ptr<services::currency::Service> currencyService,
    std::shared_ptr<services::token::Service> tokenService,
    std::shared_ptr<services::saved_address::Service> savedAddressService,
    std::shared_ptr<services::network::Service> networkService,
    std::shared_ptr<backend::EventEmitter> events) {
  return dispatch::make<Controller>(std::move(currencyService), std::move(tokenService),
                                    std::move(savedAddressService), std::move(networkService),
                                    std::move(events));
}

AmountSources Controller::amountSources() const {
  return {tokenService_.get(), currencyService_.get()};
}

// The result has one slot per record, in the same order. processSessionUpdated() counts on this:
// its positions are matched to entries by index.
std::vector<ActivityEntryPtr> Controller::toActivityEntries(
    const std::vector<ba::ActivityEntryDto>& records) const {
  std::vector<ActivityEntryPtr> entries;
  entries.reserve(records.size());
  // A record that yields no entry keeps its place as an empty slot.
  for (const auto& record : records) entries.push_back(newActivityEntry(record, amountSources()));
  return entries;
}

// Shared start of the calls that load from the top. Loading is set before the model is cleared, so
// an empty list does not show as a finished one. The caller has to end the loading if its request
// fails; otherwise processResponse() does.
void Controller::resetForReload() {
  status_->setLoadingData(true);
  status_->setIsFilterDirty(false);
  model_->clear();
  status_->setNewDataAvailable(false);
}

void Controller::newFilterSession() {
  resetForReload();
  // The old id is cleared even when the stop call fails: the failure is only logged and the new
  // session starts all the same.
  if (const auto id = eventsHandler_->sessionId()) {
    if (const auto error = failureOf([&] {
          backend::callPrivateRPC("wallet_stopActivityFilterSession", sessionParam(*id));
        }))
      LOG_ERROR(noTopic, "error stopping the previous session of activity fitlering: ", "error",
                *error);
    eventsHandler_->clearSessionId();
  }
  // The answers of the old session's side requests will be dropped: nothing waits for them.
  status_->setLoadingRecipients(false);
  status_->setLoadingStartTimestamp(false);
  status_->clearLoadingCollectibles();
  // Addresses and chains go to the backend here; updateFilter() sends only the filter, which is
  // why a change of either needs a new session. No id means no page will come, so loading ends at
  // once.
  const auto id = ba::startActivityFilterSessionV2(addresses_, chainIds_, currentActivityFilter_);
  if (id) {
    eventsHandler_->setSessionId(*id);
  } else {
    status_->setLoadingData(false);
  }
}

void Controller::updateFilter() {
  resetForReload();
  if (!ba::updateActivityFilterForSession(eventsHandler_->requestId(), currentActivityFilter_)) {
    status_->setLoadingData(false);
    LOG_ERROR(noTopic, "error updating activity filter");
  }
}

void Controller::resetActivityData() {
  resetForReload();
  if (const auto error = failureOf([&] {
        backend::callPrivateRPC("wallet_resetActivityFilterSession",
                                sessionParam(eventsHandler_->requestId()));
      })) {
    status_->setLoadingData(false);
    LOG_ERROR(noTopic, "error fetching activity entries from start: ", "error", *error);
  }
}

// Skips resetForReload(), so the rows already loaded stay while the next page is fetched.
void Controller::loadMoreItems() {
  status_->setLoadingData(true);
  if (const auto error = failureOf([&] {
        backend::callPrivateRPC("wallet_getMoreForActivityFilterSession",
                                sessionParam(eventsHandler_->requestId()));
      })) {
    status_->setLoadingData(false);
    LOG_ERROR(noTopic, "error fetching more activity entries: ", "error", *error);
  }
}

// Loading ends for a good page, an error code and an unreadable message alike; otherwise the
// status would stay on loading. An error code leaves the model's rows alone, and a message that
// does not parse leaves the last error code too.
void Controller::processResponse(const JsonNode& message) {
  try {
    ba::FilterResponse response = ba::parseFilterResponse(message);
    if (response.errorCode != ba::ErrorCode::ErrorCodeSuccess) {
      LOG_ERROR(noTopic, "error fetching activity entries: ", "code",
                ba::errorCodeName(response.errorCode));
    } else {
      model_->setEntries(toActivityEntries(response.activities), response.offset, response.hasMore);
      // A page at offset 0 starts at the top, so what was announced as new is now in the list. A
      // page at offset 50, say, tells nothing about the top and leaves the flag.
      if (response.offset == 0) status_->setNewDataAvailable(false);
    }
    status_->setErrorCode(response.errorCode);
  } catch (const std::exception& error) {
    LOG_ERROR(noTopic, "unreadable activity page", "error", backend::failureText(error));
  }
  status_->setLoadingData(false);
}

void Controller::processEntriesUpdated(const JsonNode& message) {
  if (!message.is_array()) {
    LOG_ERROR(noTopic, "expected an array");
    return;
  }
  std::vector<ba::RawActivityEntryDto> records;
  records.reserve(message.size());
  for (std::size_t i = 0; i < message.size(); ++i) {
    try {
      records.push_back(ba::toRawActivityEntryDto(message[i]));
    } catch (const std::exception& error) {
      LOG_ERROR(noTopic, "unreadable activity entry update", "i", static_cast<std::int64_t>(i),
                "error", backend::failureText(error));
    }
  }
  // The later record of a key wins.
  std::unordered_map<std::string_view, const ba::RawActivityEntryDto*> latest;
  latest.reserve(records.size());
  // Filled only once records is complete, because the map points into it and growth would move the
  // elements. Updates for one key are not merged: if records 0 and 2 share a key, record 2 alone
  // is applied.
  for (const auto& record : records) latest[record.key] = &record;
  const auto& entries = model_->entries();
  // Counts down with an unsigned index: three entries give rows 2, 1, 0, and an empty model skips
  // the loop. Empty slots have no key to match.
  for (std::size_t row = entries.size(); row-- > 0;) {
    const auto& entry = entries[row];
    if (!entry) continue;
    const auto it = latest.find(entry->metadata().key);
    if (it == latest.end()) continue;
    const ba::RawActivityEntryDto& record = *it->second;
    // An absent field means no change, so the entry keeps its value.
    if (record.nftName) entry->setNftName(*record.nftName);
    if (record.nftUrl) entry->setNftImageUrl(*record.nftUrl);
    if (record.activityStatus) entry->setStatus(*record.activityStatus);
  }
}

void Controller::processSessionUpdated(const JsonNode& message) {
  if (!message.is_object()) {
    LOG_ERROR(noTopic, "expected an object");
    return;
  }
  ba::SessionUpdate update;
  try {
    update = ba::parseSessionUpdate(message);
  } catch (const std::exception& error) {
    LOG_ERROR(noTopic, "unreadable activity session update", "error", backend::failureText(error));
    return;
  }
  // Set before the early return, since an update may carry the flag and no entries.
  status_->setNewDataAvailable(update.hasNewOnTop);
  if (update.newEntries.empty()) return;
  std::vector<ba::ActivityEntryDto> records;
  std::vector<std::int64_t> positions;
  // Splits the pairs into two parallel lists: entries at positions 0 and 3 become records[0] and
  // records[1], with positions {0, 3}.
  for (auto& entry : update.newEntries) {
    records.push_back(std::move(entry.entry));
    positions.push_back(entry.pos);
  }
  model_->updateEntries(toActivityEntries(records), positions);
}

// Hands the model one list rather than making one call per address. Null items are passed over,
// and without the service nothing is refreshed.
void Controller::refreshEntriesOfSavedAddresses() {
  if (!savedAddressService_) return;
  std::vector<std::string> addresses;
  for (const auto& saved : savedAddressService_->getSavedAddresses())
    if (saved) addresses.push_back(saved->address);
  model_->refreshItemsContainingAddresses(addresses);
}

void Controller::onSavedAddressChanged(const services::saved_address::SavedAddressArgs& args) {
  model_->refreshItemsContainingAddress(args.address);
}

void Controller::recomputeEntryAmounts() {
  // A copy: QML hears of each change while the loop runs.
  const std::vector<ActivityEntryPtr> entries = model_->entries();
  // Only the vector is copied; the entries are shared, so the setters reach the model's own
  // entries.
  for (const auto& entry : entries) {
    if (!entry) continue;
    entry->setExtradata(computeAmounts(entry->metadata(), amountSources()));
    // QML may still hold the replaced amount while this runs, so it goes to the queue instead of
    // being released here.
    dispatch::retireLater(
        retiredAmounts_, vptr() != nullptr,
        entry->replaceAmountCurrency(buildAmountCurrency(entry->metadata(), amountSources())));
  }
}

}  // namespace modules::main::wallet_section::activity
