// The user's road into a community over the stand-in: the information requests' interval on an
// injected clock, the join check, the messages to sign, the request to join and its cancel,
// the edit of shared addresses, revealed accounts and the curated directory.
#include <gtest/gtest.h>

#include <chrono>

#include "backend/backend_calls.h"
#include "backend/rpc.h"
#include "backend/signals/community_signals.h"
#include "community_fixture.h"
#include "libmirvok.h"
#include "services/community/join_events.h"

namespace services::community::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

// A community the user has not joined, with a single permission p1 that asks for 10 TK on chain 1.
// With zero decimals the balances in the tests compare as plain numbers: "5" falls short and "10"
// is enough.
const JsonNode kGated = {{"id", "0xg"},
                         {"name", "Gated"},
                         {"joined", false},
                         {"tokenPermissions",
                          {{"p1",
                            {{"id", "p1"},
                             {"type", 2},
                             {"token_criteria",
                              {{{"type", 1},
                                {"contract_addresses", {{"1", "0xT0KEN"}}},
                                {"symbol", "TK"},
                                {"amount", "10"},
                                {"decimals", 0}}}}}}}}};

class CommunityJoinTest : public CommunityServiceTest {
 protected:
  void SetUp() override {
    CommunityServiceTest::SetUp();
    // Event checks compare the whole list of recorded names, so an event added here can also turn
    // up in tests that do not expect it.
    record({communityDataLoaded, communityDataImported, communityUpdated,
            checkPermissionsToJoinResponse, checkPermissionsToJoinFailed, communityMyRequestAdded,
            communityMyRequestFailed, communityEditSharedAddressesSucceded,
            communityEditSharedAddressesFailed, requestToJoinCommunityCanceled,
            backend::parseRawActivityCenterNotifications, communityMemberRevealedAccountsLoaded,
            communityMembersRevealedAccountsLoaded, curatedCommunitiesLoading,
            curatedCommunitiesLoaded, curatedCommunitiesLoadingFailed, curatedCommunityFound});
  }
  void loadGated() {
    seed({{"communities", {kGated}}});
    initAndLoad();
    // The load's own events are dropped, so indexes and name lists in a test start at what the
    // test itself sets off.
    mark();
  }
  template <class A>
  std::shared_ptr<A> eventArgs(std::size_t index) {
    // The index counts from the last mark, and at() throws when too few events came. An event
    // whose arguments are of another type gives null, which the slot test uses to tell success
    // from failure.
    return backend::argsAs<A>(events.at(index).second);
  }
};

TEST_F(CommunityJoinTest, InformationRequestsKeepTheirIntervalOnTheInjectedClock) {
  // The steps are offsets from a fixed start, so no outcome depends on the real time or on how
  // long the test takes.
  Clock::time_point now{std::chrono::hours(1000)};
  const Clock::time_point start = now;
  // The lambda holds now by reference: assigning now in the loop is what moves the service's
  // clock.
  service->setWallClock([&] { return now; });
  struct Step {
    std::chrono::seconds at;  // after the first request
    std::chrono::nanoseconds interval;
    bool posts;
  };
  // The stored time moves when a request posts, not when one is skipped. It goes 0, 10, 11, 21
  // minutes: had the skip at 5 been stored, the request at 10 would be only 5 minutes old and be
  // skipped too. At 20 the distance is 20 - 11 = 9, below ten; after the clock goes back it is 10
  // - 11 = -1, below even a zero interval; at 21 it is exactly 10 and posts.
  const std::vector<Step> steps = {
      {0s, 10min, true},      // the first link preview
      {5min, 10min, false},   // five minutes later: skipped
      {10min, 10min, true},   // exactly the interval after the stored time: posts
      {11min, 0ns, true},     // the communities screen: never skipped for time, resets the time
      {20min, 10min, false},  // nine minutes after that reset: skipped
      {10min, 0ns, false},    // the clock went back: even a zero interval waits
      {21min, 10min, true},   // ten minutes after the reset
  };
  std::size_t posted = 0;
  std::size_t skipped = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.at.count());
    now = start + step.at;
    service->requestCommunityInfo("0xg", false, false, step.interval);
    if (step.posts) {
      // Each posted fetch is taken in before the next step, so a step meets no answer left over
      // from an earlier one.
      takeResults(1);
      ++posted;
    } else {
      ++skipped;
    }
    // The skip lines add up over the whole loop, so the count is checked against the running
    // total: a wrong decision shows at its own step.
    EXPECT_EQ(linesAt("DBG", "requestCommunityInfo: skipping").size(), skipped);
  }
  // Four of the seven steps post, at 0, 10, 11 and 21 minutes, and three are skipped.
  EXPECT_EQ(paramsOf("tevuext_fetchCommunity").size(), posted);
}

TEST_F(CommunityJoinTest, AFetchedRecordKeepsTheCachedSettingsAndRequests) {
  // Settings and requests are seeded apart from the community and joined to it by communityId
  // during the load. The test guards against a fetched record simply taking the place of the
  // cached one, which would lose both.
  seed({{"communities", {kGated}},
        {"settings", {{{"communityId", "0xg"}, {"historyArchiveSupportEnabled", true}}}},
        {"requestsToJoin", {request("r1", "0xg", 1, kMe)}}});
  initAndLoad();
  // The setting has to be there before the fetch, or finding it afterwards would prove nothing.
  ASSERT_TRUE(service->getCommunityById("0xg").settings.historyArchiveSupportEnabled);
  service->requestCommunityInfo("0xg", false, true, 0ns);
  deliverTaskResults();
  const CommunityDto cached = service->getCommunityById("0xg");
  EXPECT_TRUE(cached.settings.historyArchiveSupportEnabled);
  EXPECT_EQ(idsOf(cached.pendingRequestsToJoin), std::vector<std::string>{"r1"});
}

TEST_F(CommunityJoinTest, TheJoinCheckWeighsTheAddressesAgainstTheMemberPermissions) {
  loadGated();
  // Half of the 10 that p1 asks for.
  standin_set_token_balance("0xa1", 1, "0xT0KEN", "5");
  service->asyncCheckPermissionsToJoin("0xg", {"0xa1"});
  deliverTaskResults();
  EXPECT_EQ(paramsOf("tevuext_checkPermissionsToJoinCommunity").at(0),
            JsonNode::parse(R"([{"communityId":"0xg","addresses":["0xa1"]}])"));
  ASSERT_EQ(eventNames(), std::vector<std::string>{"checkPermissionsToJoinResponse"});
  auto answer = eventArgs<CheckPermissionsToJoinResponseArgs>(0);
  EXPECT_EQ(answer->communityId, "0xg");
  EXPECT_FALSE(answer->checkPermissionsToJoinResponse.satisfied);
  // The answer lists p1 even though it is not met, so a screen can show what is missing.
  ASSERT_EQ(answer->checkPermissionsToJoinResponse.permissions.count("p1"), 1u);

  mark();
  // The balance now equals the amount asked for; the limit itself is enough.
  standin_set_token_balance("0xa1", 1, "0xT0KEN", "10");
  service->asyncCheckPermissionsToJoin("0xg", {"0xa1"});
  deliverTaskResults();
  answer = eventArgs<CheckPermissionsToJoinResponseArgs>(0);
  EXPECT_TRUE(answer->checkPermissionsToJoinResponse.satisfied);
  ASSERT_EQ(answer->checkPermissionsToJoinResponse.validCombinations.size(), 1u);
  EXPECT_EQ(answer->checkPermissionsToJoinResponse.validCombinations[0].address, "0xa1");

  // A refused check fails with its text, after the log line.
  mark();
  standin_script_error("tevuext_checkPermissionsToJoinCommunity", -32000, "node offline");
  service->asyncCheckPermissionsToJoin("0xg", {});
  deliverTaskResults();
  ASSERT_EQ(eventNames(), std::vector<std::string>{"checkPermissionsToJoinFailed"});
  EXPECT_EQ(eventArgs<CheckPermissionsToJoinFailedArgs>(0)->communityId, "0xg");
  // The backend's text is looked for inside the error, so wording put around it does not break the
  // test.
  EXPECT_NE(eventArgs<CheckPermissionsToJoinFailedArgs>(0)->error.find("node offline"),
            std::string::npos);
  EXPECT_EQ(errorLines("Error checking permissions to join: ").size(), 1u);
}

TEST_F(CommunityJoinTest, JoinCheckResultsAsTheSlotReadsThem) {
  struct Case {
    const char* text;
    const char* event;
    bool satisfied;
  };
  // What decides is whether "response" is there: the third case has an empty error and still
  // fails, because there is nothing to read an answer from.
  const std::vector<Case> cases = {
      {R"({"response":{"satisfied":true},"communityId":"0xg","error":""})",
       "checkPermissionsToJoinResponse", true},
      {R"({"communityId":"0xg","error":"boom"})", "checkPermissionsToJoinFailed", false},
      {R"({"communityId":"0xg","error":""})", "checkPermissionsToJoinFailed", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    mark();
    service->onAsyncCheckPermissionsToJoinDone(c.text);
    ASSERT_EQ(eventNames(), std::vector<std::string>{c.event});
    // The arguments are null for the two failure events, so these checks run for the first case
    // alone.
    if (auto ok = eventArgs<CheckPermissionsToJoinResponseArgs>(0)) {
      EXPECT_EQ(ok->checkPermissionsToJoinResponse.satisfied, c.satisfied);
      // The answer had no "permissions" key; that reads as an empty map and is no error.
      EXPECT_TRUE(ok->checkPermissionsToJoinResponse.permissions.empty());
    }
  }
  // The last case was a failure, so its event is still the one at index 0.
  EXPECT_EQ(eventArgs<CheckPermissionsToJoinFailedArgs>(0)->communityId, "0xg");
}

TEST_F(CommunityJoinTest, MessagesToSignOnePerAddressWithoutAnySecret) {
  loadGated();
  // The messages come back as the return value, in the order of the addresses, and no event
  // announces them.
  const auto toSign =
      service->generateJoiningCommunityRequestsForSigning(kMe, "0xg", {"0xa1", "0xa2"});
  ASSERT_EQ(toSign.size(), 2u);
  EXPECT_EQ(toSign[0].address, "0xa1");
  EXPECT_EQ(toSign[1].address, "0xa2");
  EXPECT_FALSE(toSign[0].data.empty());
  // The data differs per address, so a signature made for one message cannot stand in for the
  // other.
  EXPECT_NE(toSign[0].data, toSign[1].data);
  EXPECT_EQ(paramsOf("tevuext_generateJoiningCommunityRequestsForSigning").at(0),
            JsonNode::parse(R"(["0x04me","0xg",["0xa1","0xa2"]])"));
  EXPECT_TRUE(eventNames().empty());
  // No secret travels with the messages.
  const auto joinRaw =
      backend::callPrivateRPC("tevuext_generateJoiningCommunityRequestsForSigning",
                              JsonNode::array({kMe, "0xg", JsonNode::array({"0xa1"})}));
  EXPECT_FALSE(joinRaw.result.at(0).contains("password"));

  // A result that is no array gives none and is no failure; a refused call is.
  scriptResult("tevuext_generateJoiningCommunityRequestsForSigning", {{"data", "x"}});
  EXPECT_TRUE(service->generateJoiningCommunityRequestsForSigning(kMe, "0xg", {"0xa1"}).empty());
  EXPECT_TRUE(eventNames().empty());
  // Editing needs a joined community.
  EXPECT_TRUE(service->generateEditCommunityRequestsForSigning(kMe, "0xg", {"0xa1"}).empty());
  ASSERT_EQ(eventNames(), std::vector<std::string>{"communityEditSharedAddressesFailed"});
  EXPECT_EQ(errorLines("Error while generating edit community request").size(), 1u);
  // Records read leniently.
  EXPECT_EQ(toSignParams(JsonNode::parse(R"({"data":1,"account":"0xa"})")).data, "");
  EXPECT_EQ(toSignParams(JsonNode::parse(R"({"data":1,"account":"0xa"})")).address, "0xa");
  // The same holds for a record that is an array and not an object.
  EXPECT_EQ(toSignParams(JsonNode::parse("[]")).address, "");
}

TEST_F(CommunityJoinTest, ARequestToJoinIsFiledPendingAndCanBeCanceled) {
  loadGated();
  EXPECT_FALSE(service->isMyCommunityRequestPending("0xg"));
  // Addresses and signatures are parallel lists: "s1" belongs to "0xa1" and "s2" to "0xa2", so
  // both must keep the same order and length. The airdrop address is one of those shared.
  service->asyncRequestToJoinCommunity("0xg", "me.eth", {"0xa1", "0xa2"}, "0xa2", {"s1", "s2"});
  deliverTaskResults();
  EXPECT_EQ(paramsOf("tevuext_requestToJoinCommunity").at(0),
            JsonNode::parse(R"([{"communityId":"0xg","ensName":"me.eth",
              "addressesToReveal":["0xa1","0xa2"],"signatures":["s1","s2"],
              "airdropAddress":"0xa2"}])"));
  // The reply's notifications are passed on before the request is announced, which is why the
  // request is read from index 1.
  ASSERT_EQ(eventNames(), (std::vector<std::string>{"parseRawActivityCenterNotifications",
                                                    "communityMyRequestAdded"}));
  const auto added = eventArgs<CommunityRequestArgs>(1)->communityRequest;
  EXPECT_EQ(added.communityId, "0xg");
  // The request is the logged-in profile's own.
  global::userProfileInstance()->pubKey = added.publicKey;
  EXPECT_EQ(added.state, static_cast<int>(RequestToJoinState::Pending));
  EXPECT_TRUE(service->isMyCommunityRequestPending("0xg"));
  EXPECT_FALSE(service->waitingOnNewCommunityOwnerToConfirmRequestToRejoin("0xg"));

  mark();
  service->cancelRequestToJoinCommunity("0xg");
  // The backend wants the id of the request, not of the community, so the service has to find the
  // pending request in its cache first.
  EXPECT_EQ(paramsOf("tevuext_cancelRequestToJoinCommunity").at(0),
            (JsonNode::array({JsonNode{{"id", added.id}}})));
  // The order is the reverse of filing: the cancel is announced first, then the notifications.
  ASSERT_EQ(eventNames(), (std::vector<std::string>{"requestToJoinCommunityCanceled",
                                                    "parseRawActivityCenterNotifications"}));
  const auto canceled = eventArgs<CanceledCommunityRequestArgs>(0);
  EXPECT_EQ(canceled->requestId, added.id);
  EXPECT_EQ(canceled->pubKey, added.publicKey);
  EXPECT_FALSE(service->isMyCommunityRequestPending("0xg"));
  // Nothing left to cancel: nothing sent, nothing logged.
  mark();
  service->cancelRequestToJoinCommunity("0xg");
  // The cancel above removed the cached request, so the second one ends before it makes a backend
  // call.
  EXPECT_TRUE(methods().empty());

  // An unsigned address is refused by the backend and fails the request.
  mark();
  service->asyncRequestToJoinCommunity("0xg", "", {"0xa1"}, "", {""});
  deliverTaskResults();
  ASSERT_EQ(eventNames(), std::vector<std::string>{"communityMyRequestFailed"});
  EXPECT_EQ(errorLines("Error requesting to join the community").size(), 1u);

  // Unknown communities.
  EXPECT_FALSE(service->isMyCommunityRequestPending("0xnone"));
  EXPECT_EQ(errorLines("IsMyCommunityRequestPending failed: unknown community").size(), 1u);
  EXPECT_FALSE(service->waitingOnNewCommunityOwnerToConfirmRequestToRejoin("0xnone"));
  service->cancelRequestToJoinCommunity("0xnone");
  EXPECT_EQ(errorLines("Cancel request to join community failed: unknown community").size(), 1u);
}

TEST_F(CommunityJoinTest, RequestToJoinResultsAsTheSlotReadsThem) {
  loadGated();
  const std::string req = R"({"id":"rX","publicKey":"0x04me","communityId":"0xg","state":1})";
  const std::string unknown = R"({"id":"rU","publicKey":"0x04me","communityId":"0xu","state":1})";
  // Wraps a result in the complete text the slot receives, with 0xg as the community and no error,
  // so a case only spells out the result.
  auto reply = [](const std::string& result) {
    return R"({"response":{"jsonrpc":"2.0","id":1,"result":)" + result +
           R"(},"communityId":"0xg","error":""})";
  };
  struct Case {
    std::string text;
    std::vector<std::string> events;
    std::string failure;
  };
  // The request twice gives one event per element after a single one for the notifications. An
  // empty array is a success with nothing to announce, while a missing key is a failure. In the
  // fourth case the unknown 0xu comes first and ends the reading, so the good request after it is
  // not announced. An object in place of the array fails with the JSON library's own message.
  const std::vector<Case> cases = {
      {reply(R"({"requestsToJoinCommunity":[)" + req + "," + req +
             R"(],"activityCenterNotifications":[{"id":"n"}]})"),
       {"parseRawActivityCenterNotifications", "communityMyRequestAdded",
        "communityMyRequestAdded"},
       ""},
      {reply(R"({"requestsToJoinCommunity":[]})"), {}, ""},
      {reply(R"({"activityCenterNotifications":null})"),
       {"communityMyRequestFailed"},
       "no 'requestsToJoinCommunity' key in response"},
      {reply(R"({"requestsToJoinCommunity":[)" + unknown + "," + req + "]}"),
       {"communityMyRequestFailed"},
       "no 'requestsToJoinCommunity' key in response"},
      {reply(R"({"requestsToJoinCommunity":{}})"), {"communityMyRequestFailed"}, "array expected"},
      {R"({"error":"refused","communityId":"0xg"})", {"communityMyRequestFailed"}, "refused"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    mark();
    service->onAsyncRequestToJoinCommunityDone(c.text);
    EXPECT_EQ(eventNames(), c.events);
    if (!c.failure.empty()) {
      // The failure is the last event expected of a case, hence the index.
      const auto failed = eventArgs<CommunityRequestFailedArgs>(c.events.size() - 1);
      EXPECT_EQ(failed->communityId, "0xg");
      EXPECT_NE(failed->error.find(c.failure), std::string::npos) << failed->error;
    }
  }
  // mark() does not drop the log lines, so this one from the fourth case is still counted after
  // the later cases.
  EXPECT_EQ(errorLines("Request to join for an unknown community").size(), 1u);
  // Both are from the first case, which stored rX once for each element; the fourth case stopped
  // before its rX and added none.
  EXPECT_EQ(service->getCommunityById("0xg").pendingRequestsToJoin.size(), 2u);
}

// A notification of the reply that cannot be read is left out by the service's handler of
// the raw notifications: the join still succeeds and its request stays pending.
TEST_F(CommunityJoinTest, AnUnreadableNotificationCostsTheJoinNothing) {
  loadGated();
  // The reply pairs a notification whose "albumMessages" is an object with a readable one, n2, so
  // the test can tell leaving out one element from dropping the whole list.
  service->onAsyncRequestToJoinCommunityDone(
      R"({"response":{"jsonrpc":"2.0","id":1,"result":{"requestsToJoinCommunity":[)"
      R"({"id":"rX","publicKey":"0x04me","communityId":"0xg","state":1}],)"
      R"("activityCenterNotifications":[{"id":"nbad","albumMessages":{}},{"id":"n2"}]}},)"
      R"("communityId":"0xg","error":""})");
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"parseRawActivityCenterNotifications",
                                                    "communityMyRequestAdded"}));
  EXPECT_EQ(idsOf(service->getCommunityById("0xg").pendingRequestsToJoin),
            std::vector<std::string>{"rX"});
  const auto leftOut = errorLines("element left out");
  // One line for two notifications: n2 was read without complaint.
  ASSERT_EQ(leftOut.size(), 1u);
  // The line names the element and the service that left it out, which is what makes a bad record
  // traceable in the log.
  EXPECT_NE(leftOut[0].find("id=nbad"), std::string::npos) << leftOut[0];
  EXPECT_NE(leftOut[0].find("community-service"), std::string::npos) << leftOut[0];
}

TEST_F(CommunityJoinTest, EditingSharedAddressesAnswersWithItsOwnEvents) {
  loadGated();
  // The request goes to the backend although 0xg is not joined; the refusal comes from there, so
  // the parameters can still be checked below.
  service->asyncEditSharedAddresses("0xg", {"0xa1"}, "0xa1", {"s1"});
  deliverTaskResults();
  // The stand-in edits only for a member.
  ASSERT_EQ(eventNames(), std::vector<std::string>{"communityEditSharedAddressesFailed"});
  EXPECT_EQ(errorLines("Error editing shared addresses").size(), 1u);
  EXPECT_EQ(paramsOf("tevuext_editSharedAddressesForCommunity").at(0),
            JsonNode::parse(R"([{"communityId":"0xg","addressesToReveal":["0xa1"],
              "signatures":["s1"],"airdropAddress":"0xa1"}])"));
  mark();
  service->onAsyncEditSharedAddressesDone(R"({"response":{},"communityId":"0xg","error":""})");
  ASSERT_EQ(eventNames(), std::vector<std::string>{"communityEditSharedAddressesSucceded"});
  EXPECT_EQ(eventArgs<CommunityIdArgs>(0)->communityId, "0xg");
}

TEST_F(CommunityJoinTest, RevealedAccountsOfOneMemberOrOfAll) {
  // One member, 0x04m, has revealed one account; the other lookups below differ from this in the
  // member or in the community.
  seed({{"communities", {kGated}},
        {"revealedAccounts",
         {{{"communityId", "0xg"},
           {"publicKey", "0x04m"},
           {"revealedAccounts",
            {{{"address", "0xa"}, {"chain_ids", {1}}, {"isAirdropAddress", true}}}}}}}});
  initAndLoad();
  mark();
  service->asyncGetRevealedAccountsForMember("0xg", "0x04m");
  deliverTaskResults();
  // This call takes its parameters by position, the community and then the member, unlike the join
  // calls with their named fields.
  EXPECT_EQ(paramsOf("tevuext_getRevealedAccounts").at(0), JsonNode::parse(R"(["0xg","0x04m"])"));
  auto one = eventArgs<CommunityMemberRevealedAccountsArgs>(0);
  EXPECT_EQ(one->memberPubkey, "0x04m");
  ASSERT_EQ(one->memberRevealedAccounts.size(), 1u);
  EXPECT_TRUE(one->memberRevealedAccounts[0].isAirdropAddress);
  // Nobody else revealed anything: empty events.
  mark();
  // An empty answer still sends its event, so a screen that waits for the accounts is not left
  // waiting.
  service->asyncGetRevealedAccountsForMember("0xg", "0x04other");
  deliverTaskResults();
  EXPECT_TRUE(eventArgs<CommunityMemberRevealedAccountsArgs>(0)->memberRevealedAccounts.empty());
  mark();
  service->asyncGetRevealedAccountsForAllMembers("0xnone");
  deliverTaskResults();
  EXPECT_TRUE(eventArgs<CommunityMembersRevealedAccountsArgs>(0)->membersRevealedAccounts.empty());
  // A failure is one log line, no event.
  mark();
  standin_script_error("tevuext_getRevealedAccounts", -32000, "gone");
  service->asyncGetRevealedAccountsForMember("0xg", "0x04m");
  deliverTaskResults();
  EXPECT_TRUE(eventNames().empty());
  EXPECT_EQ(errorLines("error while getting the community members' revealed addressesses").size(),
            1u);
}

TEST_F(CommunityJoinTest, TheDirectoryListsDescribedThenIdOnlyCommunities) {
  loadGated();
  // The described community a is keyed by its id, while b is a bare id that is featured as well.
  // The list below keeps this order, described entries first.
  const JsonNode directory = {
      {"communities", {{"a", {{"id", "a"}, {"name", "A"}, {"description", "first"}}}}},
      {"unknownCommunities", {"b"}},
      {"contractFeaturedCommunities", {"b"}}};
  ASSERT_EQ(standin_set_curated(directory.dump().c_str()), 1);
  service->asyncLoadCuratedCommunities();
  deliverTaskResults();
  ASSERT_EQ(eventNames(),
            (std::vector<std::string>{"curatedCommunitiesLoading", "curatedCommunitiesLoaded"}));
  // Index 0 is the event that loading began, and the list comes with the second one.
  const auto list = eventArgs<CommunitiesArgs>(1)->communities;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id, "a");
  EXPECT_TRUE(list[0].listedInDirectory);
  // Being listed and being featured are separate flags: both communities are listed, but the
  // featured ids name b alone.
  EXPECT_FALSE(list[0].featuredInDirectory);
  EXPECT_EQ(list[1].id, "b");
  EXPECT_TRUE(list[1].listedInDirectory);
  EXPECT_TRUE(list[1].featuredInDirectory);
  EXPECT_EQ(list[1].name, "");
  // The flags are written to the cache as well as sent with the event; the later steps build on
  // this.
  EXPECT_TRUE(service->getCommunityById("b").featuredInDirectory);

  // Without "contractFeaturedCommunities" the load fails and the cache keeps what it had.
  mark();
  const auto before = cachedIds();
  // This reply describes a new community c. That the cached ids stay the same shows that the
  // missing key is noticed before anything is stored.
  service->onAsyncLoadCuratedCommunitiesDone(
      R"({"response":{"result":{"communities":{"c":{"id":"c"}},"unknownCommunities":[]}},"error":""})");
  EXPECT_EQ(eventNames(), std::vector<std::string>{"curatedCommunitiesLoadingFailed"});
  EXPECT_EQ(cachedIds(), before);
  // The lower-case line is for a reply that could not be read. A failed call, tried next, logs
  // with a capital E, so the two counts do not mix.
  const auto failed = errorLines("error loading curated communities: ");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_NE(failed[0].find("contractFeaturedCommunities"), std::string::npos);
  mark();
  service->onAsyncLoadCuratedCommunitiesDone(R"({"error":"offline"})");
  EXPECT_EQ(eventNames(), std::vector<std::string>{"curatedCommunitiesLoadingFailed"});
  EXPECT_EQ(errorLines("Error loading curated communities").size(), 1u);

  // A description found for the id-only entry: it keeps its directory flags, and the
  // communities screen hears of it.
  mark();
  // The signal's record says nothing of the directory, so the flags checked afterwards must come
  // from the cached entry b.
  backend::signals::CommunitySignal found;
  found.community.id = "b";
  found.community.name = "B";
  found.community.description = "found";
  bus->emit("signal:community.found", std::make_shared<backend::signals::CommunitySignal>(found));
  ASSERT_EQ(eventNames(),
            (std::vector<std::string>{"curatedCommunityFound", "communityDataImported"}));
  // The second event carries the record with its new name, the same event a fetch by id sends.
  EXPECT_EQ(eventArgs<CommunityArgs>(1)->community.name, "B");
  EXPECT_TRUE(service->getCommunityById("b").featuredInDirectory);
  // A later id-only entry does not wipe the description out.
  mark();
  // "communities" being null counts as no described entries and does not fail the load, unlike a
  // missing "contractFeaturedCommunities".
  service->onAsyncLoadCuratedCommunitiesDone(
      R"({"response":{"result":{"communities":null,"unknownCommunities":["b"],
          "contractFeaturedCommunities":[]}},"error":""})");
  EXPECT_EQ(service->getCommunityById("b").name, "B");
  // The description stays, but the flags follow the latest load: b is not among the featured ids
  // any more.
  EXPECT_FALSE(service->getCommunityById("b").featuredInDirectory);
}

}  // namespace
}  // namespace services::community::testing
