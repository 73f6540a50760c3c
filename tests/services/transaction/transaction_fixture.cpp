#include "transaction_fixture.h"

#include <chrono>
#include <thread>

#include "backend/rpc.h"
#include "backend/signals_manager.h"
#include "libmirvok.h"
#include "services/currency/currency_amount.h"

namespace services::transaction::testing {

void TransactionServiceTest::SetUp() {
  static const dispatch::ClassInfo* const classes[] = {
      &Service::staticClassInfo(), &currency::Service::staticClassInfo(),
      &currency::CurrencyAmount::staticClassInfo()};
  fake();
  // A static initialiser runs once per process, so the meta objects are built for the first test
  // only; the comma expression turns the call into a value to store.
  static const bool built = (dispatch::buildMetaObjects(classes), true);
  (void)built;
  TokenServiceTest::SetUp();
  service->refreshTokens();
  deliverResults(1);
  takeResults(1);  // the details the refresh asked for
  currencyService = currency::newService(bus, pool, service, settingsService);
  transactions = newService(bus, pool, currencyService, networkService, settingsService, service);
  transactions->init();
  record({"suggestedRoutesReady", "sendingTransactionsStarted", "signRouterTransactions",
          "markWalletAddressesAsShown", "transactionSent", "transactionStatusChanged",
          "historyNonArchivalNode", "historyError", "transactionDecoded",
          "tokensMarketValuesUpdated"});
  signals();
  mark();
}

void TransactionServiceTest::TearDown() {
  // The pool goes first, while the services its tasks may refer to still exist.
  core::tasks::teardown(*pool);
  fake().takeSignals();
  transactions->release();
  currencyService->release();
  TokenServiceTest::TearDown();
}

void TransactionServiceTest::passSignals() {
  for (const auto& signal : signals()) backend::receiveSignal(*bus, signal.dump());
}

void TransactionServiceTest::waitForCall(const std::string& method) {
  // Running out of time is no failure here: the method simply returns, and the test's own
  // expectation has to notice the absent call.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (countOf(method) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  standin_wait_idle();
}

void TransactionServiceTest::fundNativeCoin(const std::string& address, std::int64_t chainId) {
  // The raw balance is in the coin's smallest unit: 10^18 at 18 decimals is one whole coin.
  const JsonNode entry = {{"tokenAddress", "0x0000000000000000000000000000000000000000"},
                          {"tokenChainId", chainId},
                          {"rawBalance", "1000000000000000000"},
                          {"hasError", false}};
  backend::callPrivateRPC("standin_setWalletBalances",
                          JsonNode::array({address, JsonNode::array({entry})}));
}

}  // namespace services::transaction::testing
