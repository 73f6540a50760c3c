// The member model at 1,000 to 100,000 rows over a bridge table whose every entry point does
// nothing, so the figures are the program's own work: adding the rows, one update over all of
// them (with every row changed, and with nothing changed) and removing the first row. The
// update is set against a plain loop that compares the same fields row by row; the goal is
// linear growth and the update under three times the plain loop. The adds are set against a
// plain peer that adds the same rows in the same passes to a vector of row pointers and an
// unordered set of their keys: the goal is the counter `timesPeer` (the model over the peer)
// within 1.2 at every size, warm and cold. `timesTenthSize` (the time per pass over that of the
// size a tenth as large) shows the growth, which on a loaded machine measures its memory as
// much as the work; it is printed, not a goal.
//
// Each also in a cold form ("Cold"): every pass after the caches were emptied, as an event finds
// them. Warm, the smaller models stay cached whole and the 100,000-row one cannot, so its figure
// also carries the memory's latency; cold, every size pays it alike and the growth is the work's.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "bench_fixtures.h"
#include "modules/shared/member_model.h"

namespace {

using modules::shared::MemberItem;
using modules::shared::member_model::Model;

std::shared_ptr<Model> filledModel(std::size_t count) {
  bench_fixtures::installQuietBridge();
  auto model = dispatch::make<Model>();
  model->setItems(bench_fixtures::members(count, "Member "));
  return model;
}

// What the adds are set against: the same rows kept as pointers, their keys in a hash set.
struct PlainPeer {
  std::vector<Model::ItemPtr> rows;
  std::unordered_set<std::string> keys;

  void add(const std::vector<Model::ItemPtr>& items) {
    for (const auto& item : items) {
      if (!keys.insert(item->pubKey).second) continue;
      rows.push_back(item);
    }
  }
};

void addItems(benchmark::State& state, bool cold) {
  using Clock = std::chrono::steady_clock;
  bench_fixtures::installQuietBridge();
  const auto count = static_cast<std::size_t>(state.range(0));
  const auto items = bench_fixtures::members(count, "Member ");
  Clock::duration spent{};
  Clock::duration peerSpent{};
  for (auto _ : state) {
    state.PauseTiming();
    auto model = dispatch::make<Model>();
    auto peer = std::make_unique<PlainPeer>();
    if (cold) bench_fixtures::evictCaches();
    state.ResumeTiming();
    const auto start = Clock::now();
    model->addItems(items);
    spent += Clock::now() - start;
    benchmark::DoNotOptimize(model->getCount());
    state.PauseTiming();
    if (cold) bench_fixtures::evictCaches();
    const auto peerStart = Clock::now();
    peer->add(items);
    peerSpent += Clock::now() - peerStart;
    benchmark::DoNotOptimize(peer->rows.size());
    model.reset();  // releasing the rows is not part of the figure
    peer.reset();
    state.ResumeTiming();
  }
  state.counters["timesPeer"] =
      std::chrono::duration<double>(spent) / std::chrono::duration<double>(peerSpent);
  static std::map<bool, std::map<std::int64_t, double>> means;
  auto& sizes = means[cold];
  const double perPass =
      std::chrono::duration<double>(spent).count() / static_cast<double>(state.iterations());
  sizes[state.range(0)] = perPass;
  if (const auto tenth = sizes.find(state.range(0) / 10); tenth != sizes.end())
    state.counters["timesTenthSize"] = perPass / tenth->second;
  state.SetComplexityN(state.range(0));
}

void BM_AddItems(benchmark::State& state) {
  addItems(state, false);
}
void BM_AddItemsCold(benchmark::State& state) {
  addItems(state, true);
}

// The fields updateItem compares, row by row, without the model: what the update is set
// against.
std::size_t plainLoop(const std::vector<Model::ItemPtr>& rows,
                      const std::vector<Model::ItemPtr>& given) {
  std::size_t differences = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const MemberItem& a = *rows[i];
    const MemberItem& b = *given[i];
    differences += a.displayName != b.displayName;
    differences += a.usesDefaultName != b.usesDefaultName;
    differences += a.ensName != b.ensName;
    differences += a.localNickname != b.localNickname;
    differences += a.isEnsVerified != b.isEnsVerified;
    differences += a.alias != b.alias;
    differences += a.icon != b.icon;
    differences += a.isContact != b.isContact;
    differences += a.memberRole != b.memberRole;
    differences += a.joined != b.joined;
    differences += a.trustStatus != b.trustStatus;
    differences += a.isBlocked != b.isBlocked;
    differences += a.contactRequest != b.contactRequest;
    differences += a.membershipRequestState != b.membershipRequestState;
  }
  return differences;
}

// One updateItems over every row, timed against the plain loop over the same two lists right
// after it, so that both see the same machine; the counter `timesPlainLoop` is their ratio.
// With `changed`, every row changes its display name (and so its preferred name) each pass.
// Cold, the caches are emptied before the update and again before the plain loop.
void updateAgainstPlainLoop(benchmark::State& state, bool changed, bool cold) {
  using Clock = std::chrono::steady_clock;
  const auto count = static_cast<std::size_t>(state.range(0));
  auto model = filledModel(count);
  const auto renamed = bench_fixtures::members(count, "Renamed ");
  const auto same = bench_fixtures::members(count, "Member ");
  bool flip = false;
  Clock::duration update{};
  Clock::duration plain{};
  for (auto _ : state) {
    const auto& given = changed && !flip ? renamed : same;
    flip = !flip;
    if (cold) bench_fixtures::evictCaches();
    const auto start = Clock::now();
    model->updateItems(given);
    const auto updated = Clock::now();
    if (cold) bench_fixtures::evictCaches();
    const auto comparing = Clock::now();
    benchmark::DoNotOptimize(plainLoop(model->items(), changed ? (flip ? same : renamed) : same));
    const auto compared = Clock::now();
    update += updated - start;
    plain += compared - comparing;
    state.SetIterationTime(std::chrono::duration<double>(updated - start).count());
  }
  state.counters["timesPlainLoop"] =
      std::chrono::duration<double>(update) / std::chrono::duration<double>(plain);
  state.SetComplexityN(state.range(0));
}

void BM_UpdateItemsAllChanged(benchmark::State& state) {
  updateAgainstPlainLoop(state, true, false);
}
void BM_UpdateItemsAllChangedCold(benchmark::State& state) {
  updateAgainstPlainLoop(state, true, true);
}

void BM_UpdateItemsNothingChanged(benchmark::State& state) {
  updateAgainstPlainLoop(state, false, false);
}
void BM_UpdateItemsNothingChangedCold(benchmark::State& state) {
  updateAgainstPlainLoop(state, false, true);
}

void plainLoopAlone(benchmark::State& state, bool cold) {
  const auto count = static_cast<std::size_t>(state.range(0));
  auto model = filledModel(count);
  const auto given = bench_fixtures::members(count, "Renamed ");
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      bench_fixtures::evictCaches();
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(plainLoop(model->items(), given));
  }
  state.SetComplexityN(state.range(0));
}

void BM_PlainLoopComparingTheSameFields(benchmark::State& state) {
  plainLoopAlone(state, false);
}
void BM_PlainLoopComparingTheSameFieldsCold(benchmark::State& state) {
  plainLoopAlone(state, true);
}

void removeFirstRow(benchmark::State& state, bool cold) {
  const auto count = static_cast<std::size_t>(state.range(0));
  auto model = filledModel(count);
  std::size_t added = count;
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      bench_fixtures::evictCaches();
      state.ResumeTiming();
    }
    model->removeItemByIndex(0);
    state.PauseTiming();
    auto spare = std::make_shared<MemberItem>(*model->items().front());
    spare->pubKey = bench_fixtures::publicKey(added++);
    model->addItem(std::move(spare));  // keeps the row count
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void BM_RemoveItemByIndexZero(benchmark::State& state) {
  removeFirstRow(state, false);
}
void BM_RemoveItemByIndexZeroCold(benchmark::State& state) {
  removeFirstRow(state, true);
}

// Fixed counts, so that each case builds its rows and model once: at 100,000 rows that and the
// work outside the figure (a fresh model per add, the row put back after a removal, emptying
// the caches for the cold forms) cost more than the figures take to measure.
#define MIRVOK_ROWS(bm) BENCHMARK(bm)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()
MIRVOK_ROWS(BM_AddItems)->Iterations(50)->Unit(benchmark::kMillisecond);
MIRVOK_ROWS(BM_UpdateItemsAllChanged)
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
MIRVOK_ROWS(BM_UpdateItemsNothingChanged)
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
MIRVOK_ROWS(BM_PlainLoopComparingTheSameFields)->Iterations(100)->Unit(benchmark::kMillisecond);
MIRVOK_ROWS(BM_RemoveItemByIndexZero)->Iterations(2000)->Unit(benchmark::kMicrosecond);
MIRVOK_ROWS(BM_AddItemsCold)->Iterations(50)->Unit(benchmark::kMillisecond);
MIRVOK_ROWS(BM_UpdateItemsAllChangedCold)
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
MIRVOK_ROWS(BM_UpdateItemsNothingChangedCold)
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
MIRVOK_ROWS(BM_PlainLoopComparingTheSameFieldsCold)->Iterations(50)->Unit(benchmark::kMillisecond);
MIRVOK_ROWS(BM_RemoveItemByIndexZeroCold)->Iterations(50)->Unit(benchmark::kMicrosecond);

}  // namespace
