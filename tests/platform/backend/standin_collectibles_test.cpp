// The stand-in's collectibles: the records an account owns per chain, paged as
// "wallet-owned-collectibles-filtering-done" with the request id, their details and their
// collections' links, and the ownership refreshes the hooks and "wallet_refetchOwnedCollectibles"
// report.

#include "libmirvok_wallet_hooks.h"
#include "standin_fixture.h"

namespace standin_test {
namespace {

// The capitals matter: the paging test looks the account up in "ownershipStatus" under this exact
// spelling, so the reply has to keep the address as it was given.
constexpr const char* kAccount = "0xAAAA00000000000000000000000000000000000a";
constexpr const char* kContract = "0xc0ffee0000000000000000000000000000000001";

// The token id is a string while the chain id is a number. The tests compare whole ids with ==, so
// a change of either type here breaks those comparisons.
Json idJson(int tokenId) {
  return {{"contractID", {{"chainID", 1}, {"address", kContract}}},
          {"tokenID", std::to_string(tokenId)}};
}

// A full record (data_type 2). It carries traits, ownership and socials on purpose: the paging
// test checks that a header, data_type 1, comes back without them.
Json record(int tokenId, const std::string& name = "") {
  return {{"data_type", 2},
          {"id", idJson(tokenId)},
          {"collectible_data", {{"name", name}, {"description", "d"}, {"traits", Json::array()}}},
          {"collection_data",
           {{"name", "C"},
            {"slug", "c"},
            {"image_url", ""},
            {"socials", {{"website", "https://c.example"}, {"twitter_handle", "c"}}}}},
          {"ownership", Json::array()}};
}

// The wallet signals delivered, each as {"type", "requestId" (or null), "message"}.
std::vector<Json> walletEvents(const std::vector<Json>& delivered) {
  // The event's "message" is JSON held in a string, so it is parsed a second time here. Signals of
  // other types are skipped, which lets the callers count wallet events alone.
  std::vector<Json> out;
  for (const auto& signal : delivered) {
    if (signal.value("type", "") != "wallet") continue;
    // The signal is const, so looking up a key cannot add it: "event", "type", "accounts" and
    // "message" have to be there. "requestId" alone may be absent and then reads as null.
    const Json& event = signal["event"];
    out.push_back({{"type", event["type"]},
                   {"requestId", event.value("requestId", Json())},
                   {"accounts", event["accounts"]},
                   {"message", Json::parse(event["message"].get<std::string>())}});
  }
  return out;
}

class StandinCollectibles : public StandinProfileTest {
 protected:
  // Stores token ids 1 to count on chain 1, so own(3) holds 1, 2 and 3. The ASSERT needs a void
  // method, and on failure it leaves this method only, not the test that called it.
  void own(int count) {
    Json records = Json::array();
    for (int i = 1; i <= count; ++i) records.push_back(record(i));
    ASSERT_EQ(standin_set_owned_collectibles(kAccount, 1, records.dump().c_str()), 1);
  }
  // Asks with request id 7 and takes the page from the signal, since the reply itself is null.
  // Exactly one wallet event may be waiting, so a test has to collect earlier ones with signals()
  // first.
  Json pageAt(int offset, int limit = 50) {
    const Json reply = call("wallet_getOwnedCollectiblesAsync",
                            {7, {1}, {kAccount}, Json::object(), offset, limit, 1, Json::object()});
    EXPECT_TRUE(reply["result"].is_null());
    const auto events = walletEvents(signals());
    EXPECT_EQ(events.size(), 1u);
    // back() needs a non-empty vector; with no event the caller gets a null value after the failed
    // count above.
    return events.empty() ? Json() : events.back();
  }
};

TEST_F(StandinCollectibles, PagesCarryHeadersTheOwnershipStatesAndTheRequestId) {
  own(120);
  // Of 120 records, offset 0 with the limit of 50 gives 50 and leaves more. Offset 100 below gives
  // the last 20, and 100 + 20 = 120 ends the list.
  const Json first = pageAt(0);
  EXPECT_EQ(first["type"], "wallet-owned-collectibles-filtering-done");
  EXPECT_EQ(first["requestId"], 7);
  EXPECT_EQ(first["message"]["collectibles"].size(), 50u);
  EXPECT_EQ(first["message"]["hasMore"], true);
  EXPECT_EQ(first["message"]["ownershipStatus"][kAccount]["1"]["state"], 1);
  const Json& header = first["message"]["collectibles"][0];
  EXPECT_EQ(header["data_type"], 1);
  EXPECT_FALSE(header.contains("ownership"));
  EXPECT_FALSE(header["collectible_data"].contains("traits"));
  EXPECT_TRUE(header["collection_data"]["socials"].is_null());
  const Json last = pageAt(100);
  EXPECT_EQ(last["message"]["collectibles"].size(), 20u);
  EXPECT_EQ(last["message"]["hasMore"], false);
  // The next page fails once with the code asked for.
  EXPECT_EQ(standin_set_collectibles_error(4), 0);
  // The hook answers 0 for a code it refuses (4) and 1 for one it takes. The first page after it
  // carries 2; the second is back to 1, the value of an ordinary page.
  EXPECT_EQ(standin_set_collectibles_error(2), 1);
  EXPECT_EQ(pageAt(0)["message"]["errorCode"], 2);
  EXPECT_EQ(pageAt(0)["message"]["errorCode"], 1);
  // At most 20,000 records.
  Json many = Json::array();
  // One record over the limit, and the hook answers 0 for the call.
  for (int i = 0; i < 20001; ++i) many.push_back(record(i));
  EXPECT_EQ(standin_set_owned_collectibles(kAccount, 10, many.dump().c_str()), 0);
}

TEST_F(StandinCollectibles, DetailsAndLinksAnswerFromTheStoredRecords) {
  own(3);
  // Token 9 is not among the three owned, so the answer holds token 2 alone, without an error for
  // the other.
  call("wallet_getCollectiblesByUniqueIDAsync", {0, {idJson(2), idJson(9)}, 2});
  call("wallet_fetchCollectionSocialsAsync", {{{"chainID", 1}, {"address", kContract}}});
  call("wallet_fetchCollectionSocialsAsync", {{{"chainID", 1}, {"address", "0xother"}}});
  const auto events = walletEvents(signals());
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["type"], "wallet-get-collectibles-details-done");
  // A request id of 0 has to come back as 0 and not be taken for a missing one. The socials events
  // below carry no id at all.
  EXPECT_EQ(events[0]["requestId"], 0);
  ASSERT_EQ(events[0]["message"]["collectibles"].size(), 1u);
  EXPECT_EQ(events[0]["message"]["collectibles"][0]["id"], idJson(2));
  EXPECT_EQ(events[0]["message"]["collectibles"][0]["data_type"], 2);
  EXPECT_EQ(events[1]["type"], "wallet-get-collection-socials-done");
  EXPECT_TRUE(events[1]["requestId"].is_null());
  EXPECT_EQ(events[1]["message"]["socials"]["website"], "https://c.example");
  // A contract with no stored record still gets its event, with null links, so a caller waiting
  // for the answer is not left without one.
  EXPECT_TRUE(events[2]["message"]["socials"].is_null());
}

TEST_F(StandinCollectibles, OwnershipRefreshesApplyTheirUpdateAndReportIds) {
  own(2);
  // Token 1 changes its name, token 2 is sent exactly as stored, and token 9 was never owned: one
  // case each for a real change, an empty change and a removal of nothing.
  const Json update = {{"added", {record(3)}},
                       {"updated", {record(1, "renamed"), record(2)}},
                       {"removed", {idJson(9)}}};
  EXPECT_EQ(standin_collectibles_ownership(kAccount, 1, "finished", update.dump().c_str()), 1);
  EXPECT_EQ(standin_collectibles_ownership(kAccount, 1, "started", nullptr), 1);
  // An unknown state is refused and sends nothing, so three signals remain: two from "finished"
  // and one from "started".
  EXPECT_EQ(standin_collectibles_ownership(kAccount, 1, "nonsense", "{}"), 0);
  const auto events = walletEvents(signals());
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["type"], "wallet-collectibles-ownership-update-finished");
  EXPECT_TRUE(events[0]["requestId"].is_null());
  // The finished event names ids, not records. Token 9 is reported as removed although the account
  // never had it.
  EXPECT_EQ(events[0]["message"]["added"], Json::array({idJson(3)}));
  EXPECT_EQ(events[0]["message"]["removed"], Json::array({idJson(9)}));
  EXPECT_EQ(events[1]["type"], "wallet-collectibles-data-updated");
  // Token 2 equals its stored record, so the data update lists the renamed token 1 alone.
  ASSERT_EQ(events[1]["message"].size(), 1u);
  EXPECT_EQ(events[1]["message"][0]["collectible_data"]["name"], "renamed");
  EXPECT_EQ(events[2]["type"], "wallet-collectibles-ownership-update-started");
  // Two owned, plus token 3 added, less nothing for the unowned token 9, makes three.
  EXPECT_EQ(pageAt(0)["message"]["collectibles"].size(), 3u);
  // A refetch reports every wallet account on the current chains, started then finished.
  call("wallet_refetchOwnedCollectibles");
  const auto refetched = walletEvents(signals());
  // The number of events depends on the profile's accounts and chains, so only a lower bound is
  // checked, then the first pair.
  ASSERT_GE(refetched.size(), 2u);
  EXPECT_EQ(refetched[0]["type"], "wallet-collectibles-ownership-update-started");
  EXPECT_EQ(refetched[1]["type"], "wallet-collectibles-ownership-update-finished");
  EXPECT_EQ(refetched[1]["message"]["added"], Json::array());
}

}  // namespace
}  // namespace standin_test
