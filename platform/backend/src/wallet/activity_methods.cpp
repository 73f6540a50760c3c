// The wallet's activity history: the entries of each profile (wallet/<key uid>.json, member
// "activity", in the reader's form), filter sessions over them that page newest first, the side
// lists (counterparties, collectibles, the oldest time) and the hooks that add or change an
// entry. Every answer is a "wallet" signal from the library's thread, carrying the session or
// request id as "requestId" and the answer as JSON text in "message".
#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "hooks/hooks.h"
#include "libmirvok.h"
#include "methods.h"
#include "store.h"
#include "wallet/wallet_params.h"
#include "worker.h"

namespace standin {
namespace {

constexpr std::string_view kWallet = "wallet";
constexpr const char* kMember = "activity";
constexpr std::size_t kMaxEntries = 20000;
constexpr std::size_t kMaxSessions = 32;
constexpr std::int64_t kMaxPage = 2000;

struct Session {
  std::vector<std::string> addresses;  // lower case
  std::vector<std::int64_t> chainIds;
  Json filter;
  std::int64_t pageSize = 10;
  std::int64_t shown = 0;
};

struct ActivityState {
  std::mutex mutex;
  std::map<std::int32_t, Session> sessions;  // the oldest has the lowest id
  std::int32_t nextId = 1;
  std::optional<std::int64_t> nextErrorCode;
};

ActivityState& state() {
  static ActivityState s;
  return s;
}

std::int64_t intOf(const Json& node, const char* key) {
  const auto it = node.find(key);
  return it != node.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

std::string textOf(const Json& node, const char* key) {
  const auto it = node.find(key);
  return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The error code of this answer: the one a test asked for, once, else success.
std::int64_t takeErrorCode(ActivityState& s) {
  const std::int64_t code = s.nextErrorCode.value_or(1);
  s.nextErrorCode.reset();
  return code;
}

Json storedEntries(std::string_view keyUid) {
  const Json stored = storedProfileObject(kWallet, keyUid);
  const auto it = stored.find(kMember);
  return it != stored.end() && it->is_array() ? *it : Json::array();
}

bool involves(const Json& entry, const std::vector<std::string>& addresses) {
  if (addresses.empty()) return true;
  const std::string sender = lower(textOf(entry, "sender"));
  const std::string recipient = lower(textOf(entry, "recipient"));
  return std::any_of(addresses.begin(), addresses.end(), [&](const std::string& address) {
    return address == sender || address == recipient;
  });
}

bool onChains(const Json& entry, const std::vector<std::int64_t>& chainIds) {
  if (chainIds.empty()) return true;
  const std::int64_t out = intOf(entry, "chainIdOut");
  const std::int64_t in = intOf(entry, "chainIdIn");
  return std::any_of(chainIds.begin(), chainIds.end(),
                     [&](std::int64_t chain) { return chain == out || chain == in; });
}

bool inList(const Json& filter, const char* key, std::int64_t value) {
  const auto it = filter.find(key);
  if (it == filter.end() || !it->is_array() || it->empty()) return true;
  return std::any_of(it->begin(), it->end(), [&](const Json& member) {
    return member.is_number_integer() && member.get<std::int64_t>() == value;
  });
}

bool matches(const Session& session, const Json& entry) {
  if (!entry.is_object() || !involves(entry, session.addresses) ||
      !onChains(entry, session.chainIds))
    return false;
  const Json& filter = session.filter;
  const std::int64_t timestamp = intOf(entry, "timestamp");
  if (const auto period = filter.find("period"); period != filter.end() && period->is_object()) {
    const std::int64_t start = intOf(*period, "startTimestamp");
    const std::int64_t end = intOf(*period, "endTimestamp");
    if (start > 0 && timestamp < start) return false;
    if (end > 0 && timestamp > end) return false;
  }
  if (!inList(filter, "types", intOf(entry, "activityType"))) return false;
  if (!inList(filter, "statuses", intOf(entry, "activityStatus"))) return false;
  if (const auto parties = filter.find("counterpartyAddresses");
      parties != filter.end() && parties->is_array() && !parties->empty()) {
    std::vector<std::string> wanted;
    for (const auto& party : *parties)
      if (party.is_string()) wanted.push_back(lower(party.get<std::string>()));
    if (!involves(entry, wanted)) return false;
  }
  return true;
}

// The session's entries, newest first.
std::vector<Json> sessionEntries(const Session& session, std::string_view keyUid) {
  std::vector<Json> entries;
  for (const auto& entry : storedEntries(keyUid))
    if (matches(session, entry)) entries.push_back(entry);
  std::stable_sort(entries.begin(), entries.end(), [](const Json& a, const Json& b) {
    return intOf(a, "timestamp") > intOf(b, "timestamp");
  });
  return entries;
}

void emitWallet(std::string_view type, const std::vector<std::string>& accounts,
                std::int64_t requestId, const Json& message) {
  Json event = {{"type", type},
                {"accounts", accounts},
                {"requestId", requestId},
                {"message", message.dump()}};
  worker().emitSignal(Json{{"type", "wallet"}, {"event", std::move(event)}}.dump());
}

// The next page of a session (from `shown`), as "wallet-activity-filtering-done".
void emitPage(ActivityState& s, std::int32_t id, Session& session, std::string_view keyUid) {
  const std::int64_t code = takeErrorCode(s);
  Json message = {{"activities", Json::array()},
                  {"offset", session.shown},
                  {"hasMore", false},
                  {"errorCode", code}};
  if (code == 1) {
    const auto entries = sessionEntries(session, keyUid);
    const auto first =
        std::min<std::size_t>(static_cast<std::size_t>(session.shown), entries.size());
    const auto last =
        std::min<std::size_t>(first + static_cast<std::size_t>(session.pageSize), entries.size());
    for (std::size_t i = first; i < last; ++i) message["activities"].push_back(entries[i]);
    message["hasMore"] = last < entries.size();
    session.shown = static_cast<std::int64_t>(last);
  }
  emitWallet("wallet-activity-filtering-done", session.addresses, id, message);
}

std::vector<std::string> lowerTexts(std::vector<std::string> texts) {
  for (auto& text : texts) text = lower(std::move(text));
  return texts;
}

std::int32_t sessionParam(const Json& params) {
  const Json& value = param(params, 0);
  if (!value.is_number_integer()) throw RpcFailure(-32602, "invalid params: a session id");
  return static_cast<std::int32_t>(value.get<std::int64_t>());
}

Session& sessionOf(ActivityState& s, std::int32_t id) {
  const auto it = s.sessions.find(id);
  if (it == s.sessions.end()) throw RpcFailure(-32000, "session not found");
  return it->second;
}

// [addresses, chain ids, filter, page size]: the new session's id; its first page follows.
Json startSession(const Json& params) {
  const std::string keyUid = loggedInKeyUid();
  Session session;
  session.addresses = lowerTexts(textsParam(params, 0));
  session.chainIds = intsParam(params, 1);
  session.filter = objectParam(params, 2);
  const Json& size = param(params, 3);
  session.pageSize = size.is_number_integer()
                         ? std::clamp<std::int64_t>(size.get<std::int64_t>(), 1, kMaxPage)
                         : 10;
  auto& s = state();
  const std::lock_guard lock(s.mutex);
  while (s.sessions.size() >= kMaxSessions) s.sessions.erase(s.sessions.begin());
  const std::int32_t id = s.nextId++;
  auto& stored = s.sessions[id] = std::move(session);
  emitPage(s, id, stored, keyUid);
  return id;
}

Json getMore(const Json& params) {
  const std::string keyUid = loggedInKeyUid();
  auto& s = state();
  const std::lock_guard lock(s.mutex);
  const std::int32_t id = sessionParam(params);
  emitPage(s, id, sessionOf(s, id), keyUid);
  return nullptr;
}

// Pages the session again from its newest entry, under a new filter when the call gives one.
Json restartSession(const Json& params, bool takesFilter) {
  const std::string keyUid = loggedInKeyUid();
  auto& s = state();
  const std::lock_guard lock(s.mutex);
  const std::int32_t id = sessionParam(params);
  Session& session = sessionOf(s, id);
  if (takesFilter) session.filter = objectParam(params, 1);
  session.shown = 0;
  emitPage(s, id, session, keyUid);
  return nullptr;
}

Json updateFilter(const Json& params) {
  return restartSession(params, true);
}

Json resetSession(const Json& params) {
  return restartSession(params, false);
}

Json stopSession(const Json& params) {
  auto& s = state();
  const std::lock_guard lock(s.mutex);
  const std::int32_t id = sessionParam(params);
  sessionOf(s, id);
  s.sessions.erase(id);
  return nullptr;
}

std::int64_t requestIdParam(const Json& params) {
  const Json& value = param(params, 0);
  if (!value.is_number_integer()) throw RpcFailure(-32602, "invalid params: a request id");
  return value.get<std::int64_t>();
}

// One page of a side list under `member`, with "offset", "hasMore" and the answer's error code
// (no items with an error).
Json sideListPage(const char* member, const Json& items, std::int64_t offset, std::int64_t limit) {
  auto& s = state();
  const std::lock_guard lock(s.mutex);
  const std::int64_t code = takeErrorCode(s);
  Json message = {
      {member, Json::array()}, {"offset", offset}, {"hasMore", false}, {"errorCode", code}};
  if (code != 1) return message;
  const auto first = std::min<std::size_t>(static_cast<std::size_t>(offset), items.size());
  const auto last = std::min<std::size_t>(first + static_cast<std::size_t>(limit), items.size());
  for (std::size_t i = first; i < last; ++i) message[member].push_back(items[i]);
  message["hasMore"] = last < items.size();
  return message;
}

// [request id, chain ids, addresses, offset, limit]: false; the page follows as an event.
Json recipients(const Json& params) {
  const std::string keyUid = loggedInKeyUid();
  const std::int64_t requestId = requestIdParam(params);
  Session scope;
  scope.chainIds = intsParam(params, 1);
  scope.addresses = lowerTexts(textsParam(params, 2));
  const std::int64_t offset = std::max<std::int64_t>(0, param(params, 3).get<std::int64_t>());
  const std::int64_t limit =
      std::clamp<std::int64_t>(param(params, 4).get<std::int64_t>(), 0, kMaxPage);
  std::vector<std::string> parties;
  std::set<std::string> seen;
  for (const auto& entry : sessionEntries(scope, keyUid)) {
    for (const char* side : {"sender", "recipient"}) {
      const std::string address = lower(textOf(entry, side));
      if (address.empty() || seen.count(address) != 0) continue;
      if (std::find(scope.addresses.begin(), scope.addresses.end(), address) !=
          scope.addresses.end())
        continue;
      seen.insert(address);
      parties.push_back(address);
    }
  }
  const Json message = sideListPage("addresses", Json(parties), offset, limit);
  emitWallet("wallet-activity-get-recipients-result", scope.addresses, requestId, message);
  return false;
}

// [request id, addresses]: the oldest entry's time follows as an event.
Json oldestTimestamp(const Json& params) {
  const std::string keyUid = loggedInKeyUid();
  const std::int64_t requestId = requestIdParam(params);
  Session scope;
  scope.addresses = lowerTexts(textsParam(params, 1));
  std::int64_t oldest = 0;
  for (const auto& entry : sessionEntries(scope, keyUid)) oldest = intOf(entry, "timestamp");
  auto& s = state();
  const std::lock_guard lock(s.mutex);
  // An answer with an error carries no data.
  const std::int64_t code = takeErrorCode(s);
  emitWallet("wallet-activity-get-oldest-timestamp-result", scope.addresses, requestId,
             {{"timestamp", code == 1 ? oldest : 0}, {"errorCode", code}});
  return nullptr;
}

// The decimal text of a "0x" token id; "0" for one beyond 64 bits.
std::string decimalTokenId(const std::string& hex) {
  try {
    std::size_t used = 0;
    const auto value = std::stoull(hex, &used, 16);
    return used == hex.size() ? std::to_string(value) : "0";
  } catch (const std::exception&) {
    return "0";
  }
}

// [request id, chain ids, addresses, offset, limit]: the collectibles of the entries follow.
Json collectibles(const Json& params) {
  const std::string keyUid = loggedInKeyUid();
  const std::int64_t requestId = requestIdParam(params);
  Session scope;
  scope.chainIds = intsParam(params, 1);
  scope.addresses = lowerTexts(textsParam(params, 2));
  const std::int64_t offset = std::max<std::int64_t>(0, param(params, 3).get<std::int64_t>());
  const std::int64_t limit =
      std::clamp<std::int64_t>(param(params, 4).get<std::int64_t>(), 0, kMaxPage);
  std::vector<Json> found;
  std::set<std::string> seen;
  for (const auto& entry : sessionEntries(scope, keyUid)) {
    for (const char* side : {"tokenOut", "tokenIn"}) {
      const auto token = entry.find(side);
      if (token == entry.end() || !token->is_object()) continue;
      const std::int64_t type = intOf(*token, "tokenType");
      const std::string address = textOf(*token, "address");
      const std::string tokenId = textOf(*token, "tokenId");
      if ((type != 2 && type != 3) || address.empty() || tokenId.empty()) continue;
      const std::int64_t chain = intOf(*token, "chainId");
      const std::string uid = std::to_string(chain) + "-" + lower(address) + "-" + tokenId;
      if (!seen.insert(uid).second) continue;
      found.push_back({{"id",
                        {{"contractID", {{"chainID", chain}, {"address", address}}},
                         {"tokenID", decimalTokenId(tokenId)}}},
                       {"name", textOf(entry, "nftName")},
                       {"image_url", textOf(entry, "nftUrl")}});
    }
  }
  const Json message = sideListPage("collectibles", Json(found), offset, limit);
  emitWallet("wallet-activity-get-collectibles", scope.addresses, requestId, message);
  return nullptr;
}

}  // namespace

void addActivityMethods(MethodTable& table) {
  table["wallet_startActivityFilterSessionV2"] = startSession;
  table["wallet_getMoreForActivityFilterSession"] = getMore;
  table["wallet_updateActivityFilterForSession"] = updateFilter;
  table["wallet_resetActivityFilterSession"] = resetSession;
  table["wallet_stopActivityFilterSession"] = stopSession;
  table["wallet_getRecipientsAsync"] = recipients;
  table["wallet_getOldestActivityTimestampAsync"] = oldestTimestamp;
  table["wallet_getActivityCollectiblesAsync"] = collectibles;
}

void resetActivity() {
  auto& s = state();
  const std::lock_guard lock(s.mutex);
  s.sessions.clear();
  s.nextId = 1;
  s.nextErrorCode.reset();
}

}  // namespace standin

using standin::Json;

MIRVOK_EXPORT int standin_set_activity_entries(const char* entriesJson) {
  return standin::runHook([&] {
    const Json entries = Json::parse(standin::arg(entriesJson));
    if (!entries.is_array() || entries.size() > standin::kMaxEntries) return false;
    standin::updateProfileObject(standin::kWallet, standin::loggedInKeyUid(),
                                 [&](Json& wallet) { wallet[standin::kMember] = entries; });
    return true;
  });
}

MIRVOK_EXPORT int standin_add_activity(const char* entryJson) {
  return standin::runHook([&] {
    const Json entry = Json::parse(standin::arg(entryJson));
    if (!entry.is_object()) return false;
    const std::string keyUid = standin::loggedInKeyUid();
    bool stored = false;
    standin::updateProfileObject(standin::kWallet, keyUid, [&](Json& wallet) {
      Json& entries = wallet[standin::kMember];
      if (!entries.is_array()) entries = Json::array();
      if (entries.size() >= standin::kMaxEntries) return;
      entries.push_back(entry);
      stored = true;
    });
    if (!stored) return false;
    auto& s = standin::state();
    const std::lock_guard lock(s.mutex);
    for (const auto& [id, session] : s.sessions) {
      if (!standin::matches(session, entry)) continue;
      standin::emitWallet("wallet-activity-session-updated", session.addresses, id,
                          {{"hasNewOnTop", true}, {"new", {{{"pos", 0}, {"entry", entry}}}}});
    }
    return true;
  });
}

MIRVOK_EXPORT int standin_update_activity(const char* key, const char* patchJson) {
  return standin::runHook([&] {
    const std::string wanted = standin::arg(key);
    const Json patch = Json::parse(standin::arg(patchJson));
    if (!patch.is_object()) return false;
    std::optional<Json> changed;
    standin::updateProfileObject(standin::kWallet, standin::loggedInKeyUid(), [&](Json& wallet) {
      Json& entries = wallet[standin::kMember];
      if (!entries.is_array()) return;
      for (auto& entry : entries) {
        if (!entry.is_object() || standin::textOf(entry, "key") != wanted) continue;
        entry.merge_patch(patch);
        changed = entry;
        return;
      }
    });
    if (!changed) return false;
    auto& s = standin::state();
    const std::lock_guard lock(s.mutex);
    for (const auto& [id, session] : s.sessions)
      if (standin::matches(session, *changed))
        standin::emitWallet("wallet-activity-filtering-entries-updated", session.addresses, id,
                            Json::array({*changed}));
    return true;
  });
}

MIRVOK_EXPORT int standin_set_activity_error(int64_t errorCode) {
  if (errorCode != 2 && errorCode != 3) return 0;
  auto& s = standin::state();
  const std::lock_guard lock(s.mutex);
  s.nextErrorCode = errorCode;
  return 1;
}
