// The wallet's all-tokens screen over a bridge whose every entry point does nothing, with 5,000
// tokens of interest in 500 groups on 10 networks, each with a price, market values, details
// and preferences held by the real token service.
// - `refreshItems` of the token groups model, then a read of every role of every row as a
//   scrolling view does, at 500 and 5,000 tokens, with warm and with emptied caches. Goal:
//   O(rows), 5,000 within 11 times 500.
// - `search` over 5,000 groups of one chain, against a plain loop making the same three
//   lower-cased copies and finds and calling std::stable_sort. Goal: within 3 times the loop.
// - `fetchMore` through 5,000 groups in batches of 100 after a reset with 20 mandatory keys:
//   the first and the last batch. Goal: each batch O(batch), the last within 2 times the first.
// - The token service reading 5,000 prices, market values and details from their replies,
//   against parsing the reply text into a tree with the same reader. Goal: within 2 times the
//   parse.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/rpc.h"
#include "bench_fixtures.h"
#include "core/json/json_node.h"
#include "core/logging/log.h"
#include "core/tasks/thread_pool.h"
#include "dispatch/model_callbacks.h"
#include "dispatch/release_queue.h"
#include "global/text_helpers.h"
#include "modules/main/wallet_section/all_tokens/module.h"
#include "services/settings/service.h"
#include "services/token/service.h"

namespace {

namespace at = modules::main::wallet_section::all_tokens;
namespace token = services::token;
using core::json::JsonNode;
using Mode = at::TokenGroupsModelMode;

constexpr std::size_t kChains = 10;
constexpr std::size_t kBatch = 100;

// The quiet bridge with one turn of the event loop: a QObject's handle is the object itself, and
// the slot calls queued for the next turn are delivered when the benchmark says the turn has
// come (only the release queues the models retire their tokens models into get any).
std::vector<DosQObject*>& queuedReceivers() {
  static std::vector<DosQObject*> receivers;
  return receivers;
}

void installTurningBridge() {
  bench_fixtures::installQuietBridge();
  static const bool installed = [] {
    dispatch::DosApi api = dispatch::dosApi();
    api.dos_qobject_create = [](void* self, DosQMetaObject*, DosQObjectCallBack) {
      return static_cast<DosQObject*>(self);
    };
    api.dos_signal = [](DosQObject* receiver, const char*, const char*) {
      queuedReceivers().push_back(receiver);
    };
    dispatch::setDosApi(api);
    return true;
  }();
  (void)installed;
}

void nextTurn() {
  auto receivers = std::move(queuedReceivers());
  queuedReceivers().clear();
  for (DosQObject* receiver : receivers)
    if (auto* queue = dynamic_cast<dispatch::ReleaseQueue*>(
            static_cast<dispatch::QObjectBase*>(static_cast<void*>(receiver))))
      queue->releaseRetired("");
}

class Section : public modules::main::wallet_section::ModuleInterface {
 public:
  void allTokensModuleDidLoad() override {}
  void release() override {}
};

std::string addressOf(std::size_t group, std::size_t chain) {
  char text[43];
  std::snprintf(text, sizeof text, "0x%020zx%020zx", group, chain);
  return text;
}

std::string keyOf(std::size_t group, std::size_t chain) {
  return std::to_string(chain + 1) + "-" + addressOf(group, chain);
}

// Every token of `groups` groups on the ten chains, in the token service's tables.
struct Tokens {
  std::shared_ptr<backend::EventEmitter> bus = std::make_shared<backend::EventEmitter>();
  std::shared_ptr<services::settings::Service> settings = services::settings::newService(bus);
  // Refreshes post a details fetch, which fails without a login and answers nobody.
  std::shared_ptr<core::tasks::ThreadPool> pool = core::tasks::newThreadPool(2);
  std::shared_ptr<token::Service> service = token::newService(bus, pool, nullptr, settings);
  std::string prices, marketValues, details;

  explicit Tokens(std::size_t groups) {
    std::vector<token::TokenDto> dtos;
    JsonNode priceEntries = JsonNode::object();
    JsonNode valueEntries = JsonNode::object();
    JsonNode detailEntries = JsonNode::object();
    JsonNode preferences = JsonNode::array();
    for (std::size_t g = 0; g < groups; ++g) {
      preferences.push_back({{"key", "group-" + std::to_string(g)},
                             {"position", g},
                             {"groupPosition", g},
                             {"visible", true},
                             {"communityId", ""}});
      for (std::size_t c = 0; c < kChains; ++c) {
        token::TokenDto dto;
        dto.crossChainId = "group-" + std::to_string(g);
        dto.address = addressOf(g, c);
        dto.name = "Token " + std::to_string(g);
        dto.symbol = "T" + std::to_string(g);
        dto.decimals = 18;
        dto.chainId = static_cast<std::int64_t>(c + 1);
        dtos.push_back(dto);
        const std::string key = keyOf(g, c);
        priceEntries[key] = {{"USD", 1.5 + static_cast<double>(g)}};
        valueEntries[key] = {{"marketCap", 1e9},    {"highDay", 2.0},
                             {"lowDay", 1.0},       {"changePctHour", 0.1},
                             {"changePctDay", 0.2}, {"changePct24hour", 0.3},
                             {"change24hour", 0.4}};
        detailEntries[key] = {{"description", "The token " + std::to_string(g)},
                              {"assetWebsiteUrl", "https://token.invalid/" + std::to_string(g)}};
      }
    }
    service->applyTokensRefresh(dtos, dtos, preferences);
    prices = JsonNode{{"tokensPrices", {{"result", priceEntries}}}, {"error", ""}}.dump();
    marketValues =
        JsonNode{{"tokenMarketValues", {{"result", valueEntries}}}, {"error", ""}}.dump();
    details = JsonNode{{"tokensDetails", {{"result", detailEntries}}}, {"error", ""}}.dump();
    service->tokensPricesRetrieved(prices);
    service->tokensMarketValuesRetrieved(marketValues);
    service->tokensDetailsRetrieved(details);
  }
  ~Tokens() {
    core::tasks::teardown(*pool);
    service->release();
    settings->release();
  }
  modules::main::Services services() const {
    modules::main::Services out;
    out.events = bus;
    out.tokenService = service;
    out.settingsService = settings;
    return out;
  }
};

// Arg: tokens (500 or 5,000), ten per group. Cold: the caches are emptied before each pass, as
// after the rest of the program ran between two refreshes.
void refreshAndReadEveryRole(benchmark::State& state, bool cold) {
  installTurningBridge();
  core::logging::setMinLevels(core::logging::LogLevel::FATAL, core::logging::LogLevel::FATAL);
  const auto tokens = static_cast<std::size_t>(state.range(0));
  Tokens held(tokens / kChains);
  Section section;
  at::Module screen(section, held.services());
  auto& model = screen.view().tokenGroupsModel();
  const auto& callbacks = dispatch::modelCallbacks();
  void* self = static_cast<void*>(static_cast<dispatch::QObjectBase*>(&model));
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      bench_fixtures::evictCaches();
      state.ResumeTiming();
    }
    model.refreshItems(false);
    for (std::size_t row = 0; row < model.rowCount(); ++row) {
      bench_fixtures::indexRow() = static_cast<int>(row);
      for (int role = 257; role <= 271; ++role) callbacks.data(self, nullptr, role, nullptr);
    }
    nextTurn();
    benchmark::ClobberMemory();
  }
  if (model.tokenMarketDetails().size() != tokens / kChains) state.SkipWithError("rows");
  state.SetComplexityN(state.range(0));
  screen.release();
}
void BM_RefreshAndReadEveryRole(benchmark::State& state) {
  refreshAndReadEveryRole(state, false);
}
void BM_RefreshAndReadEveryRoleCold(benchmark::State& state) {
  refreshAndReadEveryRole(state, true);
}
BENCHMARK(BM_RefreshAndReadEveryRole)
    ->Arg(500)
    ->Arg(5000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshAndReadEveryRoleCold)
    ->Arg(500)
    ->Arg(5000)
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

std::vector<token::TokenGroupItemPtr> chainGroups(std::size_t count) {
  std::vector<token::TokenGroupItemPtr> groups;
  for (std::size_t g = 0; g < count; ++g) {
    auto group = std::make_shared<token::TokenGroupItem>();
    group->key = "1-" + addressOf(g, 0);
    group->symbol = (g % 7 == 0 ? "USDC" : "TK") + std::to_string(g);
    group->name = (g % 5 == 0 ? "USD Coin " : "Token ") + std::to_string(g);
    groups.push_back(group);
  }
  return groups;
}

at::TokenGroupsModelDataSource sourceOf(const std::vector<token::TokenGroupItemPtr>& groups) {
  at::TokenGroupsModelDataSource source;
  source.getTokenGroups = [&groups]() -> const std::vector<token::TokenGroupItemPtr>& {
    return groups;
  };
  return source;
}

void BM_Search(benchmark::State& state) {
  bench_fixtures::installQuietBridge();
  const auto groups = chainGroups(5000);
  auto model = at::newTokenGroupsModel(
      sourceOf(groups), {}, {Mode::NoMarketDetails, Mode::UseLazyLoading, Mode::IsSearchResult},
      100, 100);
  for (auto _ : state) {
    model->search("usd");
    benchmark::DoNotOptimize(model->fullSearchResults().size());
  }
  model->release();
}
BENCHMARK(BM_Search)->Unit(benchmark::kMicrosecond);

// The same work by hand: three lower-cased copies and finds per group, one stable sort.
void BM_SearchPlainLoop(benchmark::State& state) {
  const auto groups = chainGroups(5000);
  const std::string keyword = "usd";
  struct Record {
    int score;
    std::size_t index;
  };
  for (auto _ : state) {
    std::vector<Record> records;
    for (std::size_t i = 0; i < groups.size(); ++i) {
      const std::string symbol = global::asciiLower(groups[i]->symbol);
      const std::string name = global::asciiLower(groups[i]->name);
      const std::string key = global::asciiLower(groups[i]->key);
      const auto a = symbol.find(keyword);
      const auto b = name.find(keyword);
      const auto c = key.find(keyword);
      if (a != std::string::npos || b != std::string::npos || c != std::string::npos)
        records.push_back({a == 0 ? 90 : b == 0 ? 85 : 40, i});
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const Record& x, const Record& y) { return x.score > y.score; });
    std::vector<token::TokenGroupItemPtr> result;
    for (const auto& record : records) result.push_back(groups[record.index]);
    benchmark::DoNotOptimize(result.size());
  }
}
BENCHMARK(BM_SearchPlainLoop)->Unit(benchmark::kMicrosecond);

// Arg: the batch timed (0 the first, the last of 5,000 groups otherwise).
void BM_FetchMoreBatch(benchmark::State& state) {
  bench_fixtures::installQuietBridge();
  const auto groups = chainGroups(5000);
  std::vector<std::string> mandatory;
  for (std::size_t i = 0; i < 20; ++i) mandatory.push_back(groups[4000 + i * 37]->key);
  auto model = at::newTokenGroupsModel(sourceOf(groups), {},
                                       {Mode::NoMarketDetails, Mode::UseLazyLoading}, 100, 100);
  const bool last = state.range(0) != 0;
  for (auto _ : state) {
    model->refreshItems(true, mandatory);
    double seconds = 0;
    while (model->getHasMoreItems()) {
      const bool timed = last ? model->rowCount() + kBatch >= groups.size() : true;
      const auto start = std::chrono::steady_clock::now();
      model->fetchMore();
      if (timed) {
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!last) break;
      }
    }
    state.SetIterationTime(seconds);
  }
  if (last && model->rowCount() != groups.size()) state.SkipWithError("rows");
  model->release();
}
BENCHMARK(BM_FetchMoreBatch)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(50)
    ->Unit(benchmark::kMicrosecond);

// Arg: 0 prices, 1 market values, 2 details.
void BM_TokenServiceReadsReplies(benchmark::State& state) {
  bench_fixtures::installQuietBridge();
  core::logging::setMinLevels(core::logging::LogLevel::FATAL, core::logging::LogLevel::FATAL);
  Tokens held(500);
  const auto which = state.range(0);
  for (auto _ : state) {
    if (which == 0) held.service->tokensPricesRetrieved(held.prices);
    if (which == 1) held.service->tokensMarketValuesRetrieved(held.marketValues);
    if (which == 2) held.service->tokensDetailsRetrieved(held.details);
  }
}
BENCHMARK(BM_TokenServiceReadsReplies)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_ParseReplies(benchmark::State& state) {
  Tokens held(500);
  const auto which = state.range(0);
  const std::string& text = which == 0   ? held.prices
                            : which == 1 ? held.marketValues
                                         : held.details;
  for (auto _ : state) benchmark::DoNotOptimize(backend::readJsonValue(text).size());
}
BENCHMARK(BM_ParseReplies)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
