/*
 * Checks the small integer set, the text of a contract failure, stealing between participants'
 * deques and the bounded random draws. The stealing tests run on one thread with bare deques and
 * no pool, so the outcome rests only on what was pushed and on a seeded generator. Comparing the
 * generator's state before and after a call shows whether a number was drawn.
 */
#include "core/tasks/sparse_set.h"

#include <gtest/gtest.h>

#include <set>

#include "core/tasks/contracts.h"
#include "core/tasks/work_stealing_pool.h"

namespace core::tasks {
namespace {

TEST(SparseSet, RemovalKeepsTheOtherMembers) {
  SparseSet set(5);
  set.fill();
  set.remove(1);
  set.remove(4);
  set.remove(1);  // absent already: nothing changes
  EXPECT_EQ(set.len(), 3);
  std::set<int> members;
  // Gathered into an ordered set because a removal may change which position holds which member.
  for (uint8_t p = 0; p < set.len(); ++p) members.insert(set.at(p));
  EXPECT_EQ(members, (std::set<int>{0, 2, 3}));
  EXPECT_FALSE(set.contains(1));
  EXPECT_TRUE(set.contains(3));
  set.fill();
  EXPECT_EQ(set.len(), 5);
}

TEST(SparseSet, CapacityAndEmptyMarkAreChecked) {
  EXPECT_THROW(SparseSet(0), AssertionDefect);
  EXPECT_THROW(SparseSet(256), AssertionDefect);
  SparseSet largest(255);
  largest.fill();
  EXPECT_EQ(largest.len(), 255);
  EXPECT_THROW(largest.remove(SparseSet::Empty), AssertionDefect);
}

TEST(SparseSet, ContractReportNamesTheCondition) {
  try {
    SparseSet bad(0);
    FAIL();
  } catch (const AssertionDefect& e) {
    const std::string text = e.what();
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(text.rfind("Contract violated for pre-condition at ", 0), 0u) << text;
    EXPECT_NE(text.find("The following values are contrary to expectations:"), std::string::npos);
    EXPECT_NE(text.find("N/A"), std::string::npos);
  }
}

// A context over two bare deques, as a participant sees them.
struct TwoParticipants {
  // Declared before the context, which holds a raw pointer into this array.
  std::unique_ptr<ChaseLevDeque[]> deques = std::make_unique<ChaseLevDeque[]>(2);
  WorkerContext ctx;
  TwoParticipants() {
    ctx.id = 1;
    ctx.otherDeques = deques.get();
    ctx.victims.emplace(2);
    ctx.rng = Xoroshiro128Plus::seeded(1 + 0xEFFACED);
  }
};

TEST(TrySteal, TwoParticipantsDrawNoRandomNumber) {
  TwoParticipants p;
  const Xoroshiro128Plus before = p.ctx.rng;
  EXPECT_EQ(trySteal(p.ctx), nullptr);
  p.deques[0].push(std::make_unique<TaskNode>());
  EXPECT_NE(trySteal(p.ctx), nullptr);
  // Neither the empty try nor the successful one may move the generator: with two participants
  // there is one possible victim.
  EXPECT_EQ(p.ctx.rng.a0, before.a0);
  EXPECT_EQ(p.ctx.rng.a1, before.a1);
}

TEST(TrySteal, TriesEveryOtherParticipantOnce) {
  constexpr int kParticipants = 6;
  auto deques = std::make_unique<ChaseLevDeque[]>(kParticipants);
  WorkerContext ctx;
  ctx.id = 2;
  ctx.otherDeques = deques.get();
  ctx.victims.emplace(kParticipants);
  ctx.rng = Xoroshiro128Plus::seeded(2 + 0xEFFACED);
  deques[5].push(std::make_unique<TaskNode>());
  deques[2].push(std::make_unique<TaskNode>());  // its own deque is never a victim
  EXPECT_NE(trySteal(ctx), nullptr);
  EXPECT_EQ(trySteal(ctx), nullptr);
  // The task in its own deque is still there after the second steal came back empty.
  EXPECT_NE(deques[2].pop(), nullptr);
}

TEST(Xoroshiro, BoundedDrawsStayInRange) {
  Xoroshiro128Plus rng = Xoroshiro128Plus::seeded(0xEFFACED);
  std::set<uint64_t> seen;
  for (int i = 0; i < 1000; ++i) {
    // The bound is included: below(4) gives 0 to 4, hence five distinct values.
    const uint64_t x = rng.below(4);
    ASSERT_LE(x, 4u);
    seen.insert(x);
  }
  EXPECT_EQ(seen.size(), 5u);
  const Xoroshiro128Plus before = rng;
  // A bound of 0 leaves one possible answer, so no number is drawn.
  EXPECT_EQ(rng.below(0), 0u);
  EXPECT_EQ(rng.a0, before.a0);
}

}  // namespace
}  // namespace core::tasks
