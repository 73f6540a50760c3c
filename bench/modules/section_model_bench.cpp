// The section model over a bridge whose every entry point does nothing, so the figures are the
// program's own work. One section row's member list of 1,000 to 100,000 members is brought up
// to date by updateItem each pass, with 1% of the members renamed, or with 1% of them replaced
// by new ones; and one data request goes through the model callbacks at 100 and 100,000 rows.
// Goals: the reconciliation grows linearly (100,000 members within 12 times the 10,000 figure,
// cold: with the caches emptied before each pass) and a data request does not depend on the
// row count (within 1.5 times).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_fixtures.h"
#include "dispatch/model_callbacks.h"
#include "dispatch/role_tables.h"
#include "modules/main/section_model.h"

namespace {

using modules::main::SectionItem;
using modules::main::SectionModel;
using modules::main::SectionType;
using modules::shared::MemberItem;
using modules::shared::member_model::Model;
using Members = std::vector<std::shared_ptr<MemberItem>>;

SectionItem community(const std::string& id) {
  SectionItem item;
  item.id = id;
  item.sectionType = SectionType::Community;
  item.name = "Community " + id;
  item.enabled = true;
  item.membersModel = dispatch::make<Model>();
  return item;
}

// The given item of one pass: the row with that member list.
SectionItem given(const Members& members) {
  SectionItem item = community("0xc0");
  item.membersModel->setItems(members);
  return item;
}

// Every hundredth member renamed.
Members renamed(std::size_t count) {
  Members out = bench_fixtures::members(count, "Member ");
  for (std::size_t i = 0; i < count; i += 100) out[i] = bench_fixtures::member(i, "Renamed ");
  return out;
}

// Every hundredth member gone and as many new ones at the end.
Members replaced(std::size_t count) {
  Members out;
  for (std::size_t i = 0; i < count; ++i) {
    if (i % 100 != 0) out.push_back(bench_fixtures::member(i, "Member "));
  }
  for (std::size_t i = 0; i < count; i += 100) out.push_back(bench_fixtures::member(count + i, ""));
  return out;
}

// Alternates between the original members and the changed ones, so every pass changes 1%.
// Cold: the caches are emptied before each pass (not timed), as a section's update on an event
// finds them; warm passes keep the smaller lists cached whole. The counters are what one pass
// announces: row removals and insertions, data-changed notices, signals (countChanged).
void reconcile(benchmark::State& state, Members (*changed)(std::size_t), bool cold) {
  bench_fixtures::installQuietBridge();
  const auto count = static_cast<std::size_t>(state.range(0));
  auto model = dispatch::make<SectionModel>();
  const SectionItem original = given(bench_fixtures::members(count, "Member "));
  const SectionItem other = given(changed(count));
  // The row keeps member objects of its own: an update copies values into them.
  SectionItem row = community("0xc0");
  row.membersModel->setItems(bench_fixtures::members(count, "Member "));
  model->addItem(row);
  bool flip = false;
  const bench_fixtures::Notices before = bench_fixtures::notices();
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      bench_fixtures::evictCaches();
      benchmark::ClobberMemory();
      state.ResumeTiming();
    }
    model->updateItem(flip ? original : other);
    flip = !flip;
  }
  const bench_fixtures::Notices& after = bench_fixtures::notices();
  const auto perPass = [&](long long now, long long then) {
    return benchmark::Counter(static_cast<double>(now - then) /
                              static_cast<double>(state.iterations()));
  };
  state.counters["removed"] = perPass(after.removals, before.removals);
  state.counters["inserted"] = perPass(after.insertions, before.insertions);
  state.counters["changed"] = perPass(after.dataChanged, before.dataChanged);
  state.counters["signals"] = perPass(after.signals, before.signals);
  benchmark::DoNotOptimize(model->items()[0].membersModel->getCount());
  state.SetComplexityN(state.range(0));
}

void BM_UpdateItemOnePercentRenamed(benchmark::State& state) {
  reconcile(state, renamed, false);
}

void BM_UpdateItemOnePercentReplaced(benchmark::State& state) {
  reconcile(state, replaced, false);
}

void BM_UpdateItemOnePercentRenamedCold(benchmark::State& state) {
  reconcile(state, renamed, true);
}

void BM_UpdateItemOnePercentReplacedCold(benchmark::State& state) {
  reconcile(state, replaced, true);
}

// One request for the name of the middle row, as Qt makes it.
void BM_DataRequest(benchmark::State& state) {
  bench_fixtures::installQuietBridge();
  const auto rows = static_cast<std::size_t>(state.range(0));
  auto model = dispatch::make<SectionModel>();
  std::vector<SectionItem> items;
  items.reserve(rows);
  for (std::size_t i = 0; i < rows; ++i) {
    SectionItem item;
    item.id = "0x" + std::to_string(i);
    item.name = "Section " + std::to_string(i);
    items.push_back(std::move(item));
  }
  model->addItems(items);
  bench_fixtures::indexRow() = static_cast<int>(rows / 2);
  const auto& callbacks = dispatch::modelCallbacks();
  void* self = static_cast<void*>(static_cast<dispatch::QObjectBase*>(model.get()));
  const int role = modules::main::sectionRoles.number("name");
  DosQModelIndex* index = nullptr;
  DosQVariant* result = nullptr;
  for (auto _ : state) {
    callbacks.data(self, index, role, result);
    benchmark::ClobberMemory();
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_UpdateItemOnePercentRenamed)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateItemOnePercentReplaced)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateItemOnePercentRenamedCold)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateItemOnePercentReplacedCold)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataRequest)->Arg(100)->Arg(100000)->Unit(benchmark::kNanosecond);

}  // namespace
