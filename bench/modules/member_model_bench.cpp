// The member model at 1,000 to 100,000 rows over a bridge table whose every entry point does
// nothing, so the figures are the program's own work: adding the rows, one update over all of
// them (with every row changed, and with nothing changed) and removing the first row. The
// update is set against a plain loop that compares the same fields row by row; the goal is
// linear growth and the update under three times the plain loop.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "dispatch/dos_api.h"
#include "modules/shared/member_model.h"

namespace {

using modules::shared::MemberItem;
using modules::shared::member_model::Model;

// Zero bytes: a pointer result reads as an empty text or a harmless handle.
alignas(16) char nothing[64] = {};

template <class F>
struct DoNothing;
template <class R, class... A>
struct DoNothing<R (*)(A...)> {
  static R call(A...) {
    if constexpr (std::is_void_v<R>) {
      return;
    } else if constexpr (std::is_pointer_v<R>) {
      return reinterpret_cast<R>(nothing);
    } else {
      return R{};
    }
  }
};

void installDoNothingBridge() {
  static const bool installed = [] {
    dispatch::DosApi api;
#define MIRVOK_BENCH_NOTHING(fn) api.fn = &DoNothing<decltype(&::fn)>::call;
    MIRVOK_DOS_ENTRY_POINTS(MIRVOK_BENCH_NOTHING)
#undef MIRVOK_BENCH_NOTHING
    dispatch::setDosApi(api);
    return true;
  }();
  (void)installed;
}

std::string publicKey(std::size_t i) {
  char tail[17];
  std::snprintf(tail, sizeof tail, "%016zx", i);
  return "0x04" + std::string(112, 'a') + tail;
}

std::vector<Model::ItemPtr> members(std::size_t count, const std::string& displayName) {
  std::vector<Model::ItemPtr> out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    auto item = std::make_shared<MemberItem>();
    item->pubKey = publicKey(i);
    item->displayName = displayName + std::to_string(i);
    item->alias = "Gentle Bold Otter " + std::to_string(i);
    item->icon = "https://localhost/image?key=" + std::to_string(i);
    item->isContact = i % 2 == 0;
    item->memberRole = modules::shared::MemberRole::None;
    item->joined = true;
    item->membershipRequestState = modules::shared::MembershipRequestState::Accepted;
    out.push_back(std::move(item));
  }
  return out;
}

std::shared_ptr<Model> filledModel(std::size_t count) {
  installDoNothingBridge();
  auto model = dispatch::make<Model>();
  model->setItems(members(count, "Member "));
  return model;
}

void BM_AddItems(benchmark::State& state) {
  installDoNothingBridge();
  const auto count = static_cast<std::size_t>(state.range(0));
  const auto items = members(count, "Member ");
  for (auto _ : state) {
    state.PauseTiming();
    auto model = dispatch::make<Model>();
    state.ResumeTiming();
    model->addItems(items);
    benchmark::DoNotOptimize(model->getCount());
    state.PauseTiming();
    model.reset();  // releasing the rows is not part of the figure
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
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
void updateAgainstPlainLoop(benchmark::State& state, bool changed) {
  using Clock = std::chrono::steady_clock;
  const auto count = static_cast<std::size_t>(state.range(0));
  auto model = filledModel(count);
  const auto renamed = members(count, "Renamed ");
  const auto same = members(count, "Member ");
  bool flip = false;
  Clock::duration update{};
  Clock::duration plain{};
  for (auto _ : state) {
    const auto& given = changed && !flip ? renamed : same;
    flip = !flip;
    const auto start = Clock::now();
    model->updateItems(given);
    const auto updated = Clock::now();
    benchmark::DoNotOptimize(plainLoop(model->items(), changed ? (flip ? same : renamed) : same));
    const auto compared = Clock::now();
    update += updated - start;
    plain += compared - updated;
    state.SetIterationTime(std::chrono::duration<double>(updated - start).count());
  }
  state.counters["timesPlainLoop"] =
      std::chrono::duration<double>(update) / std::chrono::duration<double>(plain);
  state.SetComplexityN(state.range(0));
}

void BM_UpdateItemsAllChanged(benchmark::State& state) {
  updateAgainstPlainLoop(state, true);
}

void BM_UpdateItemsNothingChanged(benchmark::State& state) {
  updateAgainstPlainLoop(state, false);
}

void BM_PlainLoopComparingTheSameFields(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  auto model = filledModel(count);
  const auto given = members(count, "Renamed ");
  for (auto _ : state) benchmark::DoNotOptimize(plainLoop(model->items(), given));
  state.SetComplexityN(state.range(0));
}

void BM_RemoveItemByIndexZero(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  auto model = filledModel(count);
  std::size_t added = count;
  for (auto _ : state) {
    model->removeItemByIndex(0);
    state.PauseTiming();
    auto spare = std::make_shared<MemberItem>(*model->items().front());
    spare->pubKey = publicKey(added++);
    model->addItem(std::move(spare));  // keeps the row count
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

#define MIRVOK_ROWS(bm) BENCHMARK(bm)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()
MIRVOK_ROWS(BM_AddItems)->Unit(benchmark::kMillisecond);
MIRVOK_ROWS(BM_UpdateItemsAllChanged)->UseManualTime()->Unit(benchmark::kMillisecond);
MIRVOK_ROWS(BM_UpdateItemsNothingChanged)->UseManualTime()->Unit(benchmark::kMillisecond);
MIRVOK_ROWS(BM_PlainLoopComparingTheSameFields)->Unit(benchmark::kMillisecond);
MIRVOK_ROWS(BM_RemoveItemByIndexZero)->Unit(benchmark::kMicrosecond);

}  // namespace
