// The collectibles each profile's accounts own (wallet/<key uid>.json, member "ownedCollectibles":
// address in lower case -> chain id in decimal -> records in the reader's form, at most 20,000 in
// all), the pages of owned collectibles, their details and their collections' links, the
// ownership refreshes and the hooks that fill the table and report a refresh. Every answer and
// report is a "wallet" signal from the library's thread with the answer as JSON text in
// "message".
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "libmirvok_wallet_hooks.h"
#include "methods.h"
#include "store.h"
#include "wallet/wallet_accounts.h"
#include "wallet/wallet_params.h"
#include "worker.h"

namespace standin {
namespace {

constexpr std::string_view kWallet = "wallet";
constexpr const char* kMember = "ownedCollectibles";
constexpr std::size_t kMaxCollectibles = 20000;
// A larger limit is cut to this without an error: a request for 5000 records gets at most 1000,
// and "hasMore" tells the caller to go on.
constexpr std::int64_t kMaxPage = 1000;

// Holds only the pending error code; the collectibles themselves live in the stored profile
// object. The mutex guards nextErrorCode, which is empty when the next page is to succeed.
struct CollectibleState {
  std::mutex mutex;
  std::optional<std::int64_t> nextErrorCode;
};

CollectibleState& state() {
  // Never deleted, so the state is still valid for code that runs while statics are destroyed at
  // exit.
  static auto* s = new CollectibleState;
  return *s;
}

// The error code of the next page: the one a test asked for, once, else success.
std::int64_t takeErrorCode() {
  auto& s = state();
  const std::lock_guard lock(s.mutex);
  // Reading and clearing happen under one lock, so two pages asked for at once can't both take the
  // same code. Without a pending code the result is 1, the value ownedCollectibles treats as
  // success.
  const std::int64_t code = s.nextErrorCode.value_or(1);
  s.nextErrorCode.reset();
  return code;
}

void emitWallet(std::string_view type, const std::vector<std::string>& accounts,
                std::int64_t chainId, std::optional<std::int64_t> requestId, const Json& message) {
  Json event = {{"type", type}, {"accounts", accounts}, {"chainId", chainId}};
  if (requestId) event["requestId"] = *requestId;
  // The message is dumped here and then again as a string inside the event, so a listener has to
  // parse "message" a second time.
  event["message"] = message.dump();
  worker().emitSignal(Json{{"type", "wallet"}, {"event", std::move(event)}}.dump());
}

// Gives a copy, so a caller works on a snapshot that later updates don't touch. A missing or
// mistyped member becomes an empty object, which lets callers search and walk it without a check.
Json ownedTable(std::string_view keyUid) {
  const Json stored = storedProfileObject(kWallet, keyUid);
  const auto it = stored.find(kMember);
  return it != stored.end() && it->is_object() ? *it : Json::object();
}

// Counts over every address and chain, because kMaxCollectibles bounds the whole table and not one
// account. Two accounts with 3 and 4 records on one chain each give 7.
std::size_t countOf(const Json& table) {
  std::size_t count = 0;
  for (const auto& [address, chains] : table.items())
    for (const auto& [chain, records] : chains.items())
      if (records.is_array()) count += records.size();
  return count;
}

// "<chain>-<address in lower case>-<token id>" of a record's or an update's id.
std::string uidOf(const Json& id) {
  // Empty text means the id can't be used, and callers test for it. Chain 1, address "0xAB" and
  // token "7" give "1-0xab-7"; a token id sent as a number instead of a string gives empty text.
  if (!id.is_object()) return {};
  const auto contract = id.find("contractID");
  const auto token = id.find("tokenID");
  if (contract == id.end() || !contract->is_object() || token == id.end() || !token->is_string())
    return {};
  const auto chain = contract->find("chainID");
  const auto address = contract->find("address");
  if (chain == contract->end() || !chain->is_number_integer() || address == contract->end() ||
      !address->is_string())
    return {};
  return std::to_string(chain->get<std::int64_t>()) + "-" + lower(address->get<std::string>()) +
         "-" + token->get<std::string>();
}

std::string recordUid(const Json& record) {
  if (!record.is_object()) return {};
  const auto id = record.find("id");
  return id == record.end() ? std::string() : uidOf(*id);
}

// The record as a page carries it: a header, without owners, traits, description and links.
Json headerOf(const Json& record) {
  Json header = record;
  header["data_type"] = 1;
  header.erase("ownership");
  if (auto data = header.find("collectible_data"); data != header.end() && data->is_object()) {
    data->erase("traits");
    data->erase("description");
  }
  // "socials" is set to null, not erased, so the key is present in a header even when the record
  // had none. The links themselves are answered by collectionSocials.
  if (auto collection = header.find("collection_data");
      collection != header.end() && collection->is_object())
    (*collection)["socials"] = nullptr;
  return header;
}

// Throws instead of converting, so a number in quotes or one with a fraction such as 1.0 is
// refused. Handlers call it before they emit, so a bad argument fails the call and no signal
// follows.
std::int64_t intParam(const Json& params, std::size_t index) {
  const Json& value = param(params, index);
  if (!value.is_number_integer())
    throw RpcFailure(-32602,
                     "invalid params: argument " + std::to_string(index) + " is not an integer");
  return value.get<std::int64_t>();
}

// [request id, chain ids, addresses, filter, offset, limit, data type, fetch criteria]: null;
// the page follows as "wallet-owned-collectibles-filtering-done".
Json ownedCollectibles(const Json& params) {
  const std::string keyUid = loggedInKeyUid();
  const std::int64_t requestId = intParam(params, 0);
  const auto chainIds = intsParam(params, 1);
  const auto addresses = textsParam(params, 2);
  objectParam(params, 3);
  const std::int64_t offset = std::max<std::int64_t>(0, intParam(params, 4));
  const std::int64_t limit = std::clamp<std::int64_t>(intParam(params, 5), 0, kMaxPage);
  const Json table = ownedTable(keyUid);
  // These point into table, which is const and outlives them; only the records of the requested
  // page are copied later.
  std::vector<const Json*> records;
  Json ownership = Json::object();
  for (const auto& address : addresses) {
    const auto chains = table.find(lower(address));
    for (const std::int64_t chainId : chainIds) {
      // Written before the lookups below, so each requested address and chain has a status even
      // when nothing is stored for it. The key is the address as the caller spelled it, while the
      // lookup uses lower case.
      ownership[address][std::to_string(chainId)] = {{"state", 1}, {"timestamp", nowSeconds()}};
      if (chains == table.end()) continue;
      const auto list = chains->find(std::to_string(chainId));
      if (list == chains->end() || !list->is_array()) continue;
      for (const auto& record : *list) records.push_back(&record);
    }
  }
  // Taken only after all arguments have been read, so a call refused for bad parameters doesn't
  // use up the code a test has set.
  const std::int64_t code = takeErrorCode();
  Json message = {{"collectibles", Json::array()},
                  {"offset", offset},
                  {"hasMore", false},
                  {"ownershipStatus", ownership},
                  {"errorCode", code}};
  if (code == 1) {
    // With 5 records, offset 2 and limit 2 give the range 2 to 4 and "hasMore" true. Offset 10 is
    // cut to 5, which gives an empty page and "hasMore" false.
    const auto first = std::min<std::size_t>(static_cast<std::size_t>(offset), records.size());
    const auto last =
        std::min<std::size_t>(first + static_cast<std::size_t>(limit), records.size());
    for (std::size_t i = first; i < last; ++i)
      message["collectibles"].push_back(headerOf(*records[i]));
    message["hasMore"] = last < records.size();
  }
  emitWallet("wallet-owned-collectibles-filtering-done", addresses, 0, requestId, message);
  return nullptr;
}

// The first stored record of each uid, in table order.
template <class Visit>
void forEachRecord(const Json& table, Visit&& visit) {
  // The visitor returns true to end the walk, and the return leaves all three loops at once; false
  // goes on to the next record. Entries that aren't arrays are skipped.
  for (const auto& [address, chains] : table.items())
    for (const auto& [chain, records] : chains.items())
      if (records.is_array())
        for (const auto& record : records)
          if (visit(record)) return;
}

// [request id, ids, data type]: null; the records found follow as
// "wallet-get-collectibles-details-done".
Json collectiblesByUniqueId(const Json& params) {
  const std::string keyUid = loggedInKeyUid();
  const std::int64_t requestId = intParam(params, 0);
  const Json& ids = param(params, 1);
  if (!ids.is_array()) throw RpcFailure(-32602, "invalid params: a list of ids expected");
  std::vector<std::string> wanted;
  for (const auto& id : ids) wanted.push_back(uidOf(id));
  const Json table = ownedTable(keyUid);
  Json found = Json::array();
  for (const auto& uid : wanted) {
    // An unusable id has an empty uid, and so does a stored record without a usable id; without
    // this test the two would match. Ids that are skipped or not found leave no entry, so the
    // answer can be shorter than the request.
    if (uid.empty()) continue;
    forEachRecord(table, [&](const Json& record) {
      if (recordUid(record) != uid) return false;
      Json details = record;
      details["data_type"] = 2;
      found.push_back(std::move(details));
      return true;
    });
  }
  emitWallet("wallet-get-collectibles-details-done", {}, 0, requestId,
             {{"collectibles", found}, {"errorCode", 1}});
  return nullptr;
}

// [{"chainID", "address"}]: null; the collection's links (null without any) follow as
// "wallet-get-collection-socials-done".
Json collectionSocials(const Json& params) {
  const std::string keyUid = loggedInKeyUid();
  const Json& contract = objectParam(params, 0);
  const auto chain = contract.find("chainID");
  const auto address = contract.find("address");
  if (chain == contract.end() || !chain->is_number_integer() || address == contract.end() ||
      !address->is_string())
    throw RpcFailure(-32602, "invalid params: a contract id expected");
  // The closing dash ends the address, so "1-0xab-" can't match a record of "1-0xabc-7".
  const std::string prefix =
      std::to_string(chain->get<std::int64_t>()) + "-" + lower(address->get<std::string>()) + "-";
  Json socials = nullptr;
  forEachRecord(ownedTable(keyUid), [&](const Json& record) {
    // Each false moves on to the next record, so a record without links doesn't end the search:
    // the answer comes from the first record of the contract whose "socials" is an object.
    if (recordUid(record).rfind(prefix, 0) != 0) return false;
    const auto collection = record.find("collection_data");
    if (collection == record.end() || !collection->is_object()) return false;
    const auto links = collection->find("socials");
    if (links == collection->end() || !links->is_object()) return false;
    // Copied, because the table passed to forEachRecord is a temporary that is gone after the
    // call.
    socials = *links;
    return true;
  });
  emitWallet("wallet-get-collection-socials-done", {}, chain->get<std::int64_t>(), std::nullopt,
             {{"id", contract}, {"socials", socials}});
  return nullptr;
}

// The wallet's accounts of the logged-in profile (the chat account aside), then the watch-only.
std::vector<std::string> walletAddresses() {
  std::vector<std::string> addresses;
  const Json wallet = loggedInWallet();
  for (const auto& keypair : keypairsOf(wallet)) {
    const auto accounts = keypair.find("accounts");
    if (accounts == keypair.end() || !accounts->is_array()) continue;
    for (const auto& account : *accounts)
      if (account.is_object() && !account.value("chat", false))
        addresses.push_back(account.value("address", std::string()));
  }
  for (const auto& account : watchOnlyAccountsOf(wallet))
    if (account.is_object()) addresses.push_back(account.value("address", std::string()));
  return addresses;
}

// A refresh of every account on the current chains: started, then finished with nothing new.
Json refetchOwnedCollectibles(const Json&) {
  loggedInKeyUid();
  const Json nothingNew = {
      {"added", Json::array()}, {"updated", Json::array()}, {"removed", Json::array()}};
  // Sends a started and a finished signal for each pair of address and chain, so 2 addresses on 3
  // chains make 12 signals. The stored table is neither read nor changed.
  for (const auto& address : walletAddresses()) {
    for (const std::int64_t chainId : walletChainIds(testNetworksEnabled())) {
      emitWallet("wallet-collectibles-ownership-update-started", {address}, chainId, std::nullopt,
                 Json::object());
      emitWallet("wallet-collectibles-ownership-update-finished", {address}, chainId, std::nullopt,
                 nothingNew);
    }
  }
  return nullptr;
}

// The ids of an update's records (or ids) as the reports carry them.
Json idsOf(const Json& list) {
  Json ids = Json::array();
  if (!list.is_array()) return ids;
  for (const auto& element : list) {
    if (!element.is_object()) continue;
    const auto id = element.find("id");
    ids.push_back(id != element.end() ? *id : element);
  }
  return ids;
}

// Applies an update to one account's records on one chain: "added" and "updated" are records
// (stored, a record of a stored uid replacing it), "removed" ids. Gives the records that
// changed a stored one; false when the table would grow past its bound.
bool applyUpdate(Json& wallet, const std::string& address, std::int64_t chainId, const Json& update,
                 Json& changed) {
  Json& table = wallet[kMember];
  if (!table.is_object()) table = Json::object();
  // Creates the entry when the account has none on this chain. The reference is used to the end of
  // the function, so nothing below may add keys to table.
  Json& records = table[lower(address)][std::to_string(chainId)];
  if (!records.is_array()) records = Json::array();
  // Counted once and then kept up to date by hand, which saves walking the whole table for each
  // new record.
  std::size_t total = countOf(table);
  // Both lists are handled alike: an "added" record with a stored uid replaces it, and an
  // "updated" one with an unknown uid is appended. Removals come last, so a uid that is both added
  // and removed ends up absent.
  for (const char* kind : {"added", "updated"}) {
    const auto list = update.find(kind);
    if (list == update.end() || !list->is_array()) continue;
    for (const auto& record : *list) {
      const std::string uid = recordUid(record);
      if (uid.empty()) continue;
      // Searches afresh for each record and so also finds those appended earlier in this update; a
      // uid given twice is stored once, with the later record winning.
      const auto stored = std::find_if(records.begin(), records.end(),
                                       [&](const Json& r) { return recordUid(r) == uid; });
      if (stored != records.end()) {
        // The comparison must come before the overwrite. A record equal to the stored one is not
        // reported as changed.
        if (*stored != record) changed.push_back(record);
        *stored = record;
      } else {
        // Records handled before this point are already in wallet, so a caller must pass a copy
        // and drop it on false. Replacements don't add to the total and still work in a full
        // table.
        if (total >= kMaxCollectibles) return false;
        records.push_back(record);
        ++total;
      }
    }
  }
  if (const auto removed = update.find("removed"); removed != update.end() && removed->is_array()) {
    std::set<std::string> gone;
    // Matching is by uid, so the letter case of the contract address doesn't matter and ids that
    // aren't stored are ignored.
    for (const auto& id : *removed) gone.insert(uidOf(id));
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [&](const Json& r) { return gone.contains(recordUid(r)); }),
                  records.end());
  }
  return true;
}

}  // namespace

void addCollectibleMethods(MethodTable& table) {
  table["wallet_getOwnedCollectiblesAsync"] = ownedCollectibles;
  table["wallet_getCollectiblesByUniqueIDAsync"] = collectiblesByUniqueId;
  table["wallet_fetchCollectionSocialsAsync"] = collectionSocials;
  table["wallet_refetchOwnedCollectibles"] = refetchOwnedCollectibles;
}

// Drops a pending error code only; stored collectibles stay in the profile object.
void resetCollectibles() {
  auto& s = state();
  const std::lock_guard lock(s.mutex);
  s.nextErrorCode.reset();
}

}  // namespace standin

using standin::Json;

// Replaces the whole list of one account on one chain, and an empty array clears it. No signal is
// sent. The result is false when the value isn't an array, the address is empty or the bound would
// be passed.
MIRVOK_EXPORT int standin_set_owned_collectibles(const char* address, int64_t chainId,
                                                 const char* collectiblesJson) {
  return standin::runHook([&] {
    const Json records = Json::parse(standin::arg(collectiblesJson));
    const std::string owner = standin::lower(standin::arg(address));
    if (!records.is_array() || owner.empty()) return false;
    bool stored = false;
    standin::updateProfileObject(standin::kWallet, standin::loggedInKeyUid(), [&](Json& wallet) {
      Json& table = wallet[standin::kMember];
      if (!table.is_object()) table = Json::object();
      // A new entry starts as null, which countOf and the readers skip because it isn't an array.
      Json& slot = table[owner][std::to_string(chainId)];
      // The old list is left out since it is being replaced. With 19,990 stored, 50 of them here,
      // others is 19,940, so 60 new records fit exactly and 61 are refused.
      const std::size_t others =
          standin::countOf(table) - (slot.is_array() ? slot.size() : std::size_t{0});
      if (others + records.size() > standin::kMaxCollectibles) return;
      slot = records;
      stored = true;
    });
    return stored;
  });
}

MIRVOK_EXPORT int standin_set_collectibles_error(int64_t errorCode) {
  // Success, 1, is not accepted, as it is already the default. The code stays pending until one
  // page takes it or resetCollectibles clears it; a second call replaces it.
  if (errorCode != 2 && errorCode != 3) return 0;
  auto& s = standin::state();
  const std::lock_guard lock(s.mutex);
  s.nextErrorCode = errorCode;
  return 1;
}

MIRVOK_EXPORT int standin_collectibles_ownership(const char* address, int64_t chainId,
                                                 const char* kind, const char* updateJson) {
  return standin::runHook([&] {
    const std::string which = standin::arg(kind);
    const std::string owner = standin::arg(address);
    if (owner.empty()) return false;
    // These two kinds only report: updateJson isn't parsed and the table isn't touched.
    if (which == "started" || which == "finished-with-error") {
      standin::emitWallet("wallet-collectibles-ownership-update-" + which, {owner}, chainId,
                          std::nullopt, Json::object());
      return true;
    }
    if (which != "partial" && which != "finished") return false;
    const Json update = Json::parse(standin::arg(updateJson));
    if (!update.is_object()) return false;
    Json changed = Json::array();
    bool applied = false;
    // The table is updated before the signals below are emitted, and an update that doesn't fit
    // sends none. The signals carry the address as given, while applyUpdate stores under its
    // lower-case form.
    standin::updateProfileObject(standin::kWallet, standin::loggedInKeyUid(), [&](Json& wallet) {
      // Whole or not at all.
      Json changedWallet = wallet;
      applied = standin::applyUpdate(changedWallet, owner, chainId, update, changed);
      if (applied) wallet = std::move(changedWallet);
    });
    if (!applied) return false;
    // Built from the update as sent, not from what changed in the table, so a removed id that was
    // never stored is still reported.
    const Json ids = {{"added", standin::idsOf(update.value("added", Json::array()))},
                      {"updated", standin::idsOf(update.value("updated", Json::array()))},
                      {"removed", standin::idsOf(update.value("removed", Json::array()))}};
    standin::emitWallet("wallet-collectibles-ownership-update-" + which, {owner}, chainId,
                        std::nullopt, ids);
    // Carries whole records, not ids, and only those that replaced a stored record with different
    // content; newly stored ones appear just in the report above.
    if (!changed.empty())
      standin::emitWallet("wallet-collectibles-data-updated", {owner}, chainId, std::nullopt,
                          changed);
    return true;
  });
}
