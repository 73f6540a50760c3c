// The wallet's collectibles over a bridge whose every entry point does nothing, so the figures
// are the program's own work.
// - Loading 10,000 collectibles in one update, in pages of 50 (the page texts built beforehand,
//   each handed to the controller's events handler as the backend's signal would): the time of
//   one page, the first and the last. Goal: each page costs O(page), the last within 2 times the
//   first.
// - A reload that drops 1% of 1,000 and 10,000 shown rows and brings 1% new ones: the last page
//   and the reconciliation of the rows with the gathering over one uid index. Goal: O(rows),
//   10,000 rows within 12 times the 1,000 figure.
// - A data update of 50 records over 10,000 rows, against one pass that hashes every row's uid.
//   Goal: O(rows + records), within 3 times the pass.

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "bench_fixtures.h"
#include "core/logging/log.h"
#include "libmirvok.h"
#include "modules/main/wallet_section/collectibles/controller.h"

namespace {

namespace collectibles = modules::main::wallet_section::collectibles;
namespace details = modules::main::wallet_section::collectible_details;
using core::json::JsonNode;

constexpr const char* kAccount = "0x00000000000000000000000000000000000000aa";
constexpr const char* kAccepted = R"({"jsonrpc":"2.0","id":0,"result":null})";
constexpr int kPage = 50;

JsonNode collectibleJson(std::size_t tokenId, const std::string& name = "") {
  return {
      {"data_type", 1},
      {"id",
       {{"contractID", {{"chainID", 1}, {"address", "0xc0ffee0000000000000000000000000000000001"}}},
        {"tokenID", std::to_string(tokenId)}}},
      {"collectible_data",
       {{"name", name.empty() ? "Collectible " + std::to_string(tokenId) : name},
        {"image_url", "https://localhost/image/" + std::to_string(tokenId)}}},
      {"collection_data",
       {{"name", "Collection"}, {"slug", "collection"}, {"image_url", ""}, {"socials", nullptr}}},
      {"contract_type", 2}};
}

JsonNode pageOf(const std::vector<std::size_t>& tokenIds, std::size_t first, std::size_t count,
                bool hasMore) {
  JsonNode page = {{"collectibles", JsonNode::array()},
                   {"offset", first},
                   {"hasMore", hasMore},
                   {"errorCode", 1}};
  for (std::size_t i = first; i < first + count && i < tokenIds.size(); ++i)
    page["collectibles"].push_back(collectibleJson(tokenIds[i]));
  return page;
}

std::vector<std::size_t> tokens(std::size_t count) {
  std::vector<std::size_t> out(count);
  for (std::size_t i = 0; i < count; ++i) out[i] = i;
  return out;
}

backend::signals::WalletSignal pageSignal(std::string message) {
  backend::signals::WalletSignal signal;
  signal.eventType = "wallet-owned-collectibles-filtering-done";
  signal.accounts = {kAccount};
  signal.chainID = 1;
  signal.requestId = 2;
  signal.message = std::move(message);
  return signal;
}

// A controller showing one account on chain 1, its first page asked for. The log is quiet: the
// figures are the collectibles' own.
collectibles::ControllerPtr newShowingController() {
  core::logging::setMinLevels(core::logging::LogLevel::FATAL, core::logging::LogLevel::FATAL);
  auto controller = collectibles::newController(2, nullptr, nullptr, {});
  standin_script_reply("wallet_getOwnedCollectiblesAsync", kAccepted);
  controller->setFilterAddressesAndChains({kAccount}, {1});
  return controller;
}

std::vector<details::CollectiblesEntryPtr> entriesOf(const std::vector<std::size_t>& tokenIds) {
  std::vector<details::CollectiblesEntryPtr> out;
  out.reserve(tokenIds.size());
  for (const auto id : tokenIds)
    out.push_back(details::newCollectiblesEntry(
        backend::collectibles::toCollectible(collectibleJson(id)), {}));
  return out;
}

// Arg: the page timed (0 the first, 199 the last of 10,000 collectibles).
void BM_SingleUpdatePage(benchmark::State& state) {
  bench_fixtures::installQuietBridge();
  const std::size_t count = 10000;
  const auto ids = tokens(count);
  std::vector<backend::signals::WalletSignal> pages;
  for (std::size_t first = 0; first < count; first += kPage)
    pages.push_back(pageSignal(pageOf(ids, first, kPage, first + kPage < count).dump()));
  const auto timed = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    auto controller = newShowingController();
    double seconds = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      standin_script_reply("wallet_getOwnedCollectiblesAsync", kAccepted);
      const auto start = std::chrono::steady_clock::now();
      controller->eventsHandler().dispatchWalletEvent(pages[i]);
      if (i == timed)
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetIterationTime(seconds);
    if (controller->model()->getCount() != static_cast<int>(count)) state.SkipWithError("rows");
    controller->release();
  }
}
BENCHMARK(BM_SingleUpdatePage)
    ->Arg(0)
    ->Arg(199)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMicrosecond);

// Arg: the rows shown. Every hundredth row is gone from the gathering, as many new ones come.
void BM_ReloadReconciliation(benchmark::State& state) {
  bench_fixtures::installQuietBridge();
  const auto count = static_cast<std::size_t>(state.range(0));
  std::vector<std::size_t> gathered;
  for (std::size_t i = 0; i < count; ++i)
    if (i % 100 != 0) gathered.push_back(i);
  for (std::size_t i = 0; i < count; i += 100) gathered.push_back(count + i);
  const std::size_t lastFirst = gathered.size() - kPage;
  const std::vector<std::size_t> before(gathered.begin(), gathered.begin() + lastFirst);
  const JsonNode lastPage = pageOf(gathered, lastFirst, kPage, false);
  for (auto _ : state) {
    state.PauseTiming();
    auto controller = newShowingController();
    controller->model()->setItems(entriesOf(tokens(count)), 0, true);
    controller->setTempItems(entriesOf(before), 0);
    bench_fixtures::evictCaches();
    state.ResumeTiming();
    collectibles::processGetOwnedCollectiblesResponse(*controller, lastPage);
    state.PauseTiming();
    if (controller->model()->getCount() != static_cast<int>(count)) state.SkipWithError("rows");
    controller->release();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReloadReconciliation)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);

struct ShownRows {
  collectibles::ControllerPtr controller = newShowingController();
  ShownRows() { controller->model()->setItems(entriesOf(tokens(10000)), 0, false); }
  ~ShownRows() { controller->release(); }
};

void BM_UpdateItems(benchmark::State& state) {
  bench_fixtures::installQuietBridge();
  ShownRows shown;
  std::vector<std::shared_ptr<details::Collectible>> records;
  for (std::size_t i = 0; i < 50; ++i)
    records.push_back(backend::collectibles::toCollectible(collectibleJson(i * 200, "Updated")));
  for (auto _ : state) shown.controller->model()->updateItems(records);
}
BENCHMARK(BM_UpdateItems)->Unit(benchmark::kMicrosecond);

// The reference: every row's uid read and hashed once.
void BM_PassOverRows(benchmark::State& state) {
  bench_fixtures::installQuietBridge();
  ShownRows shown;
  const std::hash<std::string> hash;
  for (auto _ : state) {
    std::size_t sum = 0;
    for (const auto& row : shown.controller->model()->items()) sum += hash(row->generatedId());
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PassOverRows)->Unit(benchmark::kMicrosecond);

}  // namespace
