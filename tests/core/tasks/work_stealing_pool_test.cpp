#include "core/tasks/work_stealing_pool.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/tasks/contracts.h"
#include "core/tasks/thread_pool.h"

namespace core::tasks {
namespace {

// Threads of this process. The first call starts and joins one thread, so that a
// runtime's own helper thread (ThreadSanitizer starts one lazily) is counted every time.
int threadCount() {
  static const bool warmedUp = [] {
    pid_t tid = 0;
    std::thread([&tid] { tid = gettid(); }).join();
    // A joined thread can linger in /proc for a moment; wait until it has gone.
    struct stat st;
    const std::string path = "/proc/self/task/" + std::to_string(tid);
    while (stat(path.c_str(), &st) == 0) std::this_thread::yield();
    return true;
  }();
  (void)warmedUp;
  int count = 0;
  DIR* dir = opendir("/proc/self/task");
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] != '.') ++count;
  }
  closedir(dir);
  return count;
}

// A joined thread can linger in /proc for a moment after pthread_join returns; wait
// for the count to settle (a thread that was never joined keeps it up for good).
void waitForThreadCount(int expected) {
  while (threadCount() != expected) std::this_thread::yield();
}

bool threadAlive(pid_t tid) {
  struct stat st;
  return stat(("/proc/self/task/" + std::to_string(tid)).c_str(), &st) == 0;
}

// What the tasks of one test share; the UI thread waits on it.
struct Ledger {
  explicit Ledger(int tasks) : runs(tasks) {}
  std::vector<std::atomic<int>> runs;
  std::mutex lock;
  std::condition_variable done;
  int finished = 0;
  std::set<pid_t> tids;
  std::vector<int> order;
  bool ranOnUiThread = false;
  pid_t uiTid = gettid();

  void record(int index) {
    runs[index].fetch_add(1);
    std::lock_guard guard(lock);
    tids.insert(gettid());
    order.push_back(index);
    if (gettid() == uiTid) ranOnUiThread = true;
    ++finished;
    done.notify_all();
  }
  void waitFor(int count) {
    std::unique_lock guard(lock);
    done.wait(guard, [&] { return finished >= count; });
  }
};

struct Job {
  Ledger* ledger;
  int index;
};

Task jobTask(Ledger& ledger, int index) {
  return Task(
      [](void* args) {
        auto* job = static_cast<Job*>(args);
        job->ledger->record(job->index);
      },
      std::make_unique<Job>(Job{&ledger, index}).release(),
      [](void* args) { std::unique_ptr<Job>(static_cast<Job*>(args)); });
}

struct PoolSize {
  const char* name;
  int processors;
  int participants;
};

class PoolStress : public ::testing::TestWithParam<PoolSize> {};

TEST_P(PoolStress, EveryTaskRunsOnceOnAWorkerAndTeardownJoinsAll) {
  const int threadsBefore = threadCount();
  constexpr int kTasks = 10000;
  Ledger ledger(kTasks);
  auto pool = newThreadPool(GetParam().processors);
  ASSERT_EQ(pool->pool->numThreads(), GetParam().participants);
  EXPECT_EQ(threadCount(), threadsBefore + GetParam().participants - 1);
  for (int i = 0; i < kTasks; ++i) {
    post(jobTask(ledger, i));
  }
  ledger.waitFor(kTasks);  // workers ran them all while the UI thread waited
  teardown(*pool);
  for (int i = 0; i < kTasks; ++i) ASSERT_EQ(ledger.runs[i].load(), 1) << "task " << i;
  EXPECT_FALSE(ledger.ranOnUiThread);
  waitForThreadCount(threadsBefore);
  for (pid_t tid : ledger.tids) EXPECT_FALSE(threadAlive(tid)) << tid;
  waitForThreadCount(threadsBefore);
  EXPECT_EQ(pool->pool, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PoolStress,
                         ::testing::Values(PoolSize{"TwoParticipants", 2, 2},
                                           PoolSize{"OneProcessor", 1, 2}, PoolSize{"Eight", 8, 8},
                                           PoolSize{"Machine", reportedProcessorCount(),
                                                    participantsFor(reportedProcessorCount())}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pools started and stopped over and over, with a few tasks or none, the stop landing while
// workers run, steal or park: every stop must reach every worker (a lost wake-up hangs here),
// and the thread sanitizer build checks the hand-overs.
TEST_P(PoolStress, StartAndStopOverAndOverNeverLosesAWorker) {
  const int threadsBefore = threadCount();
  const int rounds = GetParam().participants > 8 ? 100 : 300;
  for (int round = 0; round < rounds; ++round) {
    const int tasks = round % 4;
    Ledger ledger(tasks);
    auto pool = newThreadPool(GetParam().processors);
    for (int i = 0; i < tasks; ++i) post(jobTask(ledger, i));
    if (round % 2 == 1) ledger.waitFor(tasks);  // else the drain at the stop runs what is left
    teardown(*pool);
    ASSERT_EQ(ledger.finished, tasks) << "round " << round;
  }
  waitForThreadCount(threadsBefore);
}

TEST(WorkStealingPool, ParticipantsAreCappedAndNeverBelowTwo) {
  EXPECT_EQ(participantsFor(1), 2);
  EXPECT_EQ(participantsFor(0), 2);
  EXPECT_EQ(participantsFor(16), 16);
  EXPECT_EQ(participantsFor(1000), 255);
}

// One task at a time, each waited for: a post that lands while the worker is on its way
// to sleep must still wake it, or this test hangs.
TEST(WorkStealingPool, PostWhileTheWorkerParksIsNotLost) {
  constexpr int kTasks = 5000;
  Ledger ledger(kTasks);
  auto pool = newThreadPool(2);
  for (int i = 0; i < kTasks; ++i) {
    post(jobTask(ledger, i));
    ledger.waitFor(i + 1);
  }
  teardown(*pool);
  for (int i = 0; i < kTasks; ++i) ASSERT_EQ(ledger.runs[i].load(), 1);
}

TEST(WorkStealingPool, OneWorkerTakesTasksOldestFirst) {
  constexpr int kTasks = 2000;
  Ledger ledger(kTasks);
  auto pool = newThreadPool(2);
  for (int i = 0; i < kTasks; ++i) post(jobTask(ledger, i));
  ledger.waitFor(kTasks);
  teardown(*pool);
  for (int i = 0; i < kTasks; ++i) ASSERT_EQ(ledger.order[i], i);
}

TEST(WorkStealingPool, SyncAllReturnsWithNothingLeftAndEveryWorkerAsleep) {
  constexpr int kTasks = 3000;
  Ledger ledger(kTasks);
  auto pool = newThreadPool(4);
  for (int i = 0; i < kTasks; ++i) post(jobTask(ledger, i));
  pool->pool->syncAll();
  EXPECT_EQ(ledger.finished, kTasks);
  EXPECT_EQ(pool->pool->eventNotifier().parked(), 3);
  EXPECT_FALSE(pool->pool->anyTaskQueued());
  teardown(*pool);
}

// CPU time the calling thread has used.
std::chrono::nanoseconds threadCpuTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// A task that tells when it began, then holds its worker, as a timer task's sleep does.
struct LongJob {
  std::atomic<bool>* began;
  Ledger* ledger;
};

Task longTask(std::atomic<bool>& began, Ledger& ledger) {
  return Task(
      [](void* args) {
        auto* job = static_cast<LongJob*>(args);
        job->began->store(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        job->ledger->record(0);
      },
      std::make_unique<LongJob>(LongJob{&began, &ledger}).release(),
      [](void* args) { std::unique_ptr<LongJob>(static_cast<LongJob*>(args)); });
}

class DrainBesideALongTask : public ::testing::TestWithParam<int> {};

// The drain waits for a worker held by a long task, and waits asleep: a drain that polled
// would use about as much CPU as the task takes time.
TEST_P(DrainBesideALongTask, WaitsForItWithoutBurningTheCallingThread) {
  const int participants = GetParam();
  Ledger ledger(1);
  std::atomic<bool> began{false};
  auto pool = newThreadPool(participants);
  post(longTask(began, ledger));
  while (!began.load()) std::this_thread::yield();
  const auto cpuBefore = threadCpuTime();
  pool->pool->syncAll();
  const auto cpuUsed = threadCpuTime() - cpuBefore;
  EXPECT_EQ(ledger.finished, 1);
  EXPECT_FALSE(ledger.ranOnUiThread);
  EXPECT_EQ(pool->pool->eventNotifier().parked(), participants - 1);
  EXPECT_LT(cpuUsed, std::chrono::milliseconds(150))
      << std::chrono::duration_cast<std::chrono::milliseconds>(cpuUsed).count() << " ms";
  teardown(*pool);
}

INSTANTIATE_TEST_SUITE_P(Participants, DrainBesideALongTask, ::testing::Values(2, 8));

// A task that holds its worker until the test lets it go, as a backend call the stand-in holds.
struct HeldJob {
  std::atomic<bool>* began;
  std::atomic<bool>* letGo;
};

Task heldTask(std::atomic<bool>& began, std::atomic<bool>& letGo) {
  return Task(
      [](void* args) {
        auto* job = static_cast<HeldJob*>(args);
        job->began->store(true);
        while (!job->letGo->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      },
      std::make_unique<HeldJob>(HeldJob{&began, &letGo}).release(),
      [](void* args) { std::unique_ptr<HeldJob>(static_cast<HeldJob*>(args)); });
}

// Tasks released unrun, counted when their argument block goes.
std::atomic<int> releasedUnrun{0};

Task countedTask() {
  return Task([](void*) { ADD_FAILURE() << "a dropped task ran"; }, new int(0),
              [](void* args) {
                delete static_cast<int*>(args);
                releasedUnrun.fetch_add(1);
              });
}

// The shutdown's stop: what waits is released unrun, a running task goes on; a pool whose
// worker is still held at the bound is left as it is, one whose tasks end before it is stopped.
TEST_P(DrainBesideALongTask, TheShutdownsStopDropsWhatWaitsAndCanLeaveAHeldWorker) {
  releasedUnrun = 0;
  std::atomic<bool> began{false};
  std::atomic<bool> letGo{false};
  auto pool = newThreadPool(GetParam());
  post(heldTask(began, letGo));
  while (!began.load()) std::this_thread::yield();
  // Every other worker held as well, so that nothing takes the tasks queued next.
  std::vector<std::unique_ptr<std::atomic<bool>>> others;
  for (int i = 2; i < GetParam(); ++i) {
    others.push_back(std::make_unique<std::atomic<bool>>(false));
    post(heldTask(*others.back(), letGo));
    while (!others.back()->load()) std::this_thread::yield();
  }
  for (int i = 0; i < 5; ++i) post(countedTask());
  EXPECT_EQ(pool->pool->queuedTasks(), 5);
  EXPECT_EQ(pool->pool->runningTasks(), GetParam() - 1);

  const auto stopBegan = std::chrono::steady_clock::now();
  EXPECT_FALSE(stopDroppingQueued(*pool, stopBegan + std::chrono::milliseconds(50)));
  EXPECT_GE(std::chrono::steady_clock::now() - stopBegan, std::chrono::milliseconds(50));
  EXPECT_EQ(releasedUnrun.load(), 5);
  EXPECT_EQ(pool->pool->queuedTasks(), 0);
  ASSERT_NE(pool->pool, nullptr) << "a held pool is left as it is";

  // Let go before the bound: the stop waits for the tasks and stops the pool.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    letGo = true;
  });
  EXPECT_TRUE(stopDroppingQueued(*pool, std::chrono::steady_clock::now() + std::chrono::hours(1)));
  release.join();
  EXPECT_EQ(pool->pool, nullptr);
  EXPECT_EQ(releasedUnrun.load(), 5);
}

TEST(WorkStealingPool, TeardownWithSleepersWakesThemAll) {
  auto pool = newThreadPool(6);
  while (pool->pool->eventNotifier().parked() != 5) std::this_thread::yield();
  teardown(*pool);
  EXPECT_EQ(pool->pool, nullptr);
}

TEST(WorkStealingPool, LargestPoolSetsUpAndStops) {
  const int threadsBefore = threadCount();
  constexpr int kTasks = 1000;
  Ledger ledger(kTasks);
  auto pool = newThreadPool(MaxWorkers);
  EXPECT_EQ(pool->pool->numThreads(), 255);
  for (int i = 0; i < kTasks; ++i) post(jobTask(ledger, i));
  teardown(*pool);
  EXPECT_EQ(ledger.finished, kTasks);
  waitForThreadCount(threadsBefore);
}

TEST(WorkStealingPool, PoolsCanFollowOneAnotherOnOneThread) {
  for (int round = 0; round < 3; ++round) {
    Ledger ledger(1);
    auto pool = newThreadPool(3);
    post(jobTask(ledger, 0));
    teardown(*pool);
    EXPECT_EQ(ledger.finished, 1);
  }
}

TEST(WorkStealingPool, PostingOutsideAPoolIsADefect) {
  Ledger ledger(1);
  std::thread stranger([&] { EXPECT_THROW(post(jobTask(ledger, 0)), AssertionDefect); });
  stranger.join();
  EXPECT_EQ(ledger.finished, 0);
}

TEST(WorkStealingPool, SyncAllOffParticipantZeroIsADefect) {
  auto pool = newThreadPool(2);
  std::thread stranger([&] { EXPECT_THROW(pool->pool->syncAll(), AssertionDefect); });
  stranger.join();
  teardown(*pool);
}

TEST(Task, NullCallbackIsADefect) {
  Task task;
  try {
    task.run();
    FAIL();
  } catch (const AssertionDefect& e) {
    EXPECT_STREQ(e.what(), "task.callback != nil");
  }
}

TEST(Task, UnrunTaskReleasesItsBlock) {
  static int released = 0;
  released = 0;
  {
    Task task([](void*) {}, std::make_unique<int>(7).release(),
              [](void* args) {
                std::unique_ptr<int>(static_cast<int*>(args));
                ++released;
              });
  }
  EXPECT_EQ(released, 1);
}

}  // namespace
}  // namespace core::tasks
