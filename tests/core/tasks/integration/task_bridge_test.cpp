// A task posted by a program QObject runs on a worker, and its result reaches the
// object's slot on the UI thread through the real bridge (offscreen).

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/json/json_node.h"
#include "core/logging/log.h"
#include "core/tasks/finish.h"
#include "core/tasks/start.h"
#include "core/tasks/thread_pool.h"
#include "core/tasks/timer_task.h"
#include "dispatch/class_builder.h"
#include "dispatch/class_info.h"
#include "dispatch/dos_api.h"
#include "dispatch/qobject_base.h"
#include "support/build_paths.h"

namespace {

// One slot call as it arrived. The thread id is taken inside the slot, so the test can compare it
// with its own thread.
struct Received {
  std::string slot;
  std::string payload;
  pid_t tid;
};

class Requester : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  void onAsyncDone(const std::string& response) { record("onAsyncDone", response); }
  void onTimeout(const std::string& response) { record("onTimeout", response); }

  std::vector<Received> received;
  // Must be set before the loop runs. The size is compared after a push, so it is at least 1 and a
  // value left at 0 would never end the loop.
  std::size_t expected = 0;

 private:
  void record(std::string slot, const std::string& payload) {
    received.push_back({std::move(slot), payload, gettid()});
    // The push comes first, so the last result is stored before the loop is told to end.
    if (received.size() == expected) dispatch::dosApi().dos_qguiapplication_exit(0);
  }
};

const dispatch::ClassInfo& Requester::staticClassInfo() {
  // Built on the first call and kept for the whole run, so the address handed to buildMetaObjects
  // stays valid.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<Requester>("Requester")
          .slot("onAsyncDone", &Requester::onAsyncDone, {"response"})
          .slot("onTimeout", &Requester::onTimeout, {"response"})
          .build();
  return info;
}

// Runs on a worker and sends back that worker's thread id, which the test later compares with its
// own.
void answerOnWorker(std::string_view text) {
  auto arg = core::tasks::decodeQObjectTaskArg(text);
  core::tasks::finish(*arg, core::json::JsonNode{{"tid", static_cast<int64_t>(gettid())}});
}

TEST(TaskBridgeTest, ResultsOfWorkerTasksReachTheSlotOnTheUiThread) {
  // Quiet: no log file beside the test.
  core::logging::setMinLevels(core::logging::LogLevel::FATAL, core::logging::LogLevel::FATAL);
  dispatch::setDosApi(dispatch::loadDosApi(DOTHERSIDE_PATH));
  const dispatch::DosApi& api = dispatch::dosApi();
  api.dos_qguiapplication_create();
  const dispatch::ClassInfo* classes[] = {&Requester::staticClassInfo()};
  dispatch::buildMetaObjects(classes);
  auto pool = core::tasks::newThreadPool(4);
  {
    auto requester = dispatch::make<Requester>();
    // The receiver travels inside the task's argument as a plain number, which keeps nothing
    // alive.
    const auto vptr = reinterpret_cast<uintptr_t>(requester->vptr());
    constexpr int kTasks = 50;
    // 50 results and the timer's one make 51, set before the first task is posted.
    requester->expected = kTasks + 1;
    for (int i = 0; i < kTasks; ++i) {
      core::tasks::QObjectTaskArg arg;
      arg.tptr = &answerOnWorker;
      arg.vptr = vptr;
      arg.slot = "onAsyncDone";
      core::tasks::start(*pool, arg);
    }
    core::tasks::TimerTaskArg timer;
    timer.tptr = &core::tasks::timerTask;
    timer.vptr = vptr;
    timer.slot = "onTimeout";
    timer.timeoutInMilliseconds = 1;
    timer.reason = "time is up";
    core::tasks::start(*pool, timer);

    // The slots run inside this loop, and it returns the 0 that record() passes to exit.
    EXPECT_EQ(api.dos_qguiapplication_exec(), 0);
    ASSERT_EQ(requester->received.size(), static_cast<std::size_t>(kTasks + 1));
    int results = 0;
    for (const auto& r : requester->received) {
      EXPECT_EQ(r.tid, gettid());
      // Arrival order is not fixed, so the timer's call is told apart by its slot name, not its
      // position.
      if (r.slot == "onTimeout") {
        EXPECT_EQ(r.payload, "time is up");
      } else {
        ++results;
        const auto result = core::json::JsonNode::parse(r.payload);
        EXPECT_NE(result["tid"].get<int64_t>(), gettid());
      }
    }
    EXPECT_EQ(results, kTasks);
    // The workers stop before the object is released, since tasks know it only by its address.
    core::tasks::teardown(*pool);
    requester->release();
  }
  api.dos_qguiapplication_delete();
}

}  // namespace
