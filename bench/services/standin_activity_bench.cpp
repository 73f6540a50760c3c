// A page of the wallet's activity from the stand-in backend, at 1,000 and 10,000 stored entries:
// the get-more call as the activity controller makes it (it returns at once), and the page
// until the library's thread has answered it; and the page of a session whose filter names
// 100,000 addresses; a new entry added (at 20,000, the bound, each one takes the place of the
// oldest), and the page that follows a change of the wallet file, at 1,000 and 20,000 entries.
// Goal: a page and a new entry cost their own size, not the store's: at the larger store within
// 1.5 times the smaller (for a new entry, within 2 times: the file is written whole once per
// 20,000 entries at the bound). The ratios are printed at the end.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "../modules/bench_fixtures.h"
#include "core/json/json_node.h"
#include "libmirvok.h"
#include "mirvok_quenlet.h"

namespace bench {

using core::json::JsonNode;

constexpr std::int64_t kPage = 10;
constexpr const char* kAccount = "0x00000000000000000000000000000000000000aa";
constexpr const char* kOther = "0x00000000000000000000000000000000000000bb";

std::string take(char* text) {
  std::string copy = text != nullptr ? text : "";
  Free(text);
  return copy;
}

JsonNode call(const std::string& method, const JsonNode& params) {
  const JsonNode request = {{"jsonrpc", "2.0"}, {"id", 1}, {"method", method}, {"params", params}};
  return JsonNode::parse(take(CallPrivateRPC(request.dump().c_str())));
}

JsonNode filter() {
  return {{"period", {{"startTimestamp", 0}, {"endTimestamp", 0}}},
          {"types", JsonNode::array()},
          {"statuses", JsonNode::array()},
          {"counterpartyAddresses", JsonNode::array()},
          {"assets", JsonNode::array()},
          {"collectibles", JsonNode::array()},
          {"filterOutAssets", false},
          {"filterOutCollectibles", false}};
}

// An entry as the activity screen reads one: a send or a receipt of the native coin.
JsonNode entryOf(std::int64_t n) {
  const bool send = n % 2 == 0;
  return {
      {"payloadType", 2},
      {"key", "entry-" + std::to_string(n)},
      {"transaction", {{"chainId", 1}, {"hash", "0x" + std::to_string(n)}, {"address", kAccount}}},
      {"id", 0},
      {"timestamp", 1700000000 + n},
      {"activityType", send ? 0 : 1},
      {"activityStatus", 2},
      {"amountOut", "0x38d7ea4c68000"},
      {"amountIn", "0x38d7ea4c68000"},
      {"tokenOut", {{"tokenType", 0}, {"chainId", 1}}},
      {"symbolOut", "ETH"},
      {"sender", send ? kAccount : kOther},
      {"recipient", send ? kOther : kAccount},
      {"chainIdOut", 1},
      {"chainIdIn", 1},
      {"transferType", 1}};
}

// A profile holding `entries` activity entries, with one session open over them; the page
// index wraps before the end (the session starts again, untimed).
class Activity {
 public:
  explicit Activity(std::int64_t entries, std::int64_t extraAddresses = 0) : entries_(entries) {
    JsonNode list = JsonNode::array();
    for (std::int64_t n = 0; n < entries; ++n) list.push_back(entryOf(n));
    if (standin_set_activity_entries(list.dump().c_str()) != 1) std::abort();
    JsonNode addresses = JsonNode::array({kAccount});
    for (std::int64_t i = 0; i < extraAddresses; ++i) {
      char address[43];
      std::snprintf(address, sizeof address, "0x%040llx", static_cast<unsigned long long>(i + 1));
      addresses.push_back(address);
    }
    session_ = call("wallet_startActivityFilterSessionV2",
                    JsonNode::array({addresses, JsonNode::array({1}), filter(), kPage}))["result"]
                   .get<std::int64_t>();
    standin_wait_idle();
  }
  // Before the next page: the session starts again (untimed) when it came near the end.
  void prepare(benchmark::State& state) {
    if ((++pages_ + 1) * kPage < entries_) return;
    state.PauseTiming();
    call("wallet_resetActivityFilterSession", JsonNode::array({session_}));
    standin_wait_idle();
    pages_ = 0;
    state.ResumeTiming();
  }
  void getMore() { call("wallet_getMoreForActivityFilterSession", JsonNode::array({session_})); }

 private:
  std::int64_t entries_;
  std::int64_t session_ = 0;
  std::int64_t pages_ = 0;
};

// The mean seconds of each benchmark at each size.
std::map<std::string, std::map<std::int64_t, double>>& means() {
  static std::map<std::string, std::map<std::int64_t, double>> figures;
  return figures;
}

double since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The page until the library's thread has answered it.
void BM_StandinActivityPage(benchmark::State& state) {
  bench_fixtures::StandinProfile profile("mirvok-activity-bench-");
  Activity activity(state.range(0));
  double total = 0;
  for (auto _ : state) {
    activity.prepare(state);
    const auto start = std::chrono::steady_clock::now();
    activity.getMore();
    standin_wait_idle();
    total += since(start);
  }
  means()["page"][state.range(0)] = total / static_cast<double>(state.iterations());
}

// The call alone: it returns before the page is made.
void BM_StandinActivityCall(benchmark::State& state) {
  bench_fixtures::StandinProfile profile("mirvok-activity-bench-");
  Activity activity(state.range(0));
  double total = 0;
  for (auto _ : state) {
    activity.prepare(state);
    const auto start = std::chrono::steady_clock::now();
    activity.getMore();
    total += since(start);
    state.PauseTiming();
    standin_wait_idle();
    state.ResumeTiming();
  }
  means()["call"][state.range(0)] = total / static_cast<double>(state.iterations());
}

// A new entry, newer than every other, until the library's thread has told the session of it.
void BM_StandinActivityNewEntry(benchmark::State& state) {
  bench_fixtures::StandinProfile profile("mirvok-activity-bench-");
  Activity activity(state.range(0));
  std::int64_t n = state.range(0);
  double total = 0;
  for (auto _ : state) {
    const std::string entry = entryOf(n++).dump();
    const auto start = std::chrono::steady_clock::now();
    if (standin_add_activity(entry.c_str()) != 1) std::abort();
    standin_wait_idle();
    total += since(start);
  }
  means()["new entry"][state.range(0)] = total / static_cast<double>(state.iterations());
}

// The page that follows a change of the wallet file (a chain enabled or not, untimed).
void BM_StandinActivityPageAfterAWalletWrite(benchmark::State& state) {
  bench_fixtures::StandinProfile profile("mirvok-activity-bench-");
  Activity activity(state.range(0));
  bool enabled = false;
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    call("wallet_setChainEnabled", JsonNode::array({10, enabled}));
    enabled = !enabled;
    state.ResumeTiming();
    activity.prepare(state);
    const auto start = std::chrono::steady_clock::now();
    activity.getMore();
    standin_wait_idle();
    total += since(start);
  }
  means()["page after a wallet write"][state.range(0)] =
      total / static_cast<double>(state.iterations());
}

// A page of a session whose filter names 100,000 addresses, over 10,000 entries.
void BM_StandinActivityPageOfAWideFilter(benchmark::State& state) {
  bench_fixtures::StandinProfile profile("mirvok-activity-bench-");
  Activity activity(10000, state.range(0));
  for (auto _ : state) {
    activity.prepare(state);
    activity.getMore();
    standin_wait_idle();
  }
}

BENCHMARK(BM_StandinActivityPage)
    ->Arg(1000)
    ->Arg(10000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StandinActivityCall)
    ->Arg(1000)
    ->Arg(10000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StandinActivityNewEntry)
    ->Arg(1000)
    ->Arg(20000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StandinActivityPageAfterAWalletWrite)
    ->Arg(1000)
    ->Arg(20000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StandinActivityPageOfAWideFilter)
    ->Arg(100000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const auto& [name, bySize] : bench::means()) {
    if (bySize.size() < 2 || bySize.begin()->second <= 0) continue;
    const auto& [small, smallMean] = *bySize.begin();
    const auto& [large, largeMean] = *bySize.rbegin();
    std::printf("activity %s at %lld entries over %lld: %.2f (%.1f us against %.1f us)\n",
                name.c_str(), static_cast<long long>(large), static_cast<long long>(small),
                largeMean / smallMean, largeMean * 1e6, smallMean * 1e6);
  }
  return 0;
}
