/*
 * Checks a work queue in which one owner pushes and pops at the new end while other threads steal
 * from the old end. The first tests run on one thread and fix order, growth and the empty case.
 * The last two let owner and thieves compete and then count, so that an item taken twice or lost
 * is noticed. Nodes pass as unique_ptr, so whoever takes one owns it.
 */
#include "core/tasks/chase_lev_deque.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace core::tasks {
namespace {

// A node whose parent field carries a number, enough to tell nodes apart.
std::unique_ptr<TaskNode> numbered(intptr_t n) {
  auto node = std::make_unique<TaskNode>();
  // The pointer is only a number in disguise and must not be followed. Number 0 makes it null, but
  // the node itself still exists.
  node->parent = reinterpret_cast<TaskNode*>(n);
  return node;
}

// Needs a real node, so test the result of pop or steal for null first where it may be empty.
intptr_t numberOf(const std::unique_ptr<TaskNode>& node) {
  return reinterpret_cast<intptr_t>(node->parent);
}

TEST(ChaseLevDeque, GrowsByDoublingAndKeepsOrder) {
  ChaseLevDeque deque;
  EXPECT_EQ(deque.capacity(), 32);
  for (int i = 0; i < 32; ++i) deque.push(numbered(i));
  EXPECT_EQ(deque.capacity(), 32);
  EXPECT_EQ(deque.garbageCount(), 0u);
  // 32 items fit exactly; the 33rd doubles the buffer. The old one is counted as garbage, and that
  // count stays the same even after the deque is emptied.
  deque.push(numbered(32));
  EXPECT_EQ(deque.capacity(), 64);
  EXPECT_EQ(deque.garbageCount(), 1u);
  for (int i = 33; i < 100; ++i) deque.push(numbered(i));
  EXPECT_EQ(deque.capacity(), 128);
  EXPECT_EQ(deque.garbageCount(), 2u);

  // Thieves take the oldest, the owner the newest.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(numberOf(deque.steal()), i);
  for (int i = 99; i >= 50; --i) EXPECT_EQ(numberOf(deque.pop()), i);
  EXPECT_EQ(deque.pop(), nullptr);
  EXPECT_EQ(deque.garbageCount(), 2u);
}

TEST(ChaseLevDeque, GrowthAfterWrapAroundKeepsEveryItem) {
  ChaseLevDeque deque;
  // Moves the start to 20 without growing. Items 20 to 51 then fill all 32 places, with index 32
  // back in the first, and item 52 forces growth from this wrapped state.
  for (int i = 0; i < 20; ++i) deque.push(numbered(i));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(numberOf(deque.steal()), i);
  // Indices now start at 20, so the next 40 items wrap around the first buffer.
  for (int i = 20; i < 60; ++i) deque.push(numbered(i));
  for (int i = 20; i < 60; ++i) EXPECT_EQ(numberOf(deque.steal()), i);
  EXPECT_EQ(deque.steal(), nullptr);
}

TEST(ChaseLevDeque, PopAndStealOnEmptyReturnNull) {
  ChaseLevDeque deque;
  EXPECT_EQ(deque.pop(), nullptr);
  // A pop that finds nothing must leave both ends equal, or later calls would see a wrong length.
  EXPECT_EQ(deque.bottom(), deque.top());
  EXPECT_EQ(deque.steal(), nullptr);
  deque.push(numbered(1));
  EXPECT_EQ(numberOf(deque.pop()), 1);
  EXPECT_EQ(deque.pop(), nullptr);
  EXPECT_EQ(deque.bottom(), deque.top());
}

TEST(ChaseLevDeque, OwnerAndThiefRaceForTheLastItem) {
  ChaseLevDeque deque;
  constexpr int kRounds = 20000;
  // Starts below 0, so the thief waits until the first item has been pushed.
  std::atomic<int> round{-1};
  std::atomic<int> stolen{0};
  std::atomic<bool> thiefDone{false};
  int popped = 0;
  std::thread thief([&] {
    for (int r = 0; r < kRounds; ++r) {
      while (round.load(std::memory_order_acquire) < r) {
      }
      if (deque.steal() != nullptr) stolen.fetch_add(1);
      thiefDone.store(true, std::memory_order_release);
      // Waits for the owner to clear the flag, which keeps the two in step: one item, one steal
      // and one pop per round.
      while (thiefDone.load(std::memory_order_acquire)) {
      }
    }
  });
  for (int r = 0; r < kRounds; ++r) {
    deque.push(numbered(r));
    round.store(r, std::memory_order_release);
    if (deque.pop() != nullptr) ++popped;
    while (!thiefDone.load(std::memory_order_acquire)) {
    }
    thiefDone.store(false, std::memory_order_release);
  }
  thief.join();
  // In a round either side may win the item, so only the sum is fixed.
  EXPECT_EQ(popped + stolen.load(), kRounds);
  EXPECT_EQ(deque.pop(), nullptr);
}

TEST(ChaseLevDeque, ConcurrentThievesTakeEveryItemOnce) {
  ChaseLevDeque deque;
  constexpr int kItems = 50000;
  std::vector<std::atomic<int>> seen(kItems);
  std::atomic<bool> done{false};
  std::vector<std::thread> thieves;
  for (int t = 0; t < 3; ++t) {
    thieves.emplace_back([&] {
      for (;;) {
        if (auto node = deque.steal()) {
          seen[numberOf(node)].fetch_add(1);
        } else if (done.load()) {
          return;
        }
      }
    });
  }
  for (int i = 0; i < kItems; ++i) {
    deque.push(numbered(i));
    // Mixes pops with pushes, so that the owner also competes with the thieves while the deque is
    // in use.
    if (i % 7 == 0) {
      if (auto node = deque.pop()) seen[numberOf(node)].fetch_add(1);
    }
  }
  while (auto node = deque.pop()) seen[numberOf(node)].fetch_add(1);
  // Set only after pop has returned null with no pushes left, so a thief that stops leaves nothing
  // behind.
  done.store(true);
  for (auto& thief : thieves) thief.join();
  for (int i = 0; i < kItems; ++i) ASSERT_EQ(seen[i].load(), 1) << "item " << i;
}

}  // namespace
}  // namespace core::tasks
