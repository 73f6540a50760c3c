// What folding a balance reply costs on the UI thread: the balance task's result text read, every
// entry's token looked up and its balance parsed, and the groups rebuilt, through the wallet
// account service's own slot. N accounts with 50 tokens each (25 tokens on two chains); beside it
// a plain parse of the same text into the JSON document type, the yardstick.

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
#include "services/wallet_account/service.h"
#include "support/fake_dos_api.h"

namespace bench {

using core::json::JsonNode;

// Builds matching JSON texts for the token service and the wallet account service, then times the
// second one taking in a balance reply. The address and chain helpers feed both texts, which is
// what lets each balance entry find its token. The token refresh has to be applied before a reply
// is folded, and the bench struct does that while it is set up. After the timed loop the balances
// are counted, so a reply that was not taken in cannot pass as a fast result.
constexpr std::int64_t kTokensPerAccount = 50;

// The prefix must be "0x" and four digits; zeros fill the rest up to 40 digits. The number is
// written in decimal, whose digits are valid hex too: 7 with "0xabcd" gives "0xabcd", 35 zeros and
// "7".
std::string hexAddress(const char* prefix, std::int64_t n) {
  std::string hex = std::to_string(n);
  return std::string(prefix) + std::string(40 - 4 - hex.size(), '0') + hex;
}

// The two halves of the tokens share their addresses: tokens 3 and 28 both get the address of 3,
// and the chain alone tells them apart.
std::string tokenAddress(std::int64_t n) {
  return hexAddress("0xabcd", n % (kTokensPerAccount / 2));
}
// The first 25 tokens are on chain 1 and the other 25 on chain 10, so no pair of address and chain
// occurs twice.
std::int64_t chainOf(std::int64_t n) {
  return n < kTokensPerAccount / 2 ? 1 : 10;
}

// The tokens the balances name, as a token refresh result.
std::string refreshText() {
  JsonNode tokens = JsonNode::array();
  for (std::int64_t i = 0; i < kTokensPerAccount; ++i) {
    // The same remainder as in the address, so tokens 3 and 28 both carry "asset-3" and the 50
    // tokens form 25 pairs across the chains.
    tokens.push_back({{"crossChainId", "asset-" + std::to_string(i % (kTokensPerAccount / 2))},
                      {"address", tokenAddress(i)},
                      {"name", "Token " + std::to_string(i)},
                      {"symbol", "T" + std::to_string(i)},
                      {"decimals", 18},
                      {"chainId", chainOf(i)},
                      {"logoUri", ""},
                      {"custom", false}});
  }
  return JsonNode{{"requestId", 0},
                  {"tokensOfInterest", tokens},
                  {"tokenPreferences", JsonNode::array()},
                  {"allTokens", tokens},
                  {"error", ""}}
      .dump();
}

// The balance task's reply for `accounts` accounts.
std::string replyText(std::int64_t accounts) {
  JsonNode result = JsonNode::object();
  for (std::int64_t a = 0; a < accounts; ++a) {
    JsonNode entries = JsonNode::array();
    // Each balance is a decimal string that differs by account and token: account 2, token 3 gives
    // 1000000000000002003. The step of 1000 per account keeps them apart as long as an account has
    // at most 1000 tokens.
    for (std::int64_t i = 0; i < kTokensPerAccount; ++i)
      entries.push_back({{"tokenAddress", tokenAddress(i)},
                         {"tokenChainId", chainOf(i)},
                         {"rawBalance", std::to_string(1000000000000000000LL + a * 1000 + i)},
                         {"hasError", false}});
    // Keyed by the account's address; the finished list is moved in, not copied.
    result[hexAddress("0xacc0", a)] = std::move(entries);
  }
  return JsonNode{{"result", result}}.dump();
}

// The wallet account service with a token service that knows every token; the log stays quiet.
struct WalletBench {
  WalletBench() {
    core::logging::setMinLevels(core::logging::LogLevel::FATAL, core::logging::LogLevel::FATAL);
    static const dispatch::ClassInfo* const classes[] = {
        &services::wallet_account::Service::staticClassInfo(),
        &services::token::Service::staticClassInfo(),
        &services::settings::Service::staticClassInfo(), &global::Debouncer::staticClassInfo()};
    dispatch::buildMetaObjects(classes);
    settings = services::settings::newService(bus);
    networks = services::network::newService(bus, settings);
    tokens = services::token::newService(bus, pool, networks, settings);
    // Applied before the wallet account service is made, so the tokens named by the replies are
    // already there when the first one is folded.
    tokens->onAsyncRefreshTokensDone(refreshText());
    // Drops what the fake bridge gathered during the refresh, so that it is not carried into the
    // benchmark.
    fake.takeSignals();
    fake.clearCalls();
    service = services::wallet_account::newService(bus, pool, settings, nullptr, tokens, networks,
                                                   nullptr);
  }
  ~WalletBench() {
    // The pool is torn down first, while the services still exist; they are then released in the
    // reverse of the order they were made.
    core::tasks::teardown(*pool);
    service->release();
    tokens->release();
    settings->release();
  }

  // Declared first, so it is built before the other members and destroyed after them.
  test_support::FakeDosApi fake;
  std::shared_ptr<backend::EventEmitter> bus = std::make_shared<backend::EventEmitter>();
  std::shared_ptr<core::tasks::ThreadPool> pool = core::tasks::newThreadPool(2);
  std::shared_ptr<services::settings::Service> settings;
  std::shared_ptr<services::network::Service> networks;
  std::shared_ptr<services::token::Service> tokens;
  std::shared_ptr<services::wallet_account::Service> service;
};

void BM_FoldBalances(benchmark::State& state) {
  WalletBench bench;
  const std::string text = replyText(state.range(0));
  for (auto _ : state) {
    // The same text is applied in each iteration, so later rounds fold it into a service that has
    // already had it.
    bench.service->onAllTokensBuilt(text);
    benchmark::DoNotOptimize(bench.service->groupedAssets().data());
  }
  // Counted outside the timed loop: 200 accounts with 50 tokens must give 10,000 balances over all
  // groups. A lower sum would mean that entries were dropped and the time covers less work than it
  // claims.
  std::size_t balances = 0;
  for (const auto& group : bench.service->groupedAssets())
    balances += group->balancesPerAccount.size();
  if (balances != static_cast<std::size_t>(state.range(0) * kTokensPerAccount))
    state.SkipWithError("the reply was not folded");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["groups"] = static_cast<double>(bench.service->groupedAssets().size());
}

void BM_NlohmannParseOfTheSameText(benchmark::State& state) {
  // Made by the same function as the folded reply, so for equal arguments the two byte rates can
  // be compared directly.
  const std::string text = replyText(state.range(0));
  for (auto _ : state) {
    JsonNode parsed = JsonNode::parse(text);
    benchmark::DoNotOptimize(parsed.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Twice the accounts means twice the balances, 10,000 and then 20,000, which shows how the time
// grows.
BENCHMARK(BM_FoldBalances)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NlohmannParseOfTheSameText)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace bench
