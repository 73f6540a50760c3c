// One page of owned collectibles as the backend answers a controller's request: read whole
// before anything changes, then gathered or shown according to the load type, the ownership
// states merged and the next page asked for.
#include <utility>

#include "backend/activity/activity_records.h"
#include "backend/rpc.h"
#include "core/config/option_values.h"
#include "core/error.h"
#include "core/logging/log.h"
#include "modules/main/wallet_section/collectibles/controller.h"

namespace modules::main::wallet_section::collectibles {

namespace {

namespace bc = backend::collectibles;
using backend::activity::ErrorCode;
using core::json::JsonNode;
using core::logging::noTopic;

// The defaults stand for members a page may leave out: no collectibles, no states, and `hasMore`
// false, which makes it the last page. `offset` and `errorCode` are required, so their defaults do
// not outlive a successful read.
struct GetOwnedCollectiblesResponse {
  std::vector<std::shared_ptr<Collectible>> collectibles;
  std::int64_t offset = 0;
  bool hasMore = false;
  OwnershipStatusTable ownershipStatus;
  ErrorCode errorCode = ErrorCode::ErrorCodeSuccess;
};

// A JSON null counts as absent, so optional members skip it and `required` throws on it.
const JsonNode* member(const JsonNode& node, const char* key) {
  const auto it = node.find(key);
  return it == node.end() || it->is_null() ? nullptr : &*it;
}

const JsonNode& required(const JsonNode& node, const char* key) {
  const JsonNode* value = member(node, key);
  if (value == nullptr) throw core::ValueError(std::string("key not found: ") + key);
  return *value;
}

// A float is refused even when whole: 3 reads, 3.0 throws.
std::int64_t integerOf(const JsonNode& value, const char* what) {
  if (!value.is_number_integer())
    throw core::ValueError(std::string(what) + ": an integer expected");
  return value.get<std::int64_t>();
}

// Checked before each cast to an enum, so that a number outside the known values throws instead of
// becoming a value no code handles: a state of 0 or 6 fails the page.
std::int64_t inRange(std::int64_t value, std::int64_t first, std::int64_t last, const char* what) {
  if (value < first || value > last)
    throw core::RangeError(std::string(what) + " out of range: " + std::to_string(value));
  return value;
}

// Reads address, then chain id, then status: {"0xab": {"10": {"state": 2}}} gives
// table["0xab"][10] with state 2 and timestamp 0. What it throws passes through `readResponse` and
// fails the page.
OwnershipStatusTable readOwnershipStatus(const JsonNode& json) {
  if (!json.is_object()) throw core::ValueError("ownershipStatus: an object expected");
  OwnershipStatusTable table;
  for (const auto& [address, chains] : json.items()) {
    if (!chains.is_object()) throw core::ValueError("ownershipStatus: an object expected");
    auto& row = table[address];
    for (const auto& [chainText, status] : chains.items()) {
      const std::int64_t chainId = core::config::parseIntValue(chainText);
      if (!status.is_object()) throw core::ValueError("ownership status: an object expected");
      OwnershipStatus read;
      read.state = static_cast<OwnershipState>(
          inRange(integerOf(required(status, "state"), "state"), 1, 5, "state"));
      // Read leniently, unlike `state`: an absent, null or non-integer timestamp becomes 0.
      const JsonNode* timestamp = member(status, "timestamp");
      read.timestamp = timestamp != nullptr && timestamp->is_number_integer()
                           ? timestamp->get<std::int64_t>()
                           : 0;
      row[chainId] = read;
    }
  }
  return table;
}

// An element that does not read is left out with a log line; anything else that does not read
// fails the page.
GetOwnedCollectiblesResponse readResponse(const JsonNode& json) {
  if (!json.is_object()) throw core::ValueError("the page is not an object");
  GetOwnedCollectiblesResponse page;
  if (const JsonNode* collectibles = member(json, "collectibles")) {
    if (!collectibles->is_array()) throw core::ValueError("collectibles: an array expected");
    page.collectibles.reserve(collectibles->size());
    for (std::size_t i = 0; i < collectibles->size(); ++i) {
      // The try sits inside the loop so that one bad element costs only itself; the others keep
      // their order.
      try {
        page.collectibles.push_back(bc::toCollectible((*collectibles)[i]));
      } catch (const std::exception& error) {
        LOG_ERROR(noTopic, "unreadable collectible in a page", "i", static_cast<std::int64_t>(i),
                  "error", backend::failureText(error));
      }
    }
  }
  if (const JsonNode* status = member(json, "ownershipStatus"))
    page.ownershipStatus = readOwnershipStatus(*status);
  // Required because the rows are placed by it: a missing offset taken as 0 would replace the rows
  // instead of appending to them.
  page.offset = integerOf(required(json, "offset"), "offset");
  if (const JsonNode* hasMore = member(json, "hasMore")) {
    if (!hasMore->is_boolean()) throw core::ValueError("hasMore: a bool expected");
    page.hasMore = hasMore->get<bool>();
  }
  page.errorCode = static_cast<ErrorCode>(
      inRange(integerOf(required(json, "errorCode"), "errorCode"), 1, 3, "errorCode"));
  return page;
}

}  // namespace

// Each way out lowers `isFetching`, the early returns included; a new one must do so too, or the
// model goes on showing a fetch that has ended.
void processGetOwnedCollectiblesResponse(Controller& c, const JsonNode& message) {
  auto& model = *c.model_;
  // The answer to a request sent before the last reset: what it holds is no longer asked for,
  // and the reset's own request waited for it.
  if (c.fetchFromStart_ && model.getIsFetching()) {
    model.setIsFetching(false);
    // The outdated answer is dropped unread, so even an error in it leaves `isError` alone. On
    // demand, nothing is sent here.
    if (c.loadType_ != CollectiblesLoadType::OnDemand) c.fetchOwnedCollectibles();
    return;
  }
  GetOwnedCollectiblesResponse page;
  std::vector<CollectiblesEntryPtr> entries;
  // Reading the page and building its entries can both throw, so both come before any change to
  // rows or ownership states.
  try {
    page = readResponse(message);
    if (page.errorCode == ErrorCode::ErrorCodeSuccess) entries = c.entriesOf(page.collectibles);
  } catch (const std::exception& error) {
    LOG_ERROR(noTopic, "Error converting activity entries: ", "error", backend::failureText(error));
    // Nothing waits for this request any more: the next load starts afresh.
    model.setIsError(true);
    model.setIsFetching(false);
    c.fetchFromStart_ = true;
    return;
  }
  // The rows, the ownership states and `fetchFromStart_` stay as they were, and no further page is
  // asked for from here.
  if (page.errorCode != ErrorCode::ErrorCodeSuccess) {
    LOG_ERROR(noTopic, "error fetching collectibles entries: ", "code",
              backend::activity::errorCodeName(page.errorCode));
    model.setIsError(true);
    model.setIsFetching(false);
    return;
  }
  // Pages are gathered aside and shown together with the last one: of two pages, the first leaves
  // the visible rows alone and the second, with `hasMore` false, applies both.
  if (c.loadType_ == CollectiblesLoadType::AutoLoadSingleUpdate) {
    const bool kept = c.setTempItems(std::move(entries), page.offset);
    if (!page.hasMore) {
      if (kept) {
        c.applyTempItems();
      } else {
        // The gathering has a gap: it is not shown, and the next load starts from 0.
        c.clearTempItems();
        c.fetchFromStart_ = true;
      }
    }
  } else {
    model.setItems(std::move(entries), page.offset, page.hasMore);
  }
  // Lowered once the rows are in and before the next page is requested below.
  model.setIsFetching(false);
  // Only addresses and chains already held are updated; none is added. With A on chains 1 and 10
  // held, a page naming A on 10 and 137 and B on 1 changes A on 10 alone.
  for (const auto& [address, chains] : page.ownershipStatus) {
    const auto held = c.ownershipStatus_.find(address);
    if (held == c.ownershipStatus_.end()) continue;
    for (const auto& [chainId, status] : chains) {
      const auto chain = held->second.find(chainId);
      if (chain != held->second.end()) chain->second = status;
    }
  }
  c.updateModelState();
  // The other load types chain page after page until `hasMore` is false; on demand, the next page
  // waits to be asked for.
  if (page.hasMore && c.loadType_ != CollectiblesLoadType::OnDemand) c.fetchOwnedCollectibles();
}

}  // namespace modules::main::wallet_section::collectibles
