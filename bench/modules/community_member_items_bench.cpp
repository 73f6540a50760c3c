// Building a community section's member list: N members (all known contacts) and N / 10
// requests to join (half pending, half declined, one in five of the declined also pending),
// through the main module's own builder and the contacts service. Goal: linear, ten times the
// members within twelve times the time.
//
// Two ways: built again and again, where the 1,000-member list's data (about 3 MB) stays in
// the caches and the 10,000-member one's (about 25 MB) cannot, so the larger list also pays
// the memory's latency; and each build after the caches were emptied, as a section rebuilding
// its list on an event finds them, which compares the two sizes on the same footing.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "backend/event_emitter.h"
#include "bench_fixtures.h"
#include "modules/main/community_member_items.h"
#include "services/contacts/service.h"

namespace bench {

using services::community::CommunityDto;

// A chat key whose digits look random, as real keys do (they differ from the first digits on).
std::string publicKey(std::size_t i) {
  std::string key = "0x04";
  std::uint64_t x = i + 1;
  for (int part = 0; part < 8; ++part) {
    // splitmix64
    x += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(z));
    key += digits;
  }
  return key;
}

services::contacts::MemberIdentity identity(std::size_t i) {
  return {publicKey(i), "Gentle Bold Otter " + std::to_string(i), static_cast<std::int64_t>(i % 12),
          "zQ3shBench" + std::to_string(i), R"(["😀","🐙"])"};
}

CommunityDto community(std::size_t members) {
  CommunityDto c;
  c.id = "0xcommunity";
  for (std::size_t i = 0; i < members; ++i) {
    auto& m = c.members.emplace_back();
    const auto who = identity(i);
    m.id = who.id;
    m.alias = who.alias;
    m.colorId = who.colorId;
    m.compressedPubKey = who.compressedPubKey;
    m.emojiHash = who.emojiHash;
    m.joined = i % 50 != 0;
  }
  const std::size_t requests = members / 10;
  for (std::size_t i = 0; i < requests; ++i) {
    services::community::CommunityMembershipRequestDto r;
    r.id = "r" + std::to_string(i);
    r.publicKey = publicKey(members + i);
    r.communityId = c.id;
    r.state = i % 2 == 0 ? 1 : 2;
    (i % 2 == 0 ? c.pendingRequestsToJoin : c.declinedRequestsToJoin).push_back(r);
    if (i % 10 == 1) c.pendingRequestsToJoin.push_back(r);
  }
  c.pendingAndBannedMembers[publicKey(3)] =
      services::community::CommunityMemberPendingBanOrKick::Banned;
  return c;
}

void buildMemberLists(benchmark::State& state, bool cold) {
  bench_fixtures::installQuietBridge();
  const auto members = static_cast<std::size_t>(state.range(0));
  auto contacts = services::contacts::newService(std::make_shared<backend::EventEmitter>(), nullptr,
                                                 nullptr, nullptr);
  // Every person is a known contact, so the figures are the list's own work.
  std::vector<services::contacts::MemberIdentity> everyone;
  for (std::size_t i = 0; i < members + members / 10; ++i) everyone.push_back(identity(i));
  contacts->ensureContactsCached(everyone);
  const CommunityDto c = community(members);
  // As in a section, the list shown is replaced once the new one is built.
  std::vector<modules::main::MemberItemPtr> shown;
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      bench_fixtures::evictCaches();
      benchmark::ClobberMemory();
      state.ResumeTiming();
    }
    shown = modules::main::communityMemberItems(*contacts, c);
    benchmark::DoNotOptimize(shown.data());
  }
  state.counters["listed"] = static_cast<double>(shown.size());
  state.SetComplexityN(state.range(0));
  contacts->release();
}
// Built again and again, as fast as the caches allow: the smaller list stays cached whole.
void BM_CommunityMemberItems(benchmark::State& state) {
  buildMemberLists(state, false);
}
// Each build after the caches were emptied, as a section rebuilding its list on an event.
void BM_CommunityMemberItemsCold(benchmark::State& state) {
  buildMemberLists(state, true);
}

BENCHMARK(BM_CommunityMemberItems)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommunityMemberItemsCold)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(200)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace bench

BENCHMARK_MAIN();
