// The wallet's activity history: the entries of each profile (activity/<key uid>.json, a list in
// the reader's form, in the order they came; older data folders kept it in the wallet file's
// "activity", moved from there at the first read), filter sessions over them that page newest
// first, the side lists (counterparties, collectibles, the oldest time), the entries sends
// leave, and the hooks that add or change an entry. The entries stay in memory, read again when
// the file changed under them; a new entry is appended to the file, so that it costs its own
// size, and beyond the bound the entry with the oldest time goes (the file is written whole
// again when it holds twice the bound). A session keeps its matching entries in
// order from its start or its last filter change, so that a page costs its own length. Every call
// returns at once: its answer is computed on the library's thread and comes as a "wallet"
// signal carrying the session or request id as "requestId" and the answer as JSON text in
// "message", in the order the calls were made.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <unordered_set>

#include "files.h"
#include "hooks/hooks.h"
#include "libmirvok.h"
#include "methods.h"
#include "store.h"
#include "wallet/activity.h"
#include "wallet/wallet_params.h"
#include "worker.h"

namespace standin {
namespace {

constexpr std::string_view kWallet = "wallet";
constexpr const char* kMember = "activity";
constexpr std::size_t kMaxEntries = 20000;
// Records the file may hold beyond the bound (entries dropped since it was last written whole,
// which a read drops again) before it is written whole.
constexpr std::size_t kMaxFileRecords = 2 * kMaxEntries;
constexpr std::size_t kMaxSessions = 32;
constexpr std::int64_t kMaxPage = 2000;

using Entry = std::shared_ptr<Json>;

// What a session or a side list looks at: the accounts (lower case; all when none), the
// chains (all when none) and the filter.
struct Scope {
  std::unordered_set<std::string> addresses;
  std::vector<std::string> addressList;  // as given, lower case, for the events' "accounts"
  std::vector<std::int64_t> chainIds;
  Json filter = Json::object();
  std::unordered_set<std::string> counterparties;  // of the filter, lower case
};

struct Session {
  std::string keyUid;  // whose entries it pages
  Scope scope;
  std::int64_t pageSize = 10;
  std::int64_t shown = 0;
  std::vector<Entry> matched;  // newest first
};

// An entry held, with its place in the stored order and its time.
struct Held {
  std::uint64_t seq = 0;
  std::int64_t timestamp = 0;
  Entry entry;
};

struct ActivityState {
  std::mutex mutex;
  std::string keyUid;         // whose entries are held
  FileStamp stamp;            // the activity file when they were read or written
  std::vector<Held> entries;  // in stored order (seq ascending)
  std::set<std::pair<std::int64_t, std::uint64_t>> byAge;  // (timestamp, seq), the oldest first
  std::uint64_t nextSeq = 0;
  std::size_t fileRecords = 0;               // what the file holds
  std::map<std::int32_t, Session> sessions;  // the oldest has the lowest id
  std::int32_t nextId = 1;
  std::optional<std::int64_t> nextErrorCode;
};

ActivityState& state() {
  static auto* s = new ActivityState;
  return *s;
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

std::filesystem::path activityFile(const std::string& keyUid) {
  return dataFolder() / kMember / (keyUid + ".json");
}

bool involves(const Json& entry, const std::unordered_set<std::string>& addresses) {
  if (addresses.empty()) return true;
  return addresses.count(lower(textOf(entry, "sender"))) != 0 ||
         addresses.count(lower(textOf(entry, "recipient"))) != 0;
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

bool matches(const Scope& scope, const Json& entry) {
  if (!entry.is_object() || !involves(entry, scope.addresses) || !onChains(entry, scope.chainIds))
    return false;
  const Json& filter = scope.filter;
  const std::int64_t timestamp = intOf(entry, "timestamp");
  if (const auto period = filter.find("period"); period != filter.end() && period->is_object()) {
    const std::int64_t start = intOf(*period, "startTimestamp");
    const std::int64_t end = intOf(*period, "endTimestamp");
    if (start > 0 && timestamp < start) return false;
    if (end > 0 && timestamp > end) return false;
  }
  if (!inList(filter, "types", intOf(entry, "activityType"))) return false;
  if (!inList(filter, "statuses", intOf(entry, "activityStatus"))) return false;
  return involves(entry, scope.counterparties);
}

Scope scopeOf(std::vector<std::string> addresses, std::vector<std::int64_t> chainIds, Json filter) {
  Scope scope;
  for (auto& address : addresses) address = lower(address);
  scope.addresses = {addresses.begin(), addresses.end()};
  scope.addressList = std::move(addresses);
  scope.chainIds = std::move(chainIds);
  scope.filter = std::move(filter);
  if (const auto parties = scope.filter.find("counterpartyAddresses");
      parties != scope.filter.end() && parties->is_array())
    for (const auto& party : *parties)
      if (party.is_string()) scope.counterparties.insert(lower(party.get<std::string>()));
  return scope;
}

bool newerFirst(const Entry& a, const Entry& b) {
  return intOf(*a, "timestamp") > intOf(*b, "timestamp");
}

// The scope's entries, newest first (the stored order among equal times).
std::vector<Entry> matching(const ActivityState& s, const Scope& scope) {
  std::vector<Entry> found;
  for (const auto& held : s.entries)
    if (matches(scope, *held.entry)) found.push_back(held.entry);
  std::stable_sort(found.begin(), found.end(), newerFirst);
  return found;
}

void holdEntry(ActivityState& s, Json entry) {
  Held held{s.nextSeq++, intOf(entry, "timestamp"), std::make_shared<Json>(std::move(entry))};
  s.byAge.emplace(held.timestamp, held.seq);
  s.entries.push_back(std::move(held));
}

void clearEntries(ActivityState& s) {
  s.entries.clear();
  s.byAge.clear();
}

// Lets the entry with the oldest time go (the first stored among equal times), as a history
// does; the entry.
Entry dropOldest(ActivityState& s) {
  const std::uint64_t seq = s.byAge.begin()->second;
  s.byAge.erase(s.byAge.begin());
  const auto at = std::lower_bound(s.entries.begin(), s.entries.end(), seq,
                                   [](const Held& held, std::uint64_t v) { return held.seq < v; });
  Entry dropped = std::move(at->entry);
  s.entries.erase(at);
  return dropped;
}

// What an older data folder keeps in the wallet file: moved to the activity file, once.
Json movedFromWalletFile(const std::string& keyUid) {
  const Json wallet = storedProfileObject(kWallet, keyUid);
  const auto it = wallet.find(kMember);
  if (it == wallet.end()) return Json::array();
  const Json list = it->is_array() ? *it : Json::array();
  writeFileWhole(activityFile(keyUid), list.dump());
  updateProfileObject(kWallet, keyUid, [](Json& stored) { stored.erase(kMember); });
  return list;
}

// The profile's entries held in memory: read once, again when the file changed under them, and
// anew for another profile (whose sessions those were not).
void holdEntriesOf(ActivityState& s, const std::string& keyUid) {
  const std::filesystem::path file = activityFile(keyUid);
  if (s.keyUid == keyUid && s.stamp == stampOf(file)) return;
  std::erase_if(s.sessions, [&](const auto& entry) { return entry.second.keyUid != keyUid; });
  s.keyUid = keyUid;
  clearEntries(s);
  Json list;
  switch (readAppendedList(file, list)) {
    case StoreFile::Read:
      break;
    case StoreFile::Missing:
      list = movedFromWalletFile(keyUid);
      break;
    case StoreFile::MovedAside:
      list = Json::array();
      break;
  }
  s.fileRecords = list.size();
  for (auto& entry : list) holdEntry(s, std::move(entry));
  while (s.entries.size() > kMaxEntries) dropOldest(s);
  s.stamp = stampOf(file);
  for (auto& [id, session] : s.sessions) session.matched = matching(s, session.scope);
}

// Runs a write of the activity file; when it fails (the file stays as it was), the entries held
// are read from the file again at their next use, so that none the file lacks is shown.
template <class Write>
void writingEntries(ActivityState& s, Write write) {
  try {
    write();
  } catch (...) {
    s.keyUid.clear();
    throw;
  }
}

// Writes the entries held to the profile's activity file, whole.
void writeEntries(ActivityState& s) {
  writingEntries(s, [&] {
    Json list = Json::array();
    for (const auto& held : s.entries) list.push_back(*held.entry);
    writeFileWhole(activityFile(s.keyUid), list.dump());
    s.fileRecords = s.entries.size();
    s.stamp = stampOf(activityFile(s.keyUid));
  });
}

// Appends a new entry to the file (whole when it has none yet or holds too many records).
void appendEntry(ActivityState& s, const Json& entry) {
  const std::filesystem::path file = activityFile(s.keyUid);
  bool appended = false;
  writingEntries(s, [&] {
    appended = s.fileRecords < kMaxFileRecords && appendToJsonArrayFile(file, {entry.dump()});
  });
  if (!appended) {
    writeEntries(s);
    return;
  }
  ++s.fileRecords;
  s.stamp = stampOf(file);
}

// What a session update names an entry that left by: its transaction.
Json identityOf(const Json& entry) {
  if (const auto it = entry.find("transaction"); it != entry.end() && it->is_object()) return *it;
  return {{"chainId", intOf(entry, "chainIdOut")}, {"hash", ""}, {"address", ""}};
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
void emitPage(ActivityState& s, std::int32_t id, Session& session) {
  const std::int64_t code = takeErrorCode(s);
  Json message = {{"activities", Json::array()},
                  {"offset", session.shown},
                  {"hasMore", false},
                  {"errorCode", code}};
  if (code == 1) {
    const auto& entries = session.matched;
    const auto first =
        std::min<std::size_t>(static_cast<std::size_t>(session.shown), entries.size());
    const auto last =
        std::min<std::size_t>(first + static_cast<std::size_t>(session.pageSize), entries.size());
    for (std::size_t i = first; i < last; ++i) message["activities"].push_back(*entries[i]);
    message["hasMore"] = last < entries.size();
    session.shown = static_cast<std::int64_t>(last);
  }
  emitWallet("wallet-activity-filtering-done", session.scope.addressList, id, message);
}

// Runs `work` on the library's thread under the state's lock, with the profile's entries held;
// a failure there is dropped (the call that posted it has already answered).
template <class Work>
void onLibraryThread(std::string keyUid, Work work) {
  worker().post([keyUid = std::move(keyUid), work = std::move(work)]() mutable {
    auto& s = state();
    const std::lock_guard lock(s.mutex);
    holdEntriesOf(s, keyUid);
    work(s);
  });
}

std::int32_t sessionParam(const Json& params) {
  const Json& value = param(params, 0);
  if (!value.is_number_integer()) throw RpcFailure(-32602, "invalid params: a session id");
  return static_cast<std::int32_t>(value.get<std::int64_t>());
}

// Fails for a session that is not open (the answer of the call itself).
void requireSession(std::int32_t id) {
  auto& s = state();
  const std::lock_guard lock(s.mutex);
  if (s.sessions.count(id) == 0) throw RpcFailure(-32000, "session not found");
}

// [addresses, chain ids, filter, page size]: the new session's id; its first page follows.
Json startSession(const Json& params) {
  const std::string keyUid = loggedInKeyUid();
  Session session;
  session.keyUid = keyUid;
  session.scope = scopeOf(textsParam(params, 0), intsParam(params, 1), objectParam(params, 2));
  const Json& size = param(params, 3);
  session.pageSize = size.is_number_integer()
                         ? std::clamp<std::int64_t>(size.get<std::int64_t>(), 1, kMaxPage)
                         : 10;
  std::int32_t id = 0;
  {
    auto& s = state();
    const std::lock_guard lock(s.mutex);
    while (s.sessions.size() >= kMaxSessions) s.sessions.erase(s.sessions.begin());
    id = s.nextId++;
    s.sessions[id] = std::move(session);
  }
  onLibraryThread(keyUid, [id](ActivityState& s) {
    const auto found = s.sessions.find(id);
    if (found == s.sessions.end()) return;
    found->second.matched = matching(s, found->second.scope);
    emitPage(s, id, found->second);
  });
  return id;
}

Json getMore(const Json& params) {
  const std::string keyUid = loggedInKeyUid();
  const std::int32_t id = sessionParam(params);
  requireSession(id);
  onLibraryThread(keyUid, [id](ActivityState& s) {
    const auto found = s.sessions.find(id);
    if (found != s.sessions.end()) emitPage(s, id, found->second);
  });
  return nullptr;
}

// Pages the session again from its newest entry, under a new filter when the call gives one.
Json restartSession(const Json& params, bool takesFilter) {
  const std::string keyUid = loggedInKeyUid();
  const std::int32_t id = sessionParam(params);
  std::optional<Json> filter;
  if (takesFilter) filter = objectParam(params, 1);
  requireSession(id);
  onLibraryThread(keyUid, [id, filter = std::move(filter)](ActivityState& s) {
    const auto found = s.sessions.find(id);
    if (found == s.sessions.end()) return;
    Session& session = found->second;
    if (filter) session.scope = scopeOf(session.scope.addressList, session.scope.chainIds, *filter);
    session.matched = matching(s, session.scope);
    session.shown = 0;
    emitPage(s, id, session);
  });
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
  if (s.sessions.erase(id) == 0) throw RpcFailure(-32000, "session not found");
  return nullptr;
}

std::int64_t requestIdParam(const Json& params) {
  const Json& value = param(params, 0);
  if (!value.is_number_integer()) throw RpcFailure(-32602, "invalid params: a request id");
  return value.get<std::int64_t>();
}

std::int64_t intParam(const Json& params, std::size_t index) {
  const Json& value = param(params, index);
  if (!value.is_number_integer()) throw RpcFailure(-32602, "invalid params: an integer expected");
  return value.get<std::int64_t>();
}

// One page of a side list under `member`, with "offset", "hasMore" and the answer's error code
// (no items with an error).
Json sideListPage(ActivityState& s, const char* member, const Json& items, std::int64_t offset,
                  std::int64_t limit) {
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

// The paging params of a side list: [request id, chain ids, addresses, offset, limit].
struct SideRequest {
  std::int64_t requestId = 0;
  Scope scope;
  std::int64_t offset = 0;
  std::int64_t limit = 0;
};

SideRequest sideRequest(const Json& params) {
  SideRequest request;
  request.requestId = requestIdParam(params);
  request.scope = scopeOf(textsParam(params, 2), intsParam(params, 1), Json::object());
  request.offset = std::max<std::int64_t>(0, intParam(params, 3));
  request.limit = std::clamp<std::int64_t>(intParam(params, 4), 0, kMaxPage);
  return request;
}

// false; the page of counterparties follows as an event.
Json recipients(const Json& params) {
  const std::string keyUid = loggedInKeyUid();
  onLibraryThread(keyUid, [request = sideRequest(params)](ActivityState& s) {
    std::vector<std::string> parties;
    std::set<std::string> seen;
    for (const auto& entry : matching(s, request.scope)) {
      for (const char* side : {"sender", "recipient"}) {
        const std::string address = lower(textOf(*entry, side));
        if (address.empty() || request.scope.addresses.count(address) != 0 ||
            !seen.insert(address).second)
          continue;
        parties.push_back(address);
      }
    }
    emitWallet("wallet-activity-get-recipients-result", request.scope.addressList,
               request.requestId,
               sideListPage(s, "addresses", Json(parties), request.offset, request.limit));
  });
  return false;
}

// [request id, addresses]: the oldest entry's time follows as an event.
Json oldestTimestamp(const Json& params) {
  const std::string keyUid = loggedInKeyUid();
  const std::int64_t requestId = requestIdParam(params);
  Scope scope = scopeOf(textsParam(params, 1), {}, Json::object());
  onLibraryThread(keyUid, [requestId, scope = std::move(scope)](ActivityState& s) {
    std::optional<std::int64_t> oldest;
    for (const auto& held : s.entries)
      if (matches(scope, *held.entry))
        oldest = std::min(oldest.value_or(INT64_MAX), held.timestamp);
    // An answer with an error carries no data.
    const std::int64_t code = takeErrorCode(s);
    emitWallet("wallet-activity-get-oldest-timestamp-result", scope.addressList, requestId,
               {{"timestamp", code == 1 ? oldest.value_or(0) : 0}, {"errorCode", code}});
  });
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

// The collectibles of the entries follow as an event.
Json collectibles(const Json& params) {
  const std::string keyUid = loggedInKeyUid();
  onLibraryThread(keyUid, [request = sideRequest(params)](ActivityState& s) {
    std::vector<Json> found;
    std::set<std::string> seen;
    for (const auto& entry : matching(s, request.scope)) {
      for (const char* side : {"tokenOut", "tokenIn"}) {
        const auto token = entry->find(side);
        if (token == entry->end() || !token->is_object()) continue;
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
                         {"name", textOf(*entry, "nftName")},
                         {"image_url", textOf(*entry, "nftUrl")}});
      }
    }
    emitWallet("wallet-activity-get-collectibles", request.scope.addressList, request.requestId,
               sideListPage(s, "collectibles", Json(found), request.offset, request.limit));
  });
  return nullptr;
}

// Adds an entry (at the bound the one with the oldest time goes) and tells the sessions where
// it sits and which entry left them.
bool addEntry(ActivityState& s, Json entry) {
  if (!entry.is_object()) return false;
  holdEntry(s, std::move(entry));
  const Entry added = s.entries.back().entry;
  Entry dropped;
  if (s.entries.size() > kMaxEntries) dropped = dropOldest(s);
  // Older than every entry kept: it is gone at once, and nothing changes.
  if (dropped == added) return true;
  appendEntry(s, *added);
  for (auto& [id, session] : s.sessions) {
    Json fresh = Json::array();
    Json removed = Json::array();
    bool onTop = false;
    if (dropped && matches(session.scope, *dropped)) {
      const auto it = std::find(session.matched.rbegin(), session.matched.rend(), dropped);
      if (it != session.matched.rend()) {
        const auto pos = static_cast<std::int64_t>(session.matched.rend() - it) - 1;
        session.matched.erase(std::next(it).base());
        if (pos < session.shown) --session.shown;
        removed.push_back(identityOf(*dropped));
      }
    }
    if (matches(session.scope, *added)) {
      const auto at =
          std::upper_bound(session.matched.begin(), session.matched.end(), added, newerFirst);
      const auto pos = static_cast<std::int64_t>(at - session.matched.begin());
      session.matched.insert(at, added);
      // The client shows it in its place, so the next page starts one later.
      if (pos < session.shown) ++session.shown;
      onTop = pos == 0;
      fresh.push_back({{"pos", pos}, {"entry", *added}});
    }
    if (fresh.empty() && removed.empty()) continue;
    Json message = {{"hasNewOnTop", onTop}, {"new", std::move(fresh)}};
    if (!removed.empty()) message["removed"] = std::move(removed);
    emitWallet("wallet-activity-session-updated", session.scope.addressList, id, message);
  }
  return true;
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

void addActivityEntry(const std::string& keyUid, Json entry) {
  onLibraryThread(keyUid, [entry = std::move(entry)](ActivityState& s) mutable {
    addEntry(s, std::move(entry));
  });
}

void resetActivity() {
  auto& s = state();
  const std::lock_guard lock(s.mutex);
  s.sessions.clear();
  clearEntries(s);
  s.nextSeq = 0;
  s.fileRecords = 0;
  s.keyUid.clear();
  s.stamp = {};
  s.nextId = 1;
  s.nextErrorCode.reset();
}

}  // namespace standin

using standin::Json;

// The hooks change the entries at once, under the state's lock, so that what they answer holds
// when they return; the events they cause follow from the library's thread.
namespace {

template <class Work>
int withEntries(Work work) {
  return standin::runHook([&] {
    const std::string keyUid = standin::loggedInKeyUid();
    auto& s = standin::state();
    const std::lock_guard lock(s.mutex);
    standin::holdEntriesOf(s, keyUid);
    return work(s);
  });
}

}  // namespace

MIRVOK_EXPORT int standin_set_activity_entries(const char* entriesJson) {
  return withEntries([&](standin::ActivityState& s) {
    const Json entries = Json::parse(standin::arg(entriesJson));
    if (!entries.is_array() || entries.size() > standin::kMaxEntries) return false;
    standin::clearEntries(s);
    for (const auto& entry : entries) standin::holdEntry(s, entry);
    standin::writeEntries(s);
    for (auto& [id, session] : s.sessions) session.matched = standin::matching(s, session.scope);
    return true;
  });
}

MIRVOK_EXPORT int standin_add_activity(const char* entryJson) {
  return withEntries([&](standin::ActivityState& s) {
    return standin::addEntry(s, Json::parse(standin::arg(entryJson)));
  });
}

MIRVOK_EXPORT int standin_update_activity(const char* key, const char* patchJson) {
  return withEntries([&](standin::ActivityState& s) {
    const std::string wanted = standin::arg(key);
    const Json patch = Json::parse(standin::arg(patchJson));
    if (!patch.is_object()) return false;
    const auto found = std::find_if(s.entries.begin(), s.entries.end(), [&](const auto& held) {
      return held.entry->is_object() && standin::textOf(*held.entry, "key") == wanted;
    });
    if (found == s.entries.end()) return false;
    // Changed in place: the sessions that hold it see the change.
    Json& entry = *found->entry;
    entry.merge_patch(patch);
    s.byAge.erase({found->timestamp, found->seq});
    found->timestamp = standin::intOf(entry, "timestamp");
    s.byAge.emplace(found->timestamp, found->seq);
    standin::writeEntries(s);
    for (const auto& [id, session] : s.sessions)
      if (standin::matches(session.scope, entry))
        standin::emitWallet("wallet-activity-filtering-entries-updated", session.scope.addressList,
                            id, Json::array({entry}));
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
