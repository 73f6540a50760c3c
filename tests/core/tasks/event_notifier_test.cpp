#include "core/tasks/event_notifier.h"

#include <gtest/gtest.h>

#include <thread>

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

}  // namespace
}  // namespace core::tasks
