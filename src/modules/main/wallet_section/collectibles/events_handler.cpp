/*
 * Sorts wallet signals into ownership events, which reach the controller through its four
 * callbacks, and other event types, which go to registered handlers. Ownership events must also
 * match the subscribed chains and accounts, which setSubscriptions replaces as a whole; until its
 * first call none of them pass. Started and failed events need just the account and chain, while
 * partial and finished ones also have their message read into lists of ids.
 */
#include "modules/main/wallet_section/collectibles/events_handler.h"

#include <algorithm>
#include <utility>

#include "backend/rpc.h"
#include "backend/signals/signal_event.h"
#include "core/error.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"

namespace modules::main::wallet_section::collectibles {

namespace {

using core::json::JsonNode;

constexpr std::string_view kStarted = "wallet-collectibles-ownership-update-started";
constexpr std::string_view kPartial = "wallet-collectibles-ownership-update-partial";
constexpr std::string_view kFinished = "wallet-collectibles-ownership-update-finished";
constexpr std::string_view kFinishedWithError =
    "wallet-collectibles-ownership-update-finished-with-error";

// An absent or null list reads as empty, but another type or a bad element raises, so a malformed
// update is rejected as a whole instead of passing for one without changes.
std::vector<CollectibleUniqueID> idsOf(const JsonNode& update, const char* key) {
  std::vector<CollectibleUniqueID> ids;
  const auto it = update.find(key);
  if (it == update.end() || it->is_null()) return ids;
  if (!it->is_array()) throw core::ValueError(std::string(key) + ": an array expected");
  ids.reserve(it->size());
  for (const auto& element : *it)
    ids.push_back(backend::collectibles::toCollectibleUniqueID(element));
  return ids;
}

}  // namespace

CollectiblesOwnershipUpdate toCollectiblesOwnershipUpdate(const JsonNode& json) {
  if (!json.is_object()) throw core::ValueError("ownership update: an object expected");
  return {idsOf(json, "added"), idsOf(json, "updated"), idsOf(json, "removed")};
}

const dispatch::ClassInfo& EventsHandler::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<EventsHandler>("EventsHandler").build();
  return info;
}

void EventsHandler::setSubscriptions(const std::vector<std::string>& addresses,
                                     const std::vector<std::int64_t>& chainIds) {
  subscribedAddresses_ = {addresses.begin(), addresses.end()};
  subscribedChainIDs_ = {chainIds.begin(), chainIds.end()};
}

// The chain and at least one account must match. A signal without accounts is refused too, since
// any_of over an empty range is false; onOwnershipEvent relies on that when it takes the first
// account.
bool EventsHandler::isEventSubscribed(const backend::signals::WalletSignal& signal) const {
  if (!subscribedChainIDs_.contains(signal.chainID)) return false;
  return std::any_of(
      signal.accounts.begin(), signal.accounts.end(),
      [&](const std::string& account) { return subscribedAddresses_.contains(account); });
}

void EventsHandler::dispatchWalletEvent(const backend::signals::WalletSignal& signal) {
  if (!isOwnSignal(signal)) return;
  const std::string_view type = signal.eventType;
  // Each ownership type passes one callback and leaves the other empty, and that choice tells
  // onOwnershipEvent whether to read the message.
  if (type == kStarted) return onOwnershipEvent(signal, collectiblesOwnershipUpdateStartedFn, {});
  if (type == kPartial) return onOwnershipEvent(signal, {}, collectiblesOwnershipUpdatePartialFn);
  if (type == kFinished) return onOwnershipEvent(signal, {}, collectiblesOwnershipUpdateFinishedFn);
  if (type == kFinishedWithError)
    return onOwnershipEvent(signal, collectiblesOwnershipUpdateFinishedWithErrorFn, {});
  const Handler handler = handlerOf(signal.eventType);
  if (!handler) return;
  const JsonNode message = readWalletMessage(signal, "unreadable wallet collectibles message");
  handler(message);
}

void EventsHandler::onOwnershipEvent(const backend::signals::WalletSignal& signal,
                                     const AccountFn& account, const UpdateFn& update) {
  if (!isEventSubscribed(signal)) return;
  // A subscribed signal has at least one account.
  const std::string& first = signal.accounts.front();
  // Returns before any parsing, so a started or failed event gets through whatever its message
  // holds.
  if (account) return account(first, signal.chainID);
  if (!update) return;
  CollectiblesOwnershipUpdate read;
  try {
    read = toCollectiblesOwnershipUpdate(backend::readJsonValue(signal.message));
  } catch (const std::exception& error) {
    LOG_ERROR(core::logging::noTopic, "unreadable collectibles ownership update", "eventType",
              signal.eventType, "error", backend::failureText(error));
    return;
  }
  // Called outside the try block, so an exception from the controller is not logged as an
  // unreadable message.
  update(first, signal.chainID, read);
}

}  // namespace modules::main::wallet_section::collectibles
