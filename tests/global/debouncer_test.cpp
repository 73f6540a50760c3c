#include "global/debouncer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/class_list.h"
#include "core/logging/log.h"
#include "core/tasks/contracts.h"
#include "core/tasks/thread_pool.h"
#include "core/tasks/timer_task.h"
#include "dispatch/dos_api.h"
#include "support/fake_dos_api.h"

namespace global {
namespace {

using Texts = std::vector<std::string>;

// A debouncer whose timer tasks are only recorded: the test plays the clock by
// ending them with onTimeout, one check interval at a time.
class DebouncerLogic : public ::testing::Test {
 protected:
  DebouncerLogic() {
    debouncer.setTimerPoster([this](Debouncer&, int64_t ms) { timers.push_back(ms); });
  }

  // Ends the timer in flight, as its slot call would.
  void elapse() {
    ASSERT_FALSE(timers.empty());
    ++ended;
    debouncer.onTimeout("");
  }

  Debouncer debouncer{nullptr};
  std::vector<int64_t> timers;
  std::size_t ended = 0;
  std::vector<std::pair<Texts, bool>> calls;
  int plainCalls = 0;

  void registerWithParams() {
    debouncer.registerCallback(
        [this](const Texts& texts, bool flag) { calls.emplace_back(texts, flag); });
  }
};

TEST_F(DebouncerLogic, MergesTheTextsOfOneWindowIntoOneCall) {
  registerWithParams();
  debouncer.callDebounced({"a", "b"}, true);        // opens the window
  debouncer.callDebounced({"b", "c", "c"}, false);  // 100 ms later: merged, flag ignored
  EXPECT_EQ(timers, (std::vector<int64_t>{500}));
  elapse();  // 500 ms
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(timers.size(), 2u);
  elapse();  // 1000 ms
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, (Texts{"a", "b", "c"}));
  EXPECT_TRUE(calls[0].second);
  EXPECT_EQ(timers.size(), 2u);  // the window is closed: no further timer
  EXPECT_LE(debouncer.remaining(), 0);
}

TEST_F(DebouncerLogic, RequestsInsideTheWindowNeitherLengthenNorPost) {
  registerWithParams();
  debouncer.callDebounced({"a"}, false);
  elapse();
  debouncer.callDebounced({"a"}, true);  // all pending already: nothing changes
  debouncer.callDebounced({}, true);
  EXPECT_EQ(std::get<Texts>(debouncer.params().items[0]), (Texts{"a"}));
  elapse();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (std::pair<Texts, bool>{{"a"}, false}));
  EXPECT_EQ(timers.size(), 2u);
}

TEST_F(DebouncerLogic, AWindowOpenedWithDuplicatesKeepsThem) {
  registerWithParams();
  debouncer.callDebounced({"a", "a"}, false);
  elapse();
  elapse();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, (Texts{"a", "a"}));
  // The next request opens a new window with its own parameters.
  debouncer.callDebounced({"z"}, true);
  elapse();
  elapse();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1], (std::pair<Texts, bool>{{"z"}, true}));
}

TEST_F(DebouncerLogic, PlainRequestsRunTheCallbackOncePerWindow) {
  debouncer.registerCallback([this] { ++plainCalls; });
  debouncer.callDebounced();
  debouncer.callDebounced();
  elapse();
  debouncer.callDebounced();
  elapse();
  EXPECT_EQ(plainCalls, 1);
  EXPECT_EQ(timers.size(), 2u);
}

TEST_F(DebouncerLogic, ADelayOffTheIntervalRunsToTheNextMultiple) {
  debouncer.registerCallback([this] { ++plainCalls; });
  debouncer.delay = 1200;
  debouncer.callDebounced();
  elapse();
  elapse();
  EXPECT_EQ(plainCalls, 0);
  elapse();
  EXPECT_EQ(plainCalls, 1);
  EXPECT_EQ(debouncer.remaining(), -300);
}

TEST_F(DebouncerLogic, WithoutCallbackTheWindowClosesSilently) {
  debouncer.callDebounced({"a"}, true);
  elapse();
  elapse();
  EXPECT_LE(debouncer.remaining(), 0);
  EXPECT_EQ(timers.size(), 2u);
}

TEST_F(DebouncerLogic, MixingRequestKindsIsADefect) {
  registerWithParams();
  debouncer.callDebounced();  // a window without parameters
  EXPECT_THROW(debouncer.callDebounced({"a"}, true), core::tasks::AssertionDefect);
}

TEST(DebouncerParams, KindChecksNameTheKindFound) {
  UniversalContainer params{{ParamValue(int64_t{3}), ParamValue(std::string("x"))}};
  try {
    getSeqStringParam(params);
    FAIL();
  } catch (const core::tasks::AssertionDefect& e) {
    EXPECT_STREQ(e.what(), "Expected seq[string] but got vkInt");
  }
  try {
    getBoolParam(params);
    FAIL();
  } catch (const core::tasks::AssertionDefect& e) {
    EXPECT_STREQ(e.what(), "Expected bool but got vkString");
  }
  EXPECT_THROW(getBoolParam(UniversalContainer{}), core::tasks::AssertionDefect);
}

// Through the fake bridge and a real pool: the timer tasks run on a worker and their
// slot calls come back through the bridge's queue.
TEST(DebouncerObject, TimerTasksOnThePoolEndTheWindow) {
  core::logging::setMinLevels(core::logging::LogLevel::FATAL, core::logging::LogLevel::FATAL);
  test_support::FakeDosApi fake;
  dispatch::buildMetaObjects(app::programClasses());
  auto pool = core::tasks::newThreadPool(2);
  auto debouncer = newDebouncer(pool);
  debouncer->delay = 2;
  debouncer->checkInterval = 1;
  std::vector<std::pair<Texts, bool>> calls;
  debouncer->registerCallback(
      [&](const Texts& texts, bool flag) { calls.emplace_back(texts, flag); });

  debouncer->callDebounced({"0xa"}, false);
  debouncer->callDebounced({"0xb"}, true);
  for (int round = 0; round < 2; ++round) {
    // One timer task in flight at a time; deliver its slot call once it is queued.
    pool->pool->syncAll();
    ASSERT_EQ(fake.deliverSignals(), 1u);
  }
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (std::pair<Texts, bool>{{"0xa", "0xb"}, false}));

  const auto posted = fake.callsTo("dos_signal");
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].args[0],
            test_support::FakeValue(static_cast<const void*>(debouncer->vptr())));
  EXPECT_EQ(posted[0].args[1], test_support::FakeValue(std::string("")));
  EXPECT_EQ(posted[0].args[2], test_support::FakeValue(std::string("onTimeout")));
  core::tasks::teardown(*pool);
  debouncer->release();
}

}  // namespace
}  // namespace global
