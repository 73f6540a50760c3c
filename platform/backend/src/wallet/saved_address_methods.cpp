// The wallet's address book per profile (preferences/<key uid>.json, member "savedAddresses"):
// the list, upserts and deletes keyed by address (any letter case) and mode, the capacity left
// (1,000 entries per mode), the test hook that stores a whole list, and the one that plays a
// change another device synced.
#include <algorithm>
#include <functional>

#include "libmirvok_wallet_hooks.h"
#include "messaging/peer_support.h"
#include "methods.h"
#include "store.h"
#include "wallet/wallet_accounts.h"

namespace standin {
namespace {

constexpr std::string_view kPreferences = "preferences";
constexpr const char* kMember = "savedAddresses";
// An address book larger than this is refused, so the stored file stays small.
constexpr std::size_t kMaxEntries = 1000;
// Entries one mode (production or test) takes.
constexpr std::int64_t kCapacityPerMode = 1000;

bool isTestEntry(const Json& entry) {
  return entry.is_object() && entry.value("isTest", false);
}

std::int64_t countOfMode(const Json& entries, bool test) {
  std::int64_t count = 0;
  for (const auto& entry : entries)
    if (entry.is_object() && isTestEntry(entry) == test) ++count;
  return count;
}

bool sameEntry(const Json& entry, std::string_view address, bool test) {
  return entry.is_object() && entry.contains("address") && entry["address"].is_string() &&
         isTestEntry(entry) == test && sameAddress(entry["address"].get<std::string>(), address);
}

// The stored list changed by `change`; a list that is not one is started anew.
void changeEntries(const std::function<void(Json& entries)>& change) {
  updateProfileObject(kPreferences, loggedInKeyUid(), [&](Json& preferences) {
    Json& entries = preferences[kMember];
    if (!entries.is_array()) entries = Json::array();
    change(entries);
  });
}

// Stores one entry over the one with the same address and mode, else as a new one.
void upsertEntry(Json& entries, Json entry) {
  const std::string address = entry["address"].get<std::string>();
  const bool test = isTestEntry(entry);
  for (auto& stored : entries) {
    if (!sameEntry(stored, address, test)) continue;
    entry["createdAt"] = stored.value("createdAt", nowSeconds());
    stored = std::move(entry);
    return;
  }
  if (countOfMode(entries, test) >= kCapacityPerMode || entries.size() >= kMaxEntries)
    throw RpcFailure(-32000, "the address book is full");
  if (!entry.contains("createdAt") || entry["createdAt"] == 0) entry["createdAt"] = nowSeconds();
  entries.push_back(std::move(entry));
}

void removeEntry(Json& entries, std::string_view address, bool test) {
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (!sameEntry(*it, address, test)) continue;
    entries.erase(it);
    return;
  }
}

Json checkedEntry(const Json& entry) {
  if (!entry.is_object() || !entry.contains("address") || !entry["address"].is_string() ||
      !isAddress(entry["address"].get<std::string>()))
    throw RpcFailure(-32602, "invalid params: a saved address with an address expected");
  Json out = entry;
  out["removed"] = false;
  return out;
}

Json upsert(const Json& params) {
  Json entry = checkedEntry(param(params, 0));
  changeEntries([&](Json& entries) { upsertEntry(entries, std::move(entry)); });
  return nullptr;
}

Json remove(const Json& params) {
  const std::string address = textParam(params, 0);
  const Json& test = param(params, 1);
  if (!test.is_boolean()) throw RpcFailure(-32602, "invalid params: isTest must be a boolean");
  changeEntries([&](Json& entries) { removeEntry(entries, address, test.get<bool>()); });
  return nullptr;
}

Json remainingCapacity(const Json& params) {
  const Json& test = param(params, 0);
  if (!test.is_boolean())
    throw RpcFailure(-32602, "invalid params: testNetworksEnabled must be a boolean");
  const Json stored = storedProfileObject(kPreferences, loggedInKeyUid());
  const auto it = stored.find(kMember);
  const std::int64_t used =
      it != stored.end() && it->is_array() ? countOfMode(*it, test.get<bool>()) : 0;
  return std::max<std::int64_t>(0, kCapacityPerMode - used);
}

Json savedAddresses(const Json&) {
  const Json stored = storedProfileObject(kPreferences, loggedInKeyUid());
  auto it = stored.find(kMember);
  return it != stored.end() && it->is_array() ? *it : Json::array();
}

// [entries]: replaces the logged-in profile's address book.
Json setSavedAddresses(const Json& params) {
  const Json& entries = param(params, 0);
  if (!entries.is_array() || entries.size() > kMaxEntries)
    throw RpcFailure(-32602, "invalid params: a list of saved addresses expected");
  updateProfileObject(kPreferences, loggedInKeyUid(),
                      [&](Json& preferences) { preferences[kMember] = entries; });
  return nullptr;
}

}  // namespace

void addSavedAddressMethods(MethodTable& table) {
  table["tevuext_getSavedAddresses"] = savedAddresses;
  table["standin_setSavedAddresses"] = setSavedAddresses;
  table["tevuext_upsertSavedAddress"] = upsert;
  table["tevuext_deleteSavedAddress"] = remove;
  table["tevuext_remainingCapacityForSavedAddresses"] = remainingCapacity;
}

// Another device's changes: stored (a removed entry deleted), then reported as the backend
// reports a sync.
void syncSavedAddresses(const Json& synced) {
  if (!synced.is_array() || synced.size() > kMaxEntries)
    throw RpcFailure(-32602, "invalid params: a list of saved addresses expected");
  Json reported = Json::array();
  changeEntries([&](Json& entries) {
    for (const auto& entry : synced) {
      const bool removed = entry.is_object() && entry.value("removed", false);
      Json kept = checkedEntry(entry);
      if (removed) {
        removeEntry(entries, kept["address"].get<std::string>(), isTestEntry(kept));
        kept["removed"] = true;
      } else {
        upsertEntry(entries, kept);
      }
      reported.push_back(std::move(kept));
    }
  });
  emitMessagesNew({{"savedAddresses", std::move(reported)}});
}

}  // namespace standin

extern "C" {

MIRVOK_EXPORT int standin_sync_saved_addresses(const char* entriesJson) {
  return standin::hook(
      [&] { standin::syncSavedAddresses(standin::Json::parse(entriesJson ? entriesJson : "")); });
}

}  // extern "C"
