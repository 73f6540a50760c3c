#pragma once

// The wallet account service over a logged-in stand-in profile with its token and currency
// services, before its `init`: the debouncer's timer tasks and the balance task are caught
// (`timers`, `posted`) so a test runs the one-second window by hand and reads the task's text.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "global/debouncer.h"
#include "global/global_singleton.h"
#include "global/user_profile.h"
#include "libmirvok.h"
#include "modules/main/services.h"
#include "modules/main/wallet_section/accounts/model.h"
#include "modules/main/wallet_section/accounts/view.h"
#include "modules/main/wallet_section/assets/view.h"
#include "modules/main/wallet_section/buy_sell_crypto/view.h"
#include "modules/main/wallet_section/following_addresses/view.h"
#include "modules/main/wallet_section/networks/view.h"
#include "modules/main/wallet_section/overview/view.h"
#include "modules/main/wallet_section/saved_addresses/view.h"
#include "modules/main/wallet_section/view.h"
#include "services/currency/currency_amount.h"
#include "services/currency/service.h"
#include "services/token/service.h"
#include "wallet_account_fixture.h"

namespace services::wallet_account::testing {

using Strings = std::vector<std::string>;

// Addresses the stand-in takes for watch-only accounts.
inline constexpr const char* kWatchedA = "0xaaaa00000000000000000000000000000000000a";
inline constexpr const char* kWatchedB = "0xbbbb00000000000000000000000000000000000b";
// Tokens of the stand-in's fixtures.
inline constexpr const char* kZero = "0x0000000000000000000000000000000000000000";
inline constexpr const char* kUsds = "0x5D5A00000000000000000000000000000000Aa01";
inline constexpr const char* kUsdsOptimism = "0x5D5A00000000000000000000000000000000Bb0A";
inline constexpr const char* kBadge = "0xC0FFEE00000000000000000000000000000000B1";

class AfterLoginTest : public WalletAccountTest {
 protected:
  static void SetUpTestSuite() {
    StoreTest::SetUpTestSuite();
    declare(token::Service::staticClassInfo());
    declare(currency::Service::staticClassInfo());
    declare(currency::CurrencyAmount::staticClassInfo());
    declare(modules::main::wallet_section::View::staticClassInfo());
    declare(modules::main::wallet_section::overview::View::staticClassInfo());
    declare(modules::main::wallet_section::accounts::View::staticClassInfo());
    declare(modules::main::wallet_section::accounts::Model::staticClassInfo());
    declare(modules::shared::WalletAccountItem::staticClassInfo());
    declare(modules::shared::wallet_accounts::Item::staticClassInfo());
    namespace ws = modules::main::wallet_section;
    declare(ws::assets::View::staticClassInfo());
    declare(ws::assets::Model::staticClassInfo());
    declare(ws::assets::BalancesModel::staticClassInfo());
    declare(ws::networks::View::staticClassInfo());
    declare(ws::networks::Model::staticClassInfo());
    declare(ws::networks::RpcProvidersModel::staticClassInfo());
    declare(ws::saved_addresses::View::staticClassInfo());
    declare(ws::saved_addresses::Model::staticClassInfo());
    declare(ws::following_addresses::View::staticClassInfo());
    declare(ws::following_addresses::Model::staticClassInfo());
    declare(ws::buy_sell_crypto::View::staticClassInfo());
    declare(ws::buy_sell_crypto::Model::staticClassInfo());
    declare(ws::buy_sell_crypto::AssetsModel::staticClassInfo());
  }

  void SetUp() override {
    WalletAccountTest::SetUp();
    tokenService = token::newService(bus, pool, networkService, settingsService);
    currencyService = currency::newService(bus, pool, tokenService, settingsService);
    service->release();
    service = newService(bus, pool, settingsService, nullptr, tokenService, networkService,
                         currencyService);
    service->setTimerPoster([this](global::Debouncer&, std::int64_t ms) { timers.push_back(ms); });
    service->setTaskPoster(
        [this](core::tasks::TaskProc, std::string text) { posted.push_back(std::move(text)); });
    global::userProfileInstance()->keyUid = keyUid;
    mark();
  }

  void TearDown() override {
    core::tasks::teardown(*pool);
    fake().takeSignals();
    currencyService->release();
    tokenService->release();
    WalletAccountTest::TearDown();
  }

  // `init`, its name task taken out; the calls and events recorded from here on.
  void initService() {
    service->init();
    takeResults(1);
    mark();
  }

  // Runs out the debouncer's window: two timer tasks of half a second each.
  void runWindow() {
    const auto& debouncer = service->buildTokensDebouncer();
    ASSERT_NE(debouncer, nullptr);
    while (debouncer->remaining() > 0) debouncer->onTimeout("");
  }

  // The accounts of a posted balance task.
  static Strings accountsOf(const std::string& text) {
    return JsonNode::parse(text)["accounts"].get<Strings>();
  }

  // A balance reply as the task answers it.
  void deliverBalances(const JsonNode& result) {
    callSlot("onAllTokensBuilt", JsonNode{{"result", result}}.dump());
  }
  static JsonNode entry(std::int64_t chainId, const std::string& token, const std::string& raw,
                        bool hasError = false) {
    return {{"tokenAddress", token},
            {"tokenChainId", chainId},
            {"rawBalance", raw},
            {"hasError", hasError}};
  }

  // Stores a watch-only account in the stand-in.
  void addWatched(const std::string& address, const std::string& name) {
    backendResult("accounts_addAccount", {"", watchOnlyJson(address, name)});
  }

  // The service's own ERROR lines holding `text` (the RPC core logs a refusal too).
  Strings serviceErrors(const std::string& text) {
    Strings out;
    for (const auto& line : errorLines(text))
      if (line.find("wallet-account-service") != std::string::npos) out.push_back(line);
    return out;
  }

  // The services the wallet section's screens are built over.
  modules::main::Services sectionServices() const {
    modules::main::Services services;
    services.events = bus;
    services.tokenService = tokenService;
    services.currencyService = currencyService;
    services.walletAccountService = service;
    services.settingsService = settingsService;
    services.networkService = networkService;
    return services;
  }

  // The signal emits of one bridge object, by name.
  std::size_t emitsOf(const dispatch::QObjectBase& object, const std::string& signal) {
    std::size_t count = 0;
    for (const auto& call : fake().callsTo("dos_qobject_signal_emit"))
      if (std::get<const void*>(call.args[0]) == object.vptr() &&
          std::get<std::string>(call.args[1]) == signal)
        ++count;
    return count;
  }

  std::shared_ptr<token::Service> tokenService;
  std::shared_ptr<currency::Service> currencyService;
  std::vector<std::int64_t> timers;
  Strings posted;
};

}  // namespace services::wallet_account::testing
