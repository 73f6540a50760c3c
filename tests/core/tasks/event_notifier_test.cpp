#include "core/tasks/event_notifier.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <semaphore.h>
#include <signal.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

namespace core::tasks {
namespace {

void waitUntilParked(const EventNotifier& notifier, int count) {
  while (notifier.parked() != count) std::this_thread::yield();
}

TEST(EventNotifier, NotifyWithoutSleeperRecordsNothing) {
  EventNotifier notifier;
  notifier.notify();
  EXPECT_EQ(notifier.signals(), 0);
  EXPECT_EQ(notifier.parked(), 0);
}

TEST(EventNotifier, PendingWakeUpIsConsumedWithoutSleeping) {
  // Two wake-ups for one sleeper leave one spare, unless the sleeper took the lock
  // between them; try until the spare exists, then park on it.
  bool spareSeen = false;
  for (int attempt = 0; attempt < 1000 && !spareSeen; ++attempt) {
    EventNotifier notifier;
    std::thread sleeper([&] { notifier.park(nullptr); });
    waitUntilParked(notifier, 1);
    notifier.notify();
    notifier.notify();
    sleeper.join();
    EXPECT_EQ(notifier.parked(), 0);
    if (notifier.signals() == 1) {
      spareSeen = true;
      notifier.park(nullptr);  // returns at once, consuming the spare wake-up
      EXPECT_EQ(notifier.signals(), 0);
    }
  }
  EXPECT_TRUE(spareSeen);
}

TEST(EventNotifier, WorkFoundAfterCountingItselfKeepsTheWorkerAwake) {
  EventNotifier notifier;
  int checksWhileParked = 0;
  notifier.park([&] {
    checksWhileParked = notifier.sleepersHint();
    return true;
  });
  EXPECT_EQ(checksWhileParked, 1);
  EXPECT_EQ(notifier.parked(), 0);
  EXPECT_EQ(notifier.signals(), 0);
}

// Holds a thread inside a signal handler: a sleeper held there has been woken but cannot
// take the notifier's lock back, which pins the interleaving below.
sem_t heldEntered;
sem_t heldRelease;

void holdInHandler(int) {
  sem_post(&heldEntered);
  while (sem_wait(&heldRelease) != 0 && errno == EINTR) {
  }
}

void semWait(sem_t& sem) {
  while (sem_wait(&sem) != 0 && errno == EINTR) {
  }
}

// A worker sleeps; the stop sets its flag and grants one wake-up per sleeper; before the
// sleeper takes its wake-up, a worker that was not counted parks. The latecomer must leave
// the wake-up to the sleeper (its own flag keeps it awake), or the sleeper sleeps through the
// stop and quitting hangs at the stop rendezvous.
TEST(EventNotifier, AWorkerParkingDuringTheStopLeavesTheSleepersWakeUpAlone) {
  ASSERT_EQ(sem_init(&heldEntered, 0, 0), 0);
  ASSERT_EQ(sem_init(&heldRelease, 0, 0), 0);
  struct sigaction hold {};
  hold.sa_handler = holdInHandler;
  sigemptyset(&hold.sa_mask);
  struct sigaction previous {};
  ASSERT_EQ(sigaction(SIGUSR2, &hold, &previous), 0);

  EventNotifier notifier;
  std::atomic<bool> terminate{false};
  const std::function<bool()> stayAwake = [&terminate] { return terminate.load(); };
  std::thread sleeper([&] { notifier.park(stayAwake); });
  waitUntilParked(notifier, 1);  // under the lock, so the sleeper is waiting on the condition
  pthread_kill(sleeper.native_handle(), SIGUSR2);
  semWait(heldEntered);

  terminate.store(true);
  notifier.notify();  // the one wake-up for the one sleeper
  std::thread latecomer([&] { notifier.park(stayAwake); });
  latecomer.join();
  const int pendingForTheSleeper = notifier.signals();

  sem_post(&heldRelease);
  // Without the fix the sleeper's wake-up is gone: free it with another so the test ends.
  if (pendingForTheSleeper == 0) notifier.notify();
  sleeper.join();
  sigaction(SIGUSR2, &previous, nullptr);
  sem_destroy(&heldEntered);
  sem_destroy(&heldRelease);

  EXPECT_EQ(pendingForTheSleeper, 1) << "the latecomer took the sleeper's wake-up";
  EXPECT_EQ(notifier.parked(), 0);
  EXPECT_EQ(notifier.signals(), 0);
}

// Woken with nothing granted, sleepers go back to sleep unless they must stay awake.
TEST(EventNotifier, WakeAllFreesEverySleeperThatMustStayAwake) {
  EventNotifier notifier;
  std::atomic<bool> terminate{false};
  const std::function<bool()> stayAwake = [&terminate] { return terminate.load(); };
  std::vector<std::thread> sleepers;
  for (int i = 0; i < 4; ++i) sleepers.emplace_back([&] { notifier.park(stayAwake); });
  waitUntilParked(notifier, 4);
  notifier.wakeAll();
  EXPECT_EQ(notifier.signals(), 0);
  terminate.store(true);
  notifier.wakeAll();
  for (auto& sleeper : sleepers) sleeper.join();
  EXPECT_EQ(notifier.parked(), 0);
  EXPECT_EQ(notifier.signals(), 0);
}

// The drain at teardown sleeps while a worker is busy: the worker's park wakes it, so the
// long timeout never runs out (a missing wake-up hangs here).
TEST(EventNotifier, TheDrainSleepsUntilAWorkerParks) {
  EventNotifier notifier;
  EXPECT_TRUE(notifier.waitForParked(0, std::chrono::hours(1)));          // already so: no sleep
  EXPECT_FALSE(notifier.waitForParked(1, std::chrono::milliseconds(1)));  // nobody came
  std::atomic<bool> terminate{false};
  const std::function<bool()> stayAwake = [&terminate] { return terminate.load(); };
  std::thread worker([&] { notifier.park(stayAwake); });
  while (!notifier.waitForParked(1, std::chrono::hours(1))) {
  }
  terminate.store(true);
  notifier.wakeAll();
  worker.join();
  EXPECT_EQ(notifier.parked(), 0);
  EXPECT_EQ(notifier.signals(), 0);
}

}  // namespace
}  // namespace core::tasks
