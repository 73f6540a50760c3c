// The stand-in's wallet activity history: filter sessions paging the profile's entries newest
// first from the entries they matched at their start, the entries held in memory and read again
// when their file changed under them, the bound that keeps the newest, the side lists, and the
// hooks that set, add and change entries or script an error. Every answer comes from the
// library's thread.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "standin_fixture.h"

namespace standin_test {
namespace {

using StandinActivity = StandinProfileTest;

constexpr const char* kMine = "0x00000000000000000000000000000000000000aa";
constexpr const char* kOther = "0x00000000000000000000000000000000000000bb";

// Entry `n` (timestamp 100 + n): sends from mine at even numbers, receipts at odd ones, on
// chain 1 below 10 and on chain 10 from there.
Json entryOf(int n) {
  const bool send = n % 2 == 0;
  return {{"payloadType", 2},
          {"key", "k" + std::to_string(n)},
          {"activityType", send ? 0 : 1},
          {"activityStatus", 1},
          {"timestamp", 100 + n},
          {"sender", send ? kMine : kOther},
          {"recipient", send ? kOther : kMine},
          {"chainIdOut", n < 10 ? 1 : 10}};
}

void setEntries(int count) {
  Json entries = Json::array();
  for (int n = 1; n <= count; ++n) entries.push_back(entryOf(n));
  ASSERT_EQ(standin_set_activity_entries(entries.dump().c_str()), 1);
}

// The wallet events delivered since last asked: type, request id and the message read.
struct WalletEvent {
  std::string type;
  std::int64_t requestId = 0;
  Json message;
};

class ActivityEvents {
 public:
  explicit ActivityEvents(std::vector<Json> signals) {
    for (const auto& signal : signals)
      if (signal["type"] == "wallet")
        events.push_back({signal["event"]["type"], signal["event"]["requestId"],
                          Json::parse(signal["event"]["message"].get<std::string>())});
  }
  std::vector<WalletEvent> events;
};

std::vector<std::string> keysOf(const Json& page) {
  std::vector<std::string> keys;
  for (const auto& entry : page["activities"]) keys.push_back(entry["key"]);
  return keys;
}

Json filter(Json types = Json::array()) {
  return {{"period", {{"startTimestamp", 0}, {"endTimestamp", 0}}},
          {"types", std::move(types)},
          {"statuses", Json::array()},
          {"counterpartyAddresses", Json::array()},
          {"assets", Json::array()},
          {"collectibles", Json::array()},
          {"filterOutAssets", false},
          {"filterOutCollectibles", false}};
}

TEST_F(StandinActivity, ASessionPagesNewestFirstAndContinuesRestartsOrEnds) {
  setEntries(25);
  // Ids start from 1 on a fresh library; the first page follows the start.
  EXPECT_EQ(call("wallet_startActivityFilterSessionV2", {{kMine}, {1}, filter(), 4})["result"], 1);
  auto got = ActivityEvents(signals()).events;
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].type, "wallet-activity-filtering-done");
  EXPECT_EQ(got[0].requestId, 1);
  EXPECT_EQ(keysOf(got[0].message), (std::vector<std::string>{"k9", "k8", "k7", "k6"}));
  EXPECT_EQ(got[0].message["offset"], 0);
  EXPECT_EQ(got[0].message["hasMore"], true);
  EXPECT_EQ(got[0].message["errorCode"], 1);

  call("wallet_getMoreForActivityFilterSession", {1});
  got = ActivityEvents(signals()).events;
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(keysOf(got[0].message), (std::vector<std::string>{"k5", "k4", "k3", "k2"}));
  EXPECT_EQ(got[0].message["offset"], 4);
  // Sends only, from the start again.
  call("wallet_updateActivityFilterForSession", {1, filter({0})});
  got = ActivityEvents(signals()).events;
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(keysOf(got[0].message), (std::vector<std::string>{"k8", "k6", "k4", "k2"}));
  EXPECT_EQ(got[0].message["offset"], 0);
  call("wallet_getMoreForActivityFilterSession", {1});
  got = ActivityEvents(signals()).events;
  EXPECT_EQ(keysOf(got.at(0).message), std::vector<std::string>{});
  EXPECT_EQ(got[0].message["hasMore"], false);
  call("wallet_resetActivityFilterSession", {1});
  EXPECT_EQ(keysOf(ActivityEvents(signals()).events.at(0).message).size(), 4u);

  EXPECT_EQ(call("wallet_stopActivityFilterSession", {1})["result"], nullptr);
  for (const char* method :
       {"wallet_getMoreForActivityFilterSession", "wallet_resetActivityFilterSession",
        "wallet_stopActivityFilterSession"})
    EXPECT_EQ(call(method, {1})["error"]["message"], "session not found") << method;
  EXPECT_EQ(call("wallet_updateActivityFilterForSession", {1, filter()})["error"]["message"],
            "session not found");
}

TEST_F(StandinActivity, AtMostThirtyTwoSessionsTheOldestStoppedFirst) {
  for (int i = 1; i <= 33; ++i)
    EXPECT_EQ(call("wallet_startActivityFilterSessionV2", {{kMine}, {1}, filter(), 1})["result"],
              i);
  EXPECT_EQ(call("wallet_getMoreForActivityFilterSession", {1})["error"]["message"],
            "session not found");
  EXPECT_FALSE(call("wallet_getMoreForActivityFilterSession", {2}).contains("error"));
  EXPECT_FALSE(call("wallet_getMoreForActivityFilterSession", {33}).contains("error"));
}

TEST_F(StandinActivity, HooksAddAndChangeEntriesForTheSessionsTheyMatch) {
  setEntries(3);
  call("wallet_startActivityFilterSessionV2", {{kMine}, {1}, filter(), 10});     // 1
  call("wallet_startActivityFilterSessionV2", {{kMine}, {10}, filter(), 10});    // 2: chain 10
  call("wallet_startActivityFilterSessionV2", {{kMine}, {1}, filter({0}), 10});  // 3: sends
  signals();

  // A receipt on chain 1 reaches the first session only, on top.
  const Json added = entryOf(5);
  ASSERT_EQ(standin_add_activity(added.dump().c_str()), 1);
  auto got = ActivityEvents(signals()).events;
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].type, "wallet-activity-session-updated");
  EXPECT_EQ(got[0].requestId, 1);
  EXPECT_EQ(got[0].message,
            (Json{{"hasNewOnTop", true}, {"new", {{{"pos", 0}, {"entry", added}}}}}));

  // A send changed: the first and the third session hear the whole entry.
  ASSERT_EQ(standin_update_activity("k2", R"({"activityStatus":2,"nftName":"Punk","nftUrl":"u"})"),
            1);
  got = ActivityEvents(signals()).events;
  ASSERT_EQ(got.size(), 2u);
  Json changed = entryOf(2);
  changed["activityStatus"] = 2;
  changed["nftName"] = "Punk";
  changed["nftUrl"] = "u";
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(got[i].type, "wallet-activity-filtering-entries-updated");
    EXPECT_EQ(got[i].message, Json::array({changed}));
  }
  EXPECT_EQ(got[0].requestId, 1);
  EXPECT_EQ(got[1].requestId, 3);
  // The change is stored: a new page holds it.
  call("wallet_resetActivityFilterSession", {3});
  EXPECT_EQ(ActivityEvents(signals()).events.at(0).message["activities"][0], changed);

  // Refusals change nothing and send nothing.
  EXPECT_EQ(standin_update_activity("nobody", R"({"activityStatus":2})"), 0);
  EXPECT_EQ(standin_update_activity("k2", "[1]"), 0);
  EXPECT_EQ(standin_update_activity("k2", "not json"), 0);
  EXPECT_EQ(standin_add_activity("[]"), 0);
  EXPECT_EQ(standin_set_activity_entries("{}"), 0);
  EXPECT_EQ(standin_set_activity_entries(nullptr), 0);
  EXPECT_TRUE(ActivityEvents(signals()).events.empty());
}

TEST_F(StandinActivity, AScriptedErrorCodeMarksTheNextAnswerOnly) {
  setEntries(3);
  EXPECT_EQ(standin_set_activity_error(4), 0);
  EXPECT_EQ(standin_set_activity_error(1), 0);
  ASSERT_EQ(standin_set_activity_error(2), 1);
  call("wallet_startActivityFilterSessionV2", {{kMine}, {1}, filter(), 10});
  call("wallet_getRecipientsAsync", {7, {1}, {kMine}, 0, 10});
  auto got = ActivityEvents(signals()).events;
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].message["errorCode"], 2);
  EXPECT_EQ(got[0].message["activities"], Json::array());
  EXPECT_EQ(got[1].type, "wallet-activity-get-recipients-result");
  EXPECT_EQ(got[1].requestId, 7);
  EXPECT_EQ(got[1].message["errorCode"], 1);
  EXPECT_EQ(got[1].message["addresses"], Json::array({kOther}));

  // A side list takes it too, and a reset of the library forgets one still waiting.
  ASSERT_EQ(standin_set_activity_error(3), 1);
  call("wallet_getOldestActivityTimestampAsync", {8, {kMine}});
  got = ActivityEvents(signals()).events;
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, (Json{{"timestamp", 0}, {"errorCode", 3}}));
  call("wallet_getOldestActivityTimestampAsync", {9, {kMine}});
  EXPECT_EQ(ActivityEvents(signals()).events.at(0).message,
            (Json{{"timestamp", 101}, {"errorCode", 1}}));
  ASSERT_EQ(standin_set_activity_error(3), 1);
  standin_reset();
  const auto folder = makeFolder();
  initialize(folder);
  createProfile(folder);
  signals();
  EXPECT_EQ(call("wallet_startActivityFilterSessionV2", {{kMine}, {1}, filter(), 10})["result"], 1);
  got = ActivityEvents(signals()).events;
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message["errorCode"], 1);
}

// A session keeps what it matched: an entry that arrives on top moves the next page on by one,
// as the client shows the new entry in its place.
TEST_F(StandinActivity, ANewEntryOnTopMovesTheNextPageOn) {
  setEntries(5);
  call("wallet_startActivityFilterSessionV2", {{kMine}, {1}, filter(), 2});
  EXPECT_EQ(keysOf(ActivityEvents(signals()).events.at(0).message),
            (std::vector<std::string>{"k5", "k4"}));
  ASSERT_EQ(standin_add_activity(entryOf(6).dump().c_str()), 1);
  const auto added = ActivityEvents(signals()).events;
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].message["new"][0]["pos"], 0);
  call("wallet_getMoreForActivityFilterSession", {1});
  const auto page = ActivityEvents(signals()).events.at(0).message;
  EXPECT_EQ(keysOf(page), (std::vector<std::string>{"k3", "k2"}));
  EXPECT_EQ(page["offset"], 3);
  // An older entry goes below what was shown: its place, and the next page takes it.
  Json older = entryOf(0);
  older["key"] = "old";
  older["timestamp"] = 100;
  ASSERT_EQ(standin_add_activity(older.dump().c_str()), 1);
  EXPECT_EQ(ActivityEvents(signals()).events.at(0).message["new"][0]["pos"], 6);
  call("wallet_getMoreForActivityFilterSession", {1});
  EXPECT_EQ(keysOf(ActivityEvents(signals()).events.at(0).message),
            (std::vector<std::string>{"k1", "old"}));
}

std::string keyUidOf() {
  return call("settings_getSettings")["result"]["key-uid"].get<std::string>();
}

// The entries are held in memory: a change of the wallet file keeps them, and their own file
// changed under them is read again.
TEST_F(StandinActivity, EntriesAreReadAgainWhenTheirFileChangedUnderThem) {
  setEntries(3);
  EXPECT_FALSE(call("wallet_setChainEnabled", {10, false}).contains("error"));
  call("wallet_startActivityFilterSessionV2", {{kMine}, {1}, filter(), 10});
  EXPECT_EQ(keysOf(ActivityEvents(signals()).events.at(0).message).size(), 3u);
  const auto file = dataFolder / "activity" / (keyUidOf() + ".json");
  ASSERT_TRUE(std::filesystem::exists(file));
  std::ofstream(file, std::ios::trunc) << Json::array({entryOf(7)}).dump();
  call("wallet_resetActivityFilterSession", {1});
  EXPECT_EQ(keysOf(ActivityEvents(signals()).events.at(0).message), std::vector<std::string>{"k7"});
}

// A data folder of an older stand-in keeps the entries in the wallet file: they are read from
// there once and kept in their own file after.
TEST_F(StandinActivity, EntriesAnOlderDataFolderKeptInTheWalletFileAreMovedToTheirOwn) {
  const std::string uid = keyUidOf();
  const auto wallet = dataFolder / "wallet" / (uid + ".json");
  Json stored;
  {
    std::ifstream in(wallet);
    stored = Json::parse(in);
  }
  stored["activity"] = Json::array({entryOf(2), entryOf(4)});
  std::ofstream(wallet, std::ios::trunc) << stored.dump();
  call("wallet_startActivityFilterSessionV2", {{kMine}, {1}, filter(), 10});
  EXPECT_EQ(keysOf(ActivityEvents(signals()).events.at(0).message),
            (std::vector<std::string>{"k4", "k2"}));
  std::ifstream in(wallet);
  EXPECT_FALSE(Json::parse(in).contains("activity"));
  std::ifstream own(dataFolder / "activity" / (uid + ".json"));
  EXPECT_EQ(Json::parse(own), Json::array({entryOf(2), entryOf(4)}));
}

// At its bound of 20,000 the history keeps the newest: a new entry takes the place of the one
// with the oldest time, which leaves every open session; an entry older than all is not kept.
// A restart reads the same entries back.
TEST_F(StandinActivity, AtTheBoundTheOldestEntryGoesAndLeavesEverySession) {
  constexpr int kBound = 20000;
  // The entries carry what the sessions match on (the sender, the chain) and little more: the
  // case moves 20,000 of them through the library and back four times. The one the bound drops
  // carries its transaction, which names it in the sessions' updates.
  const auto entry = [](const std::string& key, std::int64_t timestamp) {
    return Json{{"key", key}, {"timestamp", timestamp}, {"sender", kMine}, {"chainIdOut", 1}};
  };
  Json old = entry("old", 1);
  old["transaction"] = {{"chainId", 1}, {"hash", "0xold"}, {"address", kMine}};
  // The list is written as text: 20,000 documents built and printed cost more than the read.
  std::string entries = "[";
  for (int n = 1; n <= kBound; ++n) {
    if (n > 1) entries += ',';
    // The oldest sits in the middle of the stored order.
    entries += n == 5000 ? old.dump()
                         : R"({"key":"e)" + std::to_string(n) + R"(","timestamp":)" +
                               std::to_string(1000 + n) + R"(,"sender":")" + kMine +
                               R"(","chainIdOut":1})";
  }
  entries += ']';
  ASSERT_EQ(standin_set_activity_entries(entries.c_str()), 1);
  // Two sessions open over them.
  call("wallet_startActivityFilterSessionV2", {{kMine}, {1}, filter(), 10});
  call("wallet_startActivityFilterSessionV2", {{kMine}, {1}, filter(), kBound});
  signals();
  const auto oldest = [this] {
    call("wallet_getOldestActivityTimestampAsync", {7, {kMine}});
    return ActivityEvents(signals()).events.at(0).message["timestamp"];
  };
  // All the entries of a session's pages of 2000 from its newest.
  const auto everyKey = [this](int session) {
    std::vector<std::string> keys;
    call("wallet_resetActivityFilterSession", {session});
    for (;;) {
      const Json page = ActivityEvents(signals()).events.at(0).message;
      for (const auto& key : keysOf(page)) keys.push_back(key);
      if (!page["hasMore"].get<bool>()) return keys;
      call("wallet_getMoreForActivityFilterSession", {session});
    }
  };
  ASSERT_EQ(oldest(), 1);

  ASSERT_EQ(standin_add_activity(entry("new", 50000).dump().c_str()), 1);
  const auto updates = ActivityEvents(signals()).events;
  ASSERT_EQ(updates.size(), 2u);
  for (const auto& update : updates) {
    EXPECT_EQ(update.type, "wallet-activity-session-updated");
    EXPECT_EQ(update.message["hasNewOnTop"], true);
    EXPECT_EQ(update.message["new"][0]["entry"]["key"], "new");
    EXPECT_EQ(update.message["removed"], Json::array({old["transaction"]}));
  }
  EXPECT_EQ(oldest(), 1001);
  // An entry older than every one kept is not kept; no session hears of it.
  ASSERT_EQ(standin_add_activity(entry("older", 0).dump().c_str()), 1);
  EXPECT_TRUE(ActivityEvents(signals()).events.empty());

  // A session pages every entry kept; a restart reads the same back.
  std::vector<std::string> keys = everyKey(2);
  ASSERT_EQ(keys.size(), static_cast<std::size_t>(kBound));
  EXPECT_EQ(keys.front(), "new");
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "old"), 0);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "older"), 0);
  const std::string uid = keyUidOf();
  standin_reset();
  initialize();
  take(LoginAccount(
      Json{{"password", "0xpw"}, {"keyUid", uid}, {"kdfIterations", 256000}}.dump().c_str()));
  signals();
  call("wallet_startActivityFilterSessionV2", {{kMine}, {1}, filter(), kBound});
  signals();
  EXPECT_EQ(everyKey(1), keys);
  EXPECT_EQ(oldest(), 1001);
}

}  // namespace
}  // namespace standin_test
