// Any text handed to the token and currency services' slots that read a task's result (token
// refreshes, lists and groups, market values, prices, details, history, swap support, currency
// formats), and as the token preferences QML saves: each slot logs what it cannot read and goes
// on, and a loading flag its task set is cleared, so that no screen waits for ever; no exception,
// crash, hang or leak. The services' QObjects are a stub bridge's handles; what they ask of the
// backend the stand-in refuses without a login.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "backend/event_emitter.h"
#include "backend/rpc.h"
#include "core/error.h"
#include "core/tasks/thread_pool.h"
#include "fuzz/support/fuzz_check.h"
#include "fuzz/support/wallet_services.h"
#include "stub_bridge.h"

namespace {

// The preferences the service keeps for the screen always read back, with the program's own
// reader, as a JSON array (bytes that are no UTF-8 pass through; QML's text conversion replaces
// them).
void checkPreferencesText(services::token::Service& tokens) {
  bool isArray = false;
  try {
    isArray = backend::readJsonValue(tokens.getTokenPreferencesJson()).is_array();
  } catch (const core::Error&) {
  }
  fuzz::check(isArray, "the token preferences are a JSON array");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::setUpServiceTarget();
  const std::string text(fuzz::asText(data, size));
  const auto pool = core::tasks::newThreadPool(2);
  const auto bus = std::make_shared<backend::EventEmitter>();
  fuzz_support::WalletServices wallet(bus, pool);
  const auto& tokens = wallet.tokens;
  const auto& currency = wallet.currency;

  tokens->onAsyncRefreshTokensDone(text);
  checkPreferencesText(*tokens);
  tokens->onAsyncFetchAllTokenListsDone(text);
  fuzz::check(!tokens->tokenListsLoading(), "the token lists are no longer loading");
  tokens->onAsyncBuildGroupsForChainDone(text);
  tokens->onAsyncFetchAllTokenGroupsDone(text);
  fuzz::check(!tokens->allTokenGroupsLoading(), "the token groups are no longer loading");
  tokens->tokensMarketValuesRetrieved(text);
  fuzz::check(!tokens->tokensMarketDetailsLoading(), "the market values are no longer loading");
  tokens->tokensPricesRetrieved(text);
  fuzz::check(!tokens->tokensPricesLoading(), "the prices are no longer loading");
  tokens->tokensDetailsRetrieved(text);
  fuzz::check(!tokens->tokensDetailsLoading(), "the token details are no longer loading");
  tokens->tokenHistoricalDataResolved(text);
  tokens->prefetchParaswapSupportRetrieved(text);
  // The same text as QML's token preferences: refused or sent, never thrown.
  tokens->updateTokenPreferences(text);
  checkPreferencesText(*tokens);

  // The stored formats never replace fetched ones: with the same text, nothing is added twice.
  currency->onAllCurrencyFormatsFetched(text);
  const std::size_t fetched = currency->currencyFormatCache().size();
  currency->onCachedCurrencyFormatsLoaded(text);
  fuzz::check(currency->currencyFormatCache().size() == fetched,
              "stored formats of the same names add nothing");

  wallet.release();
  core::tasks::teardown(*pool);
  return 0;
}
