/*
 * Carries sent transactions from the profile's stored list to their report. A send is stored
 * first, then a task for the worker is posted that settles it: a community send is applied, the
 * entry leaves the list, and the signals and activity entry go out. Tasks carry just the key uid
 * and hash and look the send up again, so the stored list decides what is still pending. What is
 * held back, or waits for a deployment's record, is remembered in memory under one mutex.
 */
#include "wallet/pending_transactions.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "communities/community_tokens.h"
#include "store.h"
#include "wallet/activity.h"
#include "worker.h"

namespace standin {
namespace {

constexpr std::string_view kFolder = "transactions";
constexpr const char* kMember = "pending";
constexpr std::size_t kMaxPending = 1000;
// How long the chain takes to apply a community send.
constexpr auto kChainDelay = std::chrono::milliseconds(30);

using Key = std::pair<std::string, std::string>;  // key uid, hash

struct PendingState {
  std::mutex mutex;
  bool hold = false;
  std::vector<Key> held;   // in the order they were due
  std::set<Key> awaiting;  // deployments whose record is not stored yet
};

// Allocated once and not destroyed, so a worker task that runs while the program ends still finds
// a valid mutex.
PendingState& state() {
  static auto* s = new PendingState;
  return *s;
}

Json recordOf(const PendingSend& send) {
  Json record = {{"hash", send.hash},           {"transaction", send.transaction},
                 {"status", send.status},       {"activity", send.activity},
                 {"community", send.community}, {"from", send.from}};
  // Left out when there is no failure; settle() takes a missing "failure" as success.
  if (send.failure) record["failure"] = *send.failure;
  return record;
}

Json storedSends(const std::string& keyUid) {
  const Json stored = storedProfileObject(kFolder, keyUid);
  // A missing or malformed list counts as empty, so callers can loop over the result without
  // checks.
  const auto found = stored.find(kMember);
  return found != stored.end() && found->is_array() ? *found : Json::array();
}

std::optional<Json> storedSend(const std::string& keyUid, const std::string& hash) {
  for (const auto& send : storedSends(keyUid))
    if (stringMember(send, "hash") == hash) return send;
  return std::nullopt;
}

void changeSends(const std::string& keyUid, const std::function<void(Json&)>& change) {
  updateProfileObject(kFolder, keyUid, [&](Json& stored) {
    Json& list = stored[kMember];
    if (!list.is_array()) list = Json::array();
    change(list);
  });
}

void settle(const std::string& keyUid, const std::string& hash);

void schedule(std::string keyUid, std::string hash, bool chainDelay) {
  worker().post([keyUid = std::move(keyUid), hash = std::move(hash), chainDelay] {
    // A program that ends meanwhile leaves the transaction pending in the store, for the
    // profile's next login.
    if (chainDelay && !worker().pause(kChainDelay)) return;
    settle(keyUid, hash);
  });
}

bool isCommunitySend(const Json& send) {
  const auto found = send.find("community");
  return found != send.end() && found->is_object();
}

// Reports a transaction the chain has: applied first when it is a community send (which only
// the logged-in profile's store can take), then reported and dropped from the list.
void settle(const std::string& keyUid, const std::string& hash) {
  {
    // The hold is looked at when the report is due, not when the transaction was sent, so it also
    // stops sends already on their way.
    auto& s = state();
    const std::lock_guard lock(s.mutex);
    if (s.hold) {
      // Once each: a transaction resumed twice while held is reported once.
      if (std::find(s.held.begin(), s.held.end(), Key{keyUid, hash}) == s.held.end())
        s.held.emplace_back(keyUid, hash);
      return;
    }
  }
  const std::optional<Json> send = storedSend(keyUid, hash);
  // The entry may be gone, reported by an earlier task or pushed out by newer sends; then there is
  // nothing left to report.
  if (!send) return;
  std::vector<std::string> after;
  if (isCommunitySend(*send)) {
    // The send stays in the list and goes on when its profile is resumed.
    if (activeKeyUid() != keyUid) return;
    std::optional<std::string> failure;
    if (const auto found = send->find("failure"); found != send->end() && found->is_string())
      failure = found->get<std::string>();
    auto signals =
        applyCommunitySend((*send)["community"], hash, stringMember(*send, "from"), failure);
    if (!signals) {
      auto& s = state();
      const std::lock_guard lock(s.mutex);
      // No signals means that it could not be applied yet. The entry stays stored, and
      // deploymentStored() schedules it again.
      s.awaiting.emplace(keyUid, hash);
      return;
    }
    after = std::move(*signals);
  }
  // Dropped before the signals go out, so a client that asks for the pending list on receiving one
  // no longer finds this transaction.
  changeSends(keyUid, [&](Json& list) {
    Json kept = Json::array();
    for (auto& entry : list)
      if (stringMember(entry, "hash") != hash) kept.push_back(std::move(entry));
    list = std::move(kept);
  });
  worker().emitSignal(stringMember(*send, "status"));
  for (auto& signal : after) worker().emitSignal(std::move(signal));
  if (const auto activity = send->find("activity");
      activity != send->end() && activity->is_object())
    addActivityEntry(keyUid, *activity);
}

}  // namespace

void sendPending(const std::string& keyUid, const PendingSend& send) {
  changeSends(keyUid, [&](Json& list) {
    // Stored before the task is posted, or settle() could run first and find nothing. With 1,000
    // kept, one more drops the oldest, which then goes unreported.
    list.push_back(recordOf(send));
    while (list.size() > kMaxPending) list.erase(list.begin());
  });
  schedule(keyUid, send.hash, send.community.is_object());
}

Json pendingTransactionsOf(const std::string& keyUid) {
  Json out = Json::array();
  for (const auto& send : storedSends(keyUid))
    if (const auto found = send.find("transaction"); found != send.end() && found->is_object())
      out.push_back(*found);
  return out;
}

void holdPendingReports(bool hold) {
  std::vector<Key> held;
  {
    auto& s = state();
    const std::lock_guard lock(s.mutex);
    s.hold = hold;
    // Taken out under the lock but scheduled after it. If the hold is set again before those tasks
    // run, settle() puts them back.
    if (!hold) held.swap(s.held);
  }
  for (auto& [keyUid, hash] : held) schedule(std::move(keyUid), std::move(hash), false);
}

void deploymentStored(const std::string& hash) {
  const std::optional<std::string> keyUid = activeKeyUid();
  if (!keyUid) return;
  {
    auto& s = state();
    const std::lock_guard lock(s.mutex);
    // Erasing tells whether this deployment was waiting. When it was not, its own task is still to
    // come or it is already done, and a second one is not needed.
    if (s.awaiting.erase({*keyUid, hash}) == 0) return;
  }
  schedule(*keyUid, hash, true);
}

void resumePendingTransactions(const std::string& keyUid) {
  for (const auto& send : storedSends(keyUid))
    schedule(keyUid, stringMember(send, "hash"), isCommunitySend(send));
}

void resetPendingTransactions() {
  // Tasks already posted are not called back; they run later and find the hold lifted.
  auto& s = state();
  const std::lock_guard lock(s.mutex);
  s.hold = false;
  s.held.clear();
  s.awaiting.clear();
}

}  // namespace standin
