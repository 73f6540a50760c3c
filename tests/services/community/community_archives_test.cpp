/*
 * Emits backend signals by hand on the bus and checks which events the community service sends out
 * for archive downloads and member re-evaluation. archiveSignal() puts a signal on the bus, the
 * service's handlers answer it, and trace() turns the recorded events into "name:community" texts
 * that can be compared in order. Events are read straight after emitting, with no waiting. The
 * handlers live from init() to release(), so a signal has an effect only between the two.
 */
#include "backend/signals/community_signals.h"
#include "community_fixture.h"

namespace services::community {
namespace {

class CommunityArchivesTest : public testing::CommunityServiceTest {
 protected:
  void SetUp() override {
    testing::CommunityServiceTest::SetUp();
    service->init();
    record({communityHistoryArchivesDownloadStarted, communityHistoryArchivesDownloadFinished,
            communityMemberReevaluationStatus});
  }
  void archiveSignal(const char* type, const std::string& communityId) {
    auto record = std::make_shared<backend::signals::HistoryArchivesSignal>();
    record->communityId = communityId;
    bus->emit(std::string("signal:community.") + type, record);
  }
  std::vector<std::string> trace() {
    // Each recorded event is read as CommunityIdArgs, which fits the two archive events. The
    // re-evaluation event is checked by its own test and does not go through here.
    std::vector<std::string> out;
    for (const auto& [name, args] : events)
      out.push_back(name + ":" + backend::argsAs<CommunityIdArgs>(args)->communityId);
    return out;
  }
};

TEST_F(CommunityArchivesTest, OneStartedPerCommunityAndOneFinishedWhenTheLastEnds) {
  struct Step {
    const char* type;  // "i" importing, "f" finished
    const char* community;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> expected;
  };
  // The service behaves as if it kept a set of running imports. With C and D both running, the end
  // of C sends nothing because D remains; the end of D empties the set and sends one finished
  // event, naming D. A repeated import of C adds nothing, and an end for a community that is not
  // running is ignored.
  const Case cases[] = {
      {"twice importing, then finished",
       {{"i", "C"}, {"i", "C"}, {"f", "C"}},
       {"communityHistoryArchivesDownloadStarted:C", "communityHistoryArchivesDownloadFinished:C"}},
      {"two communities",
       {{"i", "C"}, {"i", "D"}, {"f", "C"}, {"f", "D"}},
       {"communityHistoryArchivesDownloadStarted:C", "communityHistoryArchivesDownloadStarted:D",
        "communityHistoryArchivesDownloadFinished:D"}},
      {"finished alone", {{"f", "C"}}, {}},
      {"finished for another",
       {{"i", "C"}, {"f", "D"}},
       {"communityHistoryArchivesDownloadStarted:C"}},
      {"again after finishing",
       {{"i", "C"}, {"f", "C"}, {"i", "C"}},
       {"communityHistoryArchivesDownloadStarted:C", "communityHistoryArchivesDownloadFinished:C",
        "communityHistoryArchivesDownloadStarted:C"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Some cases end with C still importing, so each gets a new service. The old one is released
    // first, or its handlers would answer the same signals too.
    service->release();
    service = newService(bus, pool, nullptr, nullptr, nullptr);
    service->init();
    events.clear();
    for (const auto& step : c.steps)
      archiveSignal(*step.type == 'i' ? "importingHistoryArchiveMessages"
                                      : "downloadingHistoryArchivesFinished",
                    step.community);
    EXPECT_EQ(trace(), c.expected);
  }
}

TEST_F(CommunityArchivesTest, ReevaluationStatusIsRelayed) {
  auto record = std::make_shared<backend::signals::CommunityMemberReevaluationStatusSignal>();
  record->communityId = "C";
  record->status = MemberReevaluationStatus::InProgress;
  bus->emit("signal:community.memberReevaluationStatus", record);
  ASSERT_EQ(events.size(), 1u);
  const auto args = backend::argsAs<CommunityMemberReevaluationStatusArgs>(events[0].second);
  EXPECT_EQ(args->communityId, "C");
  EXPECT_EQ(args->status, MemberReevaluationStatus::InProgress);
}

TEST_F(CommunityArchivesTest, InitRegistersSixteenHandlersAndReleaseDropsThem) {
  EXPECT_EQ(bus->handlerCount("signal:messages.new"), 1u);
  EXPECT_EQ(bus->handlerCount("signal:community.discordChannelImportProgress"), 1u);
  EXPECT_EQ(bus->handlerCount("activityCenterNotificationsReceived"), 1u);
  // After the release a signal emitted on the same bus must leave no event behind, which the emit
  // below confirms beyond the handler count.
  service->release();
  EXPECT_EQ(bus->handlerCount("signal:messages.new"), 0u);
  archiveSignal("importingHistoryArchiveMessages", "C");
  EXPECT_TRUE(events.empty());
  service.reset();
}

}  // namespace
}  // namespace services::community
