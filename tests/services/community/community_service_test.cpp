#include <cstdlib>
#include <string>
#include <vector>

#include "backend/rpc.h"
#include "community_fixture.h"
#include "core/tasks/read_ahead.h"
#include "services/community/communities_load.h"

namespace services::community {
namespace {

using core::json::JsonNode;

using testing::request;

// Narrows the shared fixture to three recorded signals. Tests compare the whole list of event
// names, so recording a further signal here could break their exact expectations.
class CommunityServiceTest : public testing::CommunityServiceTest {
 protected:
  void SetUp() override {
    testing::CommunityServiceTest::SetUp();
    record({communityDataLoaded, communityUpdated, communitySpectated});
  }
};

// Builds a joined community with one category. The category id contains the community id, as in
// "cat-0xa", so a collapsed-category record can point at exactly one community.
JsonNode community(const std::string& id, const std::string& name) {
  return {{"id", id},
          {"name", name},
          {"joined", true},
          {"categories", {{"k", {{"category_id", "cat-" + id}, {"name", "Talk"}}}}}};
}

// The seeded order C, A, B is neither sorted nor reversed, so a cache that reordered its entries
// would be noticed. Records for "0xgone", which is not among the communities, check that strays do
// not disturb the rest.
TEST_F(CommunityServiceTest, LoadsEveryCommunityInTheBackendsOrderWithItsRequestsAndSettings) {
  EXPECT_TRUE(service->getAllCommunities().empty());
  seed({{"communities", {community("0xc", "C"), community("0xa", "A"), community("0xb", "B")}},
        {"settings",
         {{{"communityId", "0xa"}, {"historyArchiveSupportEnabled", true}},
          {{"communityId", "0xgone"}, {"historyArchiveSupportEnabled", true}}}},
        {"requestsToJoin",
         {request("r1", "0xa", 1), request("r2", "0xa", 2), request("r3", "0xa", 3),
          request("r4", "0xa", 4), request("r5", "0xa", 7), request("r6", "0xa", 5),
          request("r7", "0xgone", 1)}},
        {"collapsedCategories", {{{"communityId", "0xb"}, {"categoryId", "cat-0xc"}}}}});
  initAndLoad();

  EXPECT_EQ(eventNames(), std::vector<std::string>{"communityDataLoaded"});
  EXPECT_EQ(cachedIds(), (std::vector<std::string>{"0xc", "0xa", "0xb"}));
  // The peek reads the cache itself, in the same order.
  ASSERT_EQ(service->peekAllCommunities().size(), 3u);
  // Comparing addresses, not values, shows that both peeks refer to the same cached element and
  // that no copy is made.
  EXPECT_EQ(&service->peekAllCommunities()[1], &service->peekCommunityById("0xa"));
  EXPECT_NE(service->communityTags(), "");
  // The last argument of each seeded request is its state, and the state picks the list: 1 and 5
  // go to pending, 2 to declined, 4 to canceled and 7 to waiting for shared addresses. The request
  // in state 3 is expected in none of these four lists.
  const CommunityDto a = service->getCommunityById("0xa");
  EXPECT_TRUE(a.settings.historyArchiveSupportEnabled);
  auto ids = [](const std::vector<CommunityMembershipRequestDto>& requests) {
    std::vector<std::string> out;
    for (const auto& r : requests) out.push_back(r.id);
    return out;
  };
  // Within a list the backend's order is kept, so r1 comes before r6.
  EXPECT_EQ(ids(a.pendingRequestsToJoin), (std::vector<std::string>{"r1", "r6"}));
  EXPECT_EQ(ids(a.declinedRequestsToJoin), std::vector<std::string>{"r2"});
  EXPECT_EQ(ids(a.canceledRequestsToJoin), std::vector<std::string>{"r4"});
  EXPECT_EQ(ids(a.waitingForSharedAddressesRequestsToJoin), std::vector<std::string>{"r5"});
  // The collapsed id counts whatever community it came from.
  EXPECT_TRUE(service->getCommunityById("0xc").categories.at(0).collapsed);
  // The seeded record names community 0xb but category "cat-0xc". Matching goes by the category id
  // alone, so 0xc's category is collapsed and 0xb's own stays open.
  EXPECT_FALSE(service->getCommunityById("0xb").categories.at(0).collapsed);
  // The line comes from r7, the one request whose community is missing; the stray settings record
  // adds no second line of this kind.
  EXPECT_EQ(consoleLinesWith("community was not found for community request").size(), 1u);
  // An empty or unknown id yields a record with an empty id, which is how callers can tell that
  // nothing was found.
  EXPECT_EQ(service->getCommunityById("").id, "");
  EXPECT_EQ(service->getCommunityById("0xnone").id, "");
}

// A null result where a list is expected counts as an empty list: the load neither fails nor
// withholds its signal.
TEST_F(CommunityServiceTest, NullResultsStillLoad) {
  seed({{"communities", {community("0xa", "A")}}});
  scriptResult("tevuext_allNonApprovedCommunitiesRequestsToJoin", nullptr);
  scriptResult("tevuext_collapsedCommunityCategories", nullptr);
  initAndLoad();
  EXPECT_EQ(eventNames(), std::vector<std::string>{"communityDataLoaded"});
  EXPECT_EQ(cachedIds(), std::vector<std::string>{"0xa"});
}

// Runs the load once without a failure and once with each of the five calls refused, and checks
// which part of the data is lost. Everything is seeded for one community, so each missing piece
// can be traced to one call.
TEST_F(CommunityServiceTest, TheFiveCallsGoInOrderAndOnlyAFailedCommunitiesCallFailsTheLoad) {
  seed({{"communities", {community("0xa", "A")}},
        {"settings", {{{"communityId", "0xa"}, {"historyArchiveSupportEnabled", true}}}},
        {"requestsToJoin", {request("r1", "0xa", 1)}},
        {"collapsedCategories", {{{"communityId", "0xa"}, {"categoryId", "cat-0xa"}}}}});
  struct Case {
    // Empty for the round in which no call fails.
    const char* failing;
    bool loads;
    // Tells which pieces must still reach the community. A refused side call costs its own piece
    // and leaves the others in place.
    bool settings, requests, collapsed;
  };
  const Case cases[] = {
      {"", true, true, true, true},
      {"tevuext_communityTags", true, true, true, true},
      {"tevuext_communities", false, false, false, false},
      {"tevuext_getCommunitiesSettings", true, false, true, true},
      {"tevuext_allNonApprovedCommunitiesRequestsToJoin", true, true, false, true},
      {"tevuext_collapsedCommunityCategories", true, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failing);
    // A fresh service gives each round an empty cache; without it, data from the previous round
    // would hide a piece that failed to load. Events, console and call mark are reset for the same
    // reason.
    service->release();
    service = newService(bus, pool, nullptr, nullptr, nullptr);
    events.clear();
    clearConsole();
    mark();
    // Each round expects at most one error line, so a scripted error must be used up within its
    // own round and not spill into the next.
    if (*c.failing != 0) standin_script_error(c.failing, -32000, "refused");
    initAndLoad();
    // In order; a refused communities call ends the load there.
    std::vector<std::string> calls = {
        "tevuext_communityTags", "tevuext_communities", "tevuext_getCommunitiesSettings",
        "tevuext_allNonApprovedCommunitiesRequestsToJoin", "tevuext_collapsedCommunityCategories"};
    // Keeps the tags call and the communities call; the remaining three are not made once the list
    // itself is refused.
    if (!c.loads) calls.resize(2);
    EXPECT_EQ(methods(), calls);
    // A refusal is logged even when the load goes on, so a failed tags call gives one error line
    // and still announces the data.
    EXPECT_EQ(errorLines("error loading communities data").size(), *c.failing != 0 ? 1u : 0u);
    EXPECT_EQ(eventNames(), c.loads ? std::vector<std::string>{"communityDataLoaded"}
                                    : std::vector<std::string>{});
    const CommunityDto a = service->getCommunityById("0xa");
    EXPECT_EQ(a.id, c.loads ? "0xa" : "");
    EXPECT_EQ(a.settings.historyArchiveSupportEnabled, c.settings);
    EXPECT_EQ(a.pendingRequestsToJoin.size(), c.requests ? 1u : 0u);
    // After a failed load the looked-up record is empty, so the category list is checked before
    // its first element is read.
    EXPECT_EQ(!a.categories.empty() && a.categories[0].collapsed, c.collapsed);
  }
}

// One record the client cannot place costs nothing else of the login's load: a request to join
// in a state outside 1..7 is left out with a WARN, a community that cannot be read with an
// ERROR; "communityDataLoaded" still goes out.
TEST_F(CommunityServiceTest, OneOddRecordDoesNotStopTheLoad) {
  JsonNode unreadable = community("0xbad", "Bad");
  // The chat type 9 is what makes this record unreadable. It sits between two good communities, so
  // the check also shows that reading goes on after the bad one.
  unreadable["chats"] = {{"c", {{"id", "c"}, {"chatType", 9}}}};
  seed({{"communities", {community("0xa", "A"), unreadable, community("0xb", "B")}}});
  // States 9 and 0 lie on either side of the accepted range 1..7. One belongs to each community,
  // and r1 between them must still be placed.
  scriptResult("tevuext_allNonApprovedCommunitiesRequestsToJoin",
               {request("r0", "0xa", 9), request("r1", "0xa", 1), request("r2", "0xb", 0)});
  initAndLoad();
  EXPECT_EQ(eventNames(), std::vector<std::string>{"communityDataLoaded"});
  EXPECT_EQ(cachedIds(), (std::vector<std::string>{"0xa", "0xb"}));
  EXPECT_EQ(testing::idsOf(service->getCommunityById("0xa").pendingRequestsToJoin),
            std::vector<std::string>{"r1"});
  EXPECT_TRUE(service->getCommunityById("0xb").pendingRequestsToJoin.empty());
  const auto warnings = consoleLinesWith("request to join with an unknown state left out");
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("WRN "), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("requestId=r0"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("requestId=r2"), std::string::npos) << warnings[1];
  const auto leftOut = errorLines("element left out");
  ASSERT_EQ(leftOut.size(), 1u);
  EXPECT_NE(leftOut[0].find("id=0xbad"), std::string::npos) << leftOut[0];
  // The unreadable community is reported as a single left-out element; this other message is for a
  // load that fails as a whole.
  EXPECT_TRUE(errorLines("error loading all communities: ").empty());
}

// The load task reads its reply on the worker; the slot takes what was read and reads the text
// only when nothing was kept for it. The task's reading and the text disagree here on purpose.
TEST_F(CommunityServiceTest, TheSlotTakesWhatTheTaskReadAndElseReadsTheText) {
  // Builds a reply with one community and null for the other results, so the id found in the cache
  // shows which source was read.
  const auto reply = [](const char* id) {
    return R"({"communities":{"result":[{"id":")" + std::string(id) +
           R"(","name":"N"}]},"tags":{"result":null},"settings":{"result":null},)"
           R"("nonAprrovedRequestsToJoin":{"result":null},)"
           R"("collapsedCommunityCategories":{"result":null},"error":""})";
  };
  core::tasks::QObjectTaskArg arg;
  // The task finds its receiver by this pointer and the slot's name, so the service must be alive
  // until the queued signal has been delivered.
  arg.vptr = reinterpret_cast<std::uintptr_t>(service->vptr());
  arg.slot = "asyncCommunitiesDataLoaded";
  // The text says 0xa while the reading returns 0xb. If the slot parsed the text in spite of the
  // kept reading, 0xa would appear in the cache.
  core::tasks::finishReadAhead(arg, JsonNode::parse(reply("0xa")), [&reply](std::string_view) {
    return readCommunitiesLoad(reply("0xb"));
  });
  // Finishing the task queues a signal and does not touch the cache; the slot runs when the
  // signals are delivered below.
  ASSERT_EQ(services::testing::fake().queuedSignals().size(), 1u);
  const std::string sent = services::testing::fake().queuedSignals()[0].payload;
  EXPECT_TRUE(sent.starts_with("{\"readAhead\":")) << sent;
  services::testing::fake().deliverSignals();
  EXPECT_EQ(cachedIds(), std::vector<std::string>{"0xb"});
  // The same text again: what was read was taken, so the slot reads the text.
  service->asyncCommunitiesDataLoaded(sent);
  // The second load adds 0xa behind 0xb: a community that is cached but absent from a later reply
  // stays.
  EXPECT_EQ(cachedIds(), (std::vector<std::string>{"0xb", "0xa"}));
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"communityDataLoaded", "communityDataLoaded"}));
}

// The reply's list is read from its own text: a community record with a repeated member is
// read as every record is (the later value wins) instead of failing the whole load, while a
// reply the whole reading refuses still fails the load with the reading's error, as before.
TEST_F(CommunityServiceTest, TheListIsReadFromTheReplysText) {
  // The part shared by every reply. The collapsed id "cat" matches the category of 0xa in the
  // list, which the loaded case checks.
  const std::string sides =
      R"("tags":{"result":{"t":1}},"settings":{"result":null},)"
      R"("nonAprrovedRequestsToJoin":{"result":null},)"
      R"("collapsedCommunityCategories":{"result":[{"categoryId":"cat"}]},"error":"")";
  // The second record carries "name" twice, "Old" and then "B". This list is in each case, so the
  // refusals come from the text around it and not from the repeated name.
  const std::string list = R"([{"id":"0xa","name":"A","joined":true,)"
                           R"("categories":{"k":{"category_id":"cat","name":"Talk"}}},)"
                           R"({"id":"0xb","name":"Old","name":"B"}])";
  struct Case {
    std::string reply;
    std::vector<std::string> ids;  // none: the load fails
    std::string failure;
  };
  // The first reply repeats "tags", the second has text after its end and the third repeats
  // "result" beside the list, so all three are refused. The last adds further members around the
  // list, which do no harm.
  const Case cases[] = {
      {R"({"communities":{"result":)" + list + R"(},"tags":{"result":1},)" + sides + "}",
       {},
       "Unexpected duplicated field name"},
      {R"({"communities":{"result":)" + list + R"(},)" + sides + "} x", {}, ""},
      {R"({"communities":{"result":)" + list + R"(,"result":[]},)" + sides + "}",
       {},
       "Unexpected duplicated field name"},
      {R"({"communities":{"jsonrpc":"2.0","result":)" + list + R"(,"id":1,"error":null},)" + sides +
           "}",
       {"0xa", "0xb"},
       ""},
  };
  // The refused replies first: the cache stays empty until the last one loads.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    events.clear();
    clearConsole();
    service->asyncCommunitiesDataLoaded(c.reply);
    EXPECT_EQ(cachedIds(), c.ids);
    const auto failed = errorLines("error loading all communities: ");
    if (c.ids.empty()) {
      EXPECT_TRUE(eventNames().empty());
      ASSERT_EQ(failed.size(), 1u);
      // An empty expected text is found at position 0 of any line, so the case with trailing text
      // checks that a failure was logged but not how it was worded.
      EXPECT_NE(failed[0].find(c.failure), std::string::npos) << failed[0];
      continue;
    }
    EXPECT_EQ(eventNames(), std::vector<std::string>{"communityDataLoaded"});
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(service->getCommunityById("0xb").name, "B");
    EXPECT_TRUE(service->getCommunityById("0xa").categories.at(0).collapsed);
    EXPECT_EQ(service->communityTags(), R"({"t":1})");
  }

  // Through the load task as well: the backend's list reaches the slot as the backend wrote it,
  // so the repeated member no longer fails the load on the worker.
  service->release();
  service = newService(bus, pool, nullptr, nullptr, nullptr);
  events.clear();
  clearConsole();
  // Scripted as raw text because a JsonNode cannot hold the same member twice; building the reply
  // from nodes would lose the repetition under test.
  standin_script_reply("tevuext_communities",
                       (R"({"jsonrpc":"2.0","id":1,"result":)" + list + "}").c_str());
  initAndLoad();
  EXPECT_EQ(eventNames(), std::vector<std::string>{"communityDataLoaded"});
  EXPECT_EQ(cachedIds(), (std::vector<std::string>{"0xa", "0xb"}));
  EXPECT_EQ(service->getCommunityById("0xb").name, "B");
  EXPECT_TRUE(errorLines("error loading communities data").empty());
}

// Starts without a load, so the community enters the cache through spectating alone. The update is
// announced before the spectating, which is why the second event is the one examined.
TEST_F(CommunityServiceTest, SpectatingCachesTheCommunityAndAnnouncesIt) {
  JsonNode watched = community("0xw", "W");
  watched["joined"] = false;
  // The settings are seeded too, and the announced community must already carry them, not receive
  // them later.
  seed({{"communities", {watched}},
        {"settings", {{{"communityId", "0xw"}, {"historyArchiveSupportEnabled", true}}}}});
  service->spectateCommunity("0xw");
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"communityUpdated", "communitySpectated"}));
  const auto spectated = backend::argsAs<CommunityArgs>(events.at(1).second);
  ASSERT_TRUE(spectated);
  EXPECT_EQ(spectated->community.id, "0xw");
  EXPECT_TRUE(spectated->community.spectated);
  EXPECT_TRUE(spectated->community.settings.historyArchiveSupportEnabled);
  EXPECT_TRUE(spectated->fromUserAction);
  EXPECT_FALSE(spectated->isPendingOwnershipRequest);
  EXPECT_TRUE(service->getCommunityById("0xw").spectated);

  // Already spectated: nothing is asked again.
  events.clear();
  // The count is compared with its earlier value because the first spectating has already made
  // this call.
  const auto before = countOf("tevuext_spectateCommunity");
  service->spectateCommunity("0xw");
  EXPECT_EQ(countOf("tevuext_spectateCommunity"), before);
  EXPECT_TRUE(events.empty());
}

// The fetched record knows nothing of the user's own pending request: spectating keeps the
// cached requests to join.
TEST_F(CommunityServiceTest, SpectatingKeepsTheOwnPendingRequest) {
  JsonNode watched = community("0xw", "W");
  watched["joined"] = false;
  seed({{"communities", {watched}},
        {"settings", {{{"communityId", "0xw"}, {"historyArchiveSupportEnabled", true}}}},
        {"requestsToJoin", {request("mine", "0xw", 1, testing::kMe)}}});
  initAndLoad();
  ASSERT_EQ(testing::idsOf(service->getCommunityById("0xw").pendingRequestsToJoin),
            std::vector<std::string>{"mine"});
  events.clear();
  service->spectateCommunity("0xw");
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"communityUpdated", "communitySpectated"}));
  const CommunityDto cached = service->getCommunityById("0xw");
  EXPECT_TRUE(cached.spectated);
  EXPECT_EQ(testing::idsOf(cached.pendingRequestsToJoin), std::vector<std::string>{"mine"});
  // The announced copy must hold the request as well as the cache, since a listener may work from
  // the event alone.
  const auto spectated = backend::argsAs<CommunityArgs>(events.at(1).second);
  EXPECT_EQ(testing::idsOf(spectated->community.pendingRequestsToJoin),
            std::vector<std::string>{"mine"});
}

// A community that is both joined and has the user as a member is turned away before any backend
// call is made, so nothing is announced either.
TEST_F(CommunityServiceTest, AJoinedMemberCommunityIsNotSpectated) {
  JsonNode joined = community("0xj", "J");
  joined["isMember"] = true;
  seed({{"communities", {joined}}});
  initAndLoad();
  events.clear();
  service->spectateCommunity("0xj");
  EXPECT_EQ(countOf("tevuext_spectateCommunity"), 0u);
  EXPECT_TRUE(events.empty());
}

// Covers three malformed results and one refused call. Each gives one error line and leaves both
// the events and the cache untouched.
TEST_F(CommunityServiceTest, SpectatingRefusalsAreLoggedAndAnnounceNothing) {
  struct Case {
    JsonNode result;
    const char* logged;
  };
  // Each result gets one step further than the one before: nothing at all, then no communities,
  // then communities without settings. The last shows that a usable community is not cached when
  // its settings are missing.
  const Case cases[] = {
      {nullptr, "result is nil"},
      {{{"communities", JsonNode::array()}}, "no 'communities' key in response"},
      {{{"communities", {community("0xw", "W")}}}, "no 'communitiesSettings' key in response"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    clearConsole();
    scriptResult("tevuext_spectateCommunity", c.result);
    service->spectateCommunity("0xw");
    EXPECT_EQ(errorLines(c.logged).size(), 1u);
  }
  clearConsole();
  service->spectateCommunity("0xunknown");  // the stand-in refuses it
  EXPECT_EQ(errorLines("Error joining the community").size(), 1u);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(service->getAllCommunities().empty());
}

}  // namespace
}  // namespace services::community

namespace services::community {
namespace {

using core::json::JsonNode;

// The stand-in's channel checks weigh a channel's permissions against its balance and ENS
// tables.
TEST_F(CommunityServiceTest, ChannelChecksFollowTheTokenBalancesAndEnsNames) {
  // Needs an amount of 2, so a balance of 1 tests the step just below the threshold.
  const JsonNode criterion = {
      {"type", 1}, {"contract_addresses", {{"1", "0xT"}}}, {"symbol", "TK"}, {"amount", "2"}};
  const JsonNode ens = {{"type", 5}, {"ens_pattern", "*.eth"}};
  // Permission type 3 on "tk" decides the view-only check and type 4 on "named" the view-and-post
  // check. A check that no permission covers counts as satisfied, so "open" passes both for any
  // address.
  const JsonNode seeded = {
      {"name", "Gated"},
      {"chats", {{"tk", {{"id", "tk"}}}, {"named", {{"id", "named"}}}, {"open", {{"id", "open"}}}}},
      {"tokenPermissions",
       {{"p1", {{"id", "p1"}, {"type", 3}, {"chat_ids", {"tk"}}, {"token_criteria", {criterion}}}},
        {"p2", {{"id", "p2"}, {"type", 4}, {"chat_ids", {"named"}}, {"token_criteria", {ens}}}}}}};
  char* id = standin_seed_community(seeded.dump().c_str(), "owner");
  // Must come before the copy, because building a std::string from a null pointer is undefined.
  ASSERT_NE(id, nullptr);
  const std::string communityId = id;
  std::free(id);
  // Returns one compact line per address: "v" when the view-only check passes, "p" when
  // view-and-post does, "-" for a failure. "tk=-p" thus means that viewing is not satisfied and
  // posting is.
  auto check = [&](const char* address) {
    const JsonNode request = {{"communityId", communityId}, {"addresses", {address}}};
    const auto reply = backend::callPrivateRPC("tevuext_checkAllCommunityChannelsPermissions",
                                               JsonNode::array({request}));
    std::string out;
    for (const char* channel : {"tk", "named", "open"}) {
      // Channels are keyed by the community id followed by the short channel id, as in communityId
      // + "tk".
      const JsonNode& checks = reply.result["channels"][communityId + channel];
      out += std::string(channel) + "=" +
             (checks["viewOnlyPermissions"]["satisfied"].get<bool>() ? "v" : "-") +
             (checks["viewAndPostPermissions"]["satisfied"].get<bool>() ? "p" : "-") + " ";
    }
    return out;
  };
  EXPECT_EQ(check("0xa"), "tk=-p named=v- open=vp ");
  standin_set_token_balance("0xA", 1, "0xt", "1");
  EXPECT_EQ(check("0xa"), "tk=-p named=v- open=vp ");
  // A balance of 2 reaches the required amount and turns "tk=-p" into "tk=vp". The contract is
  // written "0xt" here and "0xT" in the criterion, so its case does not matter.
  standin_set_token_balance("0xa", 1, "0xt", "2");
  EXPECT_EQ(check("0xa"), "tk=vp named=v- open=vp ");
  // The name bob.eth matches "*.eth" and opens "named" for 0xb. That address holds no tokens, so
  // "tk" stays at "-p" and the two kinds of criteria remain independent.
  standin_set_ens_name("bob.eth", "0x04b", "0xb");
  EXPECT_EQ(check("0xb"), "tk=-p named=vp open=vp ");
}

}  // namespace
}  // namespace services::community
