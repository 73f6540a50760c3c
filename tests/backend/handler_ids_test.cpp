// Handler ids: random version 4 UUIDs from a generator of each thread's own, and the one-id
// subscriptions of a screen controller.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "backend/event.h"
#include "backend/event_rows.h"
#include "backend/subscriptions.h"
#include "backend/uuid.h"

namespace backend {
namespace {

constexpr std::uint64_t kVersionMask = 0xf000ULL;      // high word: the version nibble
constexpr std::uint64_t kVariantMask = 0xc0ULL << 56;  // low word: the variant bits

std::vector<Uuid> idsOf(std::size_t count) {
  std::vector<Uuid> ids;
  for (std::size_t i = 0; i < count; ++i) ids.push_back(newUuid());
  return ids;
}

TEST(HandlerIds, EveryIdIsVersion4VariantOneAndDistinctAcrossThreads) {
  constexpr std::size_t kEach = 20000;
  std::vector<Uuid> other;
  std::thread worker([&] { other = idsOf(kEach); });
  std::vector<Uuid> ids = idsOf(kEach);
  worker.join();
  ids.insert(ids.end(), other.begin(), other.end());
  std::unordered_set<Uuid> seen;
  for (const Uuid& id : ids) {
    ASSERT_EQ(id.hi & kVersionMask, 0x4000ULL) << toString(id);
    ASSERT_EQ(id.lo & kVariantMask, 0x80ULL << 56) << toString(id);
    const std::string text = toString(id);
    ASSERT_EQ(text[14], '4');
    ASSERT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
    ASSERT_TRUE(seen.insert(id).second) << "a repeated id " << text;
  }
}

// The 122 bits that are not the version and the variant are drawn: each is set in about half
// of the ids (4,096 ids: a bit stuck at 0 or 1, or copied from a counter, falls far outside).
TEST(HandlerIds, TheOtherBitsAreSetInAboutHalfOfTheIds) {
  std::array<int, 128> set{};
  for (const Uuid& id : idsOf(4096)) {
    for (int bit = 0; bit < 64; ++bit) {
      set[static_cast<std::size_t>(bit)] += static_cast<int>((id.hi >> bit) & 1);
      set[static_cast<std::size_t>(64 + bit)] += static_cast<int>((id.lo >> bit) & 1);
    }
  }
  for (int bit = 0; bit < 128; ++bit) {
    const bool fixed = (bit < 64 && ((kVersionMask >> bit) & 1) != 0) ||
                       (bit >= 64 && ((kVariantMask >> (bit - 64)) & 1) != 0);
    if (fixed) continue;
    EXPECT_GT(set[static_cast<std::size_t>(bit)], 1700) << "bit " << bit;
    EXPECT_LT(set[static_cast<std::size_t>(bit)], 2400) << "bit " << bit;
  }
}

struct NoteArgs : Args {
  std::string text;
};
inline constexpr Event<"first", NoteArgs> first;
inline constexpr Event<"second", NoteArgs> second;
inline constexpr Event<"third"> third;

struct Owner {
  std::vector<std::string> heard;
  void onFirst(NoteArgs& args) { heard.push_back("first " + args.text); }
  void onSecond(NoteArgs& args) { heard.push_back("second " + args.text); }
};

TEST(ScopedEventEmitter, AllHandlersGoUnderOneIdAndOneDisconnectRemovesThem) {
  auto bus = std::make_shared<EventEmitter>();
  Owner owner;
  static constexpr std::array<EventRow<Owner>, 2> kRows{{
      row<first, &Owner::onFirst>(),
      row<second, &Owner::onSecond>(),
  }};
  ScopedEventEmitter events(bus);
  subscribeRows<Owner>(events, kRows, owner);
  events.on(third, [&](const Args&) { owner.heard.push_back("third"); });
  EXPECT_EQ(events.size(), 3u);

  // Another owner's handler of the same event stays in place.
  Lifetime bystander;
  int bystanderRuns = 0;
  on(*bus, first, newUuid(), bystander, [&](NoteArgs&) { ++bystanderRuns; });

  auto args = std::make_shared<NoteArgs>();
  args->text = "a";
  emit(*bus, first, args);
  emit(*bus, second, args);
  emit(*bus, third);
  EXPECT_EQ(owner.heard, (std::vector<std::string>{"first a", "second a", "third"}));

  // The bus's own disconnect of the one id takes every handler off.
  bus->disconnect(events.handlerId());
  EXPECT_EQ(bus->handlerCount("first"), 1u);
  EXPECT_EQ(bus->handlerCount("second"), 0u);
  EXPECT_EQ(bus->handlerCount("third"), 0u);
  emit(*bus, first, args);
  emit(*bus, second, args);
  EXPECT_EQ(owner.heard.size(), 3u);
  EXPECT_EQ(bystanderRuns, 2);
}

TEST(ScopedEventEmitter, AnEventSubscribedTwiceIsRefusedAndTheFirstHandlerKept) {
  auto bus = std::make_shared<EventEmitter>();
  std::vector<std::string> heard;
  ScopedEventEmitter events(bus);
  events.on(third, [&](const Args&) { heard.push_back("kept"); });
  EXPECT_THROW(events.on(third, [&](const Args&) { heard.push_back("replaced"); }),
               std::logic_error);
  emit(*bus, third);
  EXPECT_EQ(heard, std::vector<std::string>{"kept"});
  EXPECT_EQ(events.size(), 1u);
}

TEST(ScopedEventEmitter, ReleasedOrDestroyedItsHandlersRunNoMore) {
  auto bus = std::make_shared<EventEmitter>();
  int runs = 0;
  ScopedEventEmitter released(bus);
  released.on(third, [&](const Args&) { ++runs; });
  released.clear();
  EXPECT_EQ(released.size(), 0u);
  emit(*bus, third);

  // Destroyed by an earlier handler of the same emit: its handler, in that emit's snapshot,
  // does not run.
  auto destroyed = std::make_unique<ScopedEventEmitter>(bus);
  Lifetime earlier;
  on(*bus, third, newUuid(), earlier, [&](const Args&) { destroyed.reset(); });
  destroyed->on(third, [&](const Args&) { ++runs; });
  emit(*bus, third);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(bus->handlerCount("third"), 1u);
}

}  // namespace
}  // namespace backend
