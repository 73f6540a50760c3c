// The wallet's activity controller over a bridge that does nothing, so the figures are the
// program's own work, with the currency and token services absent (amounts of unknown tokens):
// - 10,000 entries as 1,000 pages of 10 through `processResponse` (the message texts built
//   beforehand, read in the pass): the goal is O(page) per page, the last page within 2 times
//   of the first ("last_over_first");
// - an entries update of 100 records (some keys twice, the later wins) over 1,000 to 100,000
//   rows, given as the JSON value the events handler hands over, against one pass over the
//   rows looking each key up in an index of the keys: the goal is O(rows + records), within 3
//   times of the pass at 10,000 rows;
// - the refresh for 100 saved addresses, through the saved address service's answer and the
//   bus: each row's address texts computed once, O(rows + saved), announcing exactly the rows
//   that hold a saved address once per address ("notices" equals "expected_notices");
// - recomputing every row's amounts: O(rows).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/event_emitter.h"
#include "bench_fixtures.h"
#include "core/json/json_node.h"
#include "modules/main/wallet_section/activity/controller.h"
#include "services/saved_address/service.h"

namespace {

namespace activity = modules::main::wallet_section::activity;
using core::json::JsonNode;

constexpr std::size_t kAddresses = 1000;  // the counterparties the rows share

std::string address(std::size_t i) {
  char text[43];
  std::snprintf(text, sizeof text, "0x%040zx", i + 1);
  return text;
}

std::string key(std::size_t i) {
  return "entry-" + std::to_string(i);
}

JsonNode entry(std::size_t i) {
  return {{"payloadType", 2},
          {"key", key(i)},
          {"activityType", static_cast<int>(i % 2)},
          {"activityStatus", 1},
          {"timestamp", 1700000000 - static_cast<std::int64_t>(i)},
          {"sender", address(i % kAddresses)},
          {"recipient", address((i * 7 + 3) % kAddresses)},
          {"chainIdOut", 1},
          {"chainIdIn", 1},
          {"amountOut", "0x38d7ea4c68000"},
          {"amountIn", "0x0"},
          {"symbolOut", "ETH"},
          {"tokenOut", {{"tokenType", 0}, {"chainId", 1}}}};
}

JsonNode page(std::size_t first, std::size_t count, bool hasMore) {
  JsonNode activities = JsonNode::array();
  for (std::size_t i = first; i < first + count; ++i) activities.push_back(entry(i));
  return {{"activities", std::move(activities)},
          {"offset", static_cast<std::int64_t>(first)},
          {"hasMore", hasMore},
          {"errorCode", 1}};
}

struct Held {
  std::shared_ptr<backend::EventEmitter> events = std::make_shared<backend::EventEmitter>();
  std::shared_ptr<services::saved_address::Service> saved;
  std::shared_ptr<activity::Controller> controller;

  explicit Held(bool withSavedAddresses = false) {
    bench_fixtures::installQuietBridge();
    if (withSavedAddresses)
      saved = services::saved_address::newService(events, nullptr, nullptr, nullptr);
    controller = activity::newController(nullptr, nullptr, saved, nullptr, events);
  }
  ~Held() {
    controller->release();
    if (saved) saved->release();
  }
  // The model holds `rows` entries.
  void fill(std::size_t rows) { controller->processResponse(page(0, rows, false)); }
};

double nanosSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

// 1,000 pages of 10; the first and the last ten pages timed on their own.
void BM_ThousandPagesOfTen(benchmark::State& state) {
  constexpr std::size_t kPages = 1000;
  constexpr std::size_t kPageSize = 10;
  constexpr std::size_t kEdge = 10;
  std::vector<std::string> texts;
  texts.reserve(kPages);
  for (std::size_t p = 0; p < kPages; ++p)
    texts.push_back(page(p * kPageSize, kPageSize, p + 1 < kPages).dump());
  double first = 0;
  double last = 0;
  std::size_t rows = 0;
  std::unique_ptr<Held> held;
  for (auto _ : state) {
    state.PauseTiming();
    held.reset();
    held = std::make_unique<Held>();
    state.ResumeTiming();
    for (std::size_t p = 0; p < kPages; ++p) {
      const auto start = std::chrono::steady_clock::now();
      held->controller->processResponse(JsonNode::parse(texts[p]));
      if (p < kEdge) first += nanosSince(start);
      if (p >= kPages - kEdge) last += nanosSince(start);
    }
    rows = held->controller->getModel()->entries().size();
  }
  const double runs = static_cast<double>(state.iterations()) * kEdge;
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["first_page_ns"] = first / runs;
  state.counters["last_page_ns"] = last / runs;
  state.counters["last_over_first"] = last / first;
}
BENCHMARK(BM_ThousandPagesOfTen)->Unit(benchmark::kMillisecond);

// 100 records, every tenth key given twice (the later record wins), spread over the rows.
JsonNode entriesUpdate(std::size_t rows) {
  JsonNode records = JsonNode::array();
  for (std::size_t k = 0; k < 100; ++k) {
    const std::size_t row = (k * 7919) % rows;
    JsonNode record = entry(row);
    record["activityStatus"] = k % 10 == 0 ? 0 : 2;
    records.push_back(std::move(record));
    if (k % 10 == 0) {
      JsonNode later = entry(row);
      later["activityStatus"] = 3;
      records.push_back(std::move(later));
    }
  }
  return records;
}

void BM_EntriesUpdate(benchmark::State& state) {
  const auto rows = static_cast<std::size_t>(state.range(0));
  Held held;
  held.fill(rows);
  const JsonNode update = entriesUpdate(rows);
  for (auto _ : state) {
    held.controller->processEntriesUpdated(update);
    benchmark::DoNotOptimize(held.controller->getModel()->entries().data());
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EntriesUpdate)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

// The yardstick: one pass over the rows, each key looked up in an index of 100 keys.
void BM_OnePassOverRows(benchmark::State& state) {
  const auto rows = static_cast<std::size_t>(state.range(0));
  Held held;
  held.fill(rows);
  std::unordered_map<std::string, int> index;
  for (std::size_t k = 0; k < 100; ++k) index.emplace(key((k * 7919) % rows), 1);
  for (auto _ : state) {
    std::size_t found = 0;
    for (const auto& row : held.controller->getModel()->entries())
      if (row && index.count(row->metadata().key) > 0) ++found;
    benchmark::DoNotOptimize(found);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_OnePassOverRows)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The saved address service's answer with 100 entries, the first 100 counterparties.
std::string savedAnswer() {
  JsonNode response = JsonNode::array();
  for (std::size_t i = 0; i < 100; ++i)
    response.push_back({{"name", "Saved " + std::to_string(i)},
                        {"address", address(i)},
                        {"mixedcaseAddress", address(i)},
                        {"ens", ""},
                        {"colorId", "primary"},
                        {"isTest", false},
                        {"createdAt", 0},
                        {"removed", false}});
  return JsonNode{{"response", std::move(response)}, {"error", ""}}.dump();
}

// The notices the plain refresh gives: for each saved address, each row that holds it once.
long long expectedNotices(std::size_t rows) {
  long long count = 0;
  for (std::size_t saved = 0; saved < 100; ++saved)
    for (std::size_t i = 0; i < rows; ++i) {
      const std::size_t sender = i % kAddresses;
      const std::size_t recipient = (i * 7 + 3) % kAddresses;
      if (sender == saved || (recipient == saved && recipient != sender)) ++count;
    }
  return count;
}

void BM_SavedAddressesRefresh(benchmark::State& state) {
  const auto rows = static_cast<std::size_t>(state.range(0));
  Held held(true);
  held.fill(rows);
  const std::string answer = savedAnswer();
  const long long before = bench_fixtures::notices().dataChanged;
  for (auto _ : state) held.saved->onSavedAddressesFetched(answer);
  const long long notices = bench_fixtures::notices().dataChanged - before;
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["notices"] =
      static_cast<double>(notices) / static_cast<double>(state.iterations());
  state.counters["expected_notices"] = static_cast<double>(expectedNotices(rows));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SavedAddressesRefresh)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

void BM_RecomputeAmounts(benchmark::State& state) {
  const auto rows = static_cast<std::size_t>(state.range(0));
  Held held;
  held.fill(rows);
  for (auto _ : state) held.controller->recomputeEntryAmounts();
  state.counters["rows"] = static_cast<double>(rows);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RecomputeAmounts)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
