// One community fetched by id over the stand-in: its task text, the rate limit per community,
// the answers that store it and those that fail.
#include <gtest/gtest.h>

#include <chrono>

#include "backend/lib_bindings.h"
#include "service_fixture.h"
#include "services/community/event_args.h"
#include "services/community/service.h"

namespace services::community {
namespace {

using core::json::JsonNode;
using namespace std::chrono_literals;

class CommunityInfoRequest : public services::testing::ServiceTest {
 protected:
  void SetUp() override {
    declare(Service::staticClassInfo());
    ServiceTest::SetUp();
    const JsonNode init = {{"dataDir", dataFolder.string()}};
    backend::takeLibraryText(InitializeApplication(init.dump().c_str()));
    logIn();
    service = newService(bus, pool, nullptr, nullptr, nullptr);
    record({communityImported, communityDataImported, communityUpdated, "communityLoadDataFailed"});
    const JsonNode seed = {{"communities",
                            {{{"id", "0xopen"}, {"name", "Open"}, {"joined", false}},
                             {{"id", "0xmine"}, {"name", "Mine"}, {"joined", true}}}}};
    ASSERT_EQ(standin_seed_messenger(seed.dump().c_str()), 1);
  }
  void TearDown() override {
    // The service is released while the base fixture is still up; its TearDown comes last.
    service->release();
    ServiceTest::TearDown();
  }
  std::shared_ptr<Service> service;
};

TEST_F(CommunityInfoRequest, AFetchedCommunityIsStoredAndAnnounced) {
  mark();
  // The zero interval keeps the rate limit from holding back the second request for the same id
  // further down.
  service->requestCommunityInfo("0xopen", false, true, 0ns);
  deliverTaskResults();
  // There is no "communityImported" here because the second argument is false.
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"communityDataImported", "communityUpdated"}));
  EXPECT_EQ(service->getCommunityById("0xopen").name, "Open");
  EXPECT_EQ(
      paramsOf("tevuext_fetchCommunity").at(0),
      JsonNode::parse(R"([{"communityKey":"0xopen","tryDatabase":true,"waitForResponse":true}])"));
  // An import announces "communityImported" first.
  mark();
  service->requestCommunityInfo("0xopen", true, false, 0ns);
  deliverTaskResults();
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"communityImported", "communityDataImported",
                                                    "communityUpdated"}));
}

TEST_F(CommunityInfoRequest, NoCommunityFailsWithTheRequestedId) {
  mark();
  // The stand-in answers null for a community the profile joined.
  service->requestCommunityInfo("0xmine", false, true, 0ns);
  deliverTaskResults();
  ASSERT_EQ(eventNames(), std::vector<std::string>{"communityLoadDataFailed"});
  const auto failed = backend::argsAs<CommunityArgs>(events[0].second);
  EXPECT_EQ(failed->communityId, "0xmine");
  // The event carries a community record with the requested id too, so a listener that reads the
  // record can still tell which fetch failed.
  EXPECT_EQ(failed->community.id, "0xmine");
  EXPECT_EQ(failed->error, "Couldn't find community info");
  // An id that is not cached reads as an empty record, so the empty id shows that the failure
  // stored nothing.
  EXPECT_EQ(service->getCommunityById("0xmine").id, "");
  // A failed call is logged with its own text, announced with the fixed one.
  mark();
  standin_script_error("tevuext_fetchCommunity", -32000, "offline");
  service->requestCommunityInfo("0xopen", false, true, 0ns);
  deliverTaskResults();
  ASSERT_EQ(eventNames(), std::vector<std::string>{"communityLoadDataFailed"});
  EXPECT_EQ(backend::argsAs<CommunityArgs>(events[0].second)->error,
            "Couldn't find community info");
  EXPECT_EQ(errorLines("Error requesting community info").size(), 1u);
}

TEST_F(CommunityInfoRequest, RequestsForOneCommunityWithinTheIntervalAreSkipped) {
  mark();
  service->requestCommunityInfo("0xopen", false, false, 10min);
  // The first answer is taken in before the next requests, so the skip below comes from the stored
  // time and not from a fetch still under way.
  deliverTaskResults();
  // Within ten minutes: skipped; another community, or no interval, is not.
  service->requestCommunityInfo("0xopen", false, false, 10min);
  service->requestCommunityInfo("0xother", false, false, 10min);
  service->requestCommunityInfo("0xopen", false, true, 0ns);
  // Two of the three requests just made reach the backend: 0xother has no stored time of its own,
  // and the zero interval lets 0xopen through.
  takeResults(2);
  // One fetch from the start plus these two makes three; the request that was held back left a
  // debug line instead.
  EXPECT_EQ(paramsOf("tevuext_fetchCommunity").size(), 3u);
  EXPECT_EQ(linesAt("DBG", "requestCommunityInfo: skipping").size(), 1u);
}

}  // namespace
}  // namespace services::community
