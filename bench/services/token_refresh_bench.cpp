// What applying a token refresh costs on the UI thread: the result text of the refresh task read,
// every token made an item, the tokens of interest grouped and the tables swapped in, through the
// token service's own slot. N tokens of interest and N in all; the groups pair each asset's tokens
// on two chains, or put every token in one group. Beside it, a plain parse of the same text into
// the JSON document type, the yardstick.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "backend/event_emitter.h"
#include "core/json/json_node.h"
#include "core/logging/log.h"
#include "core/tasks/thread_pool.h"
#include "dispatch/class_info.h"
#include "global/debouncer.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "support/fake_dos_api.h"

namespace bench {

using core::json::JsonNode;

enum class Grouping { Pairs, OneGroup };

std::string address(std::int64_t n) {
  std::string hex = std::to_string(n);
  return "0xAbCd" + std::string(36 - hex.size(), '0') + hex;
}

// The result text of one refresh: `n` tokens of interest and the same `n` as all tokens.
std::string refreshText(std::int64_t n, Grouping grouping) {
  JsonNode tokens = JsonNode::array();
  for (std::int64_t i = 0; i < n; ++i) {
    const std::string group =
        grouping == Grouping::OneGroup ? "everything" : "asset-" + std::to_string(i / 2);
    tokens.push_back({{"crossChainId", group},
                      {"address", address(i)},
                      {"name", "Token number " + std::to_string(i)},
                      {"symbol", "T" + std::to_string(i % 1000)},
                      {"decimals", 18},
                      {"chainId", i % 2 == 0 ? 1 : 10},
                      {"logoUri", "https://logos.invalid/" + std::to_string(i) + ".png"},
                      {"custom", false}});
  }
  return JsonNode{{"requestId", 0},
                  {"tokensOfInterest", tokens},
                  {"tokenPreferences", JsonNode::array()},
                  {"allTokens", tokens},
                  {"error", ""}}
      .dump();
}

// One token service on the recording fake bridge, its pool and its bus; the log stays quiet.
struct TokenServiceBench {
  TokenServiceBench() {
    core::logging::setMinLevels(core::logging::LogLevel::FATAL, core::logging::LogLevel::FATAL);
    static const dispatch::ClassInfo* const classes[] = {
        &services::token::Service::staticClassInfo(),
        &services::settings::Service::staticClassInfo(), &global::Debouncer::staticClassInfo()};
    dispatch::buildMetaObjects(classes);
    settings = services::settings::newService(bus);
    networks = services::network::newService(bus, settings);
    service = services::token::newService(bus, pool, networks, settings);
  }
  ~TokenServiceBench() {
    core::tasks::teardown(*pool);
    service->release();
    settings->release();
  }

  test_support::FakeDosApi fake;
  std::shared_ptr<backend::EventEmitter> bus = std::make_shared<backend::EventEmitter>();
  std::shared_ptr<core::tasks::ThreadPool> pool = core::tasks::newThreadPool(2);
  std::shared_ptr<services::settings::Service> settings;
  std::shared_ptr<services::network::Service> networks;
  std::shared_ptr<services::token::Service> service;
};

void applyRefresh(benchmark::State& state, Grouping grouping) {
  TokenServiceBench bench;
  const std::string text = refreshText(state.range(0), grouping);
  for (auto _ : state) {
    bench.service->onAsyncRefreshTokensDone(text);
    benchmark::DoNotOptimize(bench.service->groupsOfInterest().data());
    // The details the refresh asks for are not part of the figure.
    state.PauseTiming();
    bench.fake.takeSignals();
    bench.fake.clearCalls();
    state.ResumeTiming();
  }
  if (bench.service->tokensOfInterestByKey().size() != static_cast<std::size_t>(state.range(0)))
    state.SkipWithError("the refresh was not applied");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["groups"] = static_cast<double>(bench.service->groupsOfInterest().size());
}

void BM_ApplyRefresh(benchmark::State& state) {
  applyRefresh(state, Grouping::Pairs);
}

void BM_ApplyRefreshOneGroup(benchmark::State& state) {
  applyRefresh(state, Grouping::OneGroup);
}

void BM_NlohmannParseOfTheSameText(benchmark::State& state) {
  const std::string text = refreshText(state.range(0), Grouping::Pairs);
  for (auto _ : state) {
    JsonNode parsed = JsonNode::parse(text);
    benchmark::DoNotOptimize(parsed.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_ApplyRefresh)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyRefreshOneGroup)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NlohmannParseOfTheSameText)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace bench
