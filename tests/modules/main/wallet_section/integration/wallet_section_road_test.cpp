// The wallet section end to end: a new profile logged in through the controller over the real
// bridge offscreen, a second (watch-only) account synced in from the stand-in, both with stand-in
// balances. QML reads the section's total and the accounts list, observes the second account,
// renames it through the accounts screen and changes the currency, which a new login keeps. A
// fresh login logs no ERROR, and the header follows an account named in another letter case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/accounts.h"
#include "backend/rpc.h"
#include "libmirvok.h"
#include "modules/main/module.h"
#include "services/general/service.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/service.h"
#include "support/client_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using core::json::JsonNode;

constexpr const char* kPassword = "wallet-section-road";
constexpr const char* kZero = "0x0000000000000000000000000000000000000000";
constexpr const char* kSecond = "0xdddd00000000000000000000000000000000000d";

class WalletSectionRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }
  services::wallet_account::Service& wallet() { return *controller().walletAccountService(); }

  // The console lines of a document that begin with "road ", from there on.
  Lines road(std::string_view document) {
    Lines out;
    for (const auto& line : runQml(document)) {
      const auto at = line.find("road ");
      if (at != std::string::npos) out.push_back(line.substr(at));
    }
    return out;
  }

  // A watch-only account "Second" that another device added, synced in.
  void addSecondAccount() {
    const JsonNode account =
        backend::accountObject(kSecond, "", false, false, "watch", "", "", "Second", "", "", false);
    backend::callPrivateRPC("accounts_addAccount", {"", account});
    const auto& saved = watch(services::wallet_account::accountSaved);
    const JsonNode signal = {{"type", "messages.new"},
                             {"event", {{"watchOnlyAccounts", JsonNode::array({account})}}}};
    standin_emit_signal(signal.dump().c_str());
    ASSERT_TRUE(pumpUntil([&] { return !saved.empty(); }));
  }

  void logInAndLoad(bool create) {
    logInAndWaitFor(services::general::messengerStartedSignal, create, kPassword);
    ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  }
};

TEST_F(WalletSectionRoad, QmlReadsTheTotalObservesAnAccountRenamesItAndKeepsTheCurrency) {
  startClient();
  logInAndLoad(true);
  const auto addresses = wallet().getWalletAddresses();
  ASSERT_EQ(addresses.size(), 1u);
  const std::string first = addresses[0];

  // A watch-only account another device added, and a balance for each account.
  addSecondAccount();
  const auto& rebuilt = watch(services::wallet_account::tokensRebuilt);
  for (const auto& [address, wei] : {std::pair{first, "1500000000000000000"},
                                     std::pair{std::string(kSecond), "500000000000000000"}})
    backend::callPrivateRPC("standin_setWalletBalances",
                            {address, JsonNode::array({{{"tokenAddress", kZero},
                                                        {"tokenChainId", 1},
                                                        {"rawBalance", wei},
                                                        {"hasError", false}}})});
  const std::size_t rebuilds = rebuilt.size();
  wallet().buildAllTokens({first, kSecond}, true);
  ASSERT_TRUE(pumpUntil([&] { return rebuilt.size() > rebuilds; }));
  // The prices come from the stand-in in the background.
  ASSERT_TRUE(pumpUntil([&] {
    return wallet().getTotalCurrencyBalance({first, kSecond}, {1}) > 0.0;
  }));
  const double expected = wallet().getTotalCurrencyBalance({first, kSecond}, {1});

  const Lines seen = road(R"(import QtQml
QtObject {
  Component.onCompleted: {
    console.log("road total " + walletSection.totalCurrencyBalance.amount)
    console.log("road count " + walletSectionAccounts.accounts.count)
    walletSection.setFilterAddress(")" +
                          std::string(kSecond) + R"(")
    console.log("road filters " + walletSection.addressFilters)
    console.log("road name " + walletSectionOverview.name)
    walletSectionAccounts.updateAccount(")" +
                          std::string(kSecond) + R"(", "Renamed", "", "")
    console.log("road renamed " + walletSectionAccounts.getNameByAddress(")" +
                          std::string(kSecond) + R"("))
    walletSection.updateCurrency("eur")
    console.log("road currency " + walletSection.currentCurrency)
  }
}
)");
  ASSERT_EQ(seen.size(), 6u) << testing::PrintToString(seen);
  EXPECT_GT(expected, 0.0);
  EXPECT_DOUBLE_EQ(std::stod(seen[0].substr(std::string("road total ").size())), expected);
  EXPECT_EQ(seen[1], "road count 2");
  EXPECT_EQ(seen[2], std::string("road filters ") + kSecond);
  EXPECT_EQ(seen[3], "road name Second");
  EXPECT_EQ(seen[4], "road renamed Renamed");
  EXPECT_EQ(seen[5], "road currency EUR");

  // The currency is the profile's: a new login still reads it.
  restartClient();
  logInAndLoad(false);
  const Lines again = road(R"(import QtQml
QtObject {
  Component.onCompleted: console.log("road currency " + walletSection.currentCurrency)
}
)");
  EXPECT_EQ(again, Lines{"road currency EUR"});
}

// At every login the section hands its filter to the accounts screen before the screen's first
// full load: nothing is logged for it. The header then follows an account QML names in another
// letter case than the stored one.
TEST_F(WalletSectionRoad, AFreshLoginLogsNoErrorAndTheHeaderFollowsAnyLetterCase) {
  startClient();
  logInAndLoad(true);
  const auto errorLines = [&] {
    Lines out;
    const std::string log = logText();
    for (std::size_t at = log.find("ERR "); at != std::string::npos; at = log.find("ERR ", at + 1))
      if (at == 0 || log[at - 1] == '\n') out.push_back(log.substr(at, log.find('\n', at) - at));
    return out;
  };
  EXPECT_EQ(errorLines(), Lines{});

  addSecondAccount();
  const std::string first = wallet().getWalletAddresses()[0];
  std::string upper = kSecond;
  for (std::size_t i = 2; i < upper.size(); ++i)
    upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[i])));
  const Lines seen = road(R"(import QtQml
QtObject {
  Component.onCompleted: {
    walletSection.setFilterAddress(")" +
                          first + R"(")
    console.log("road first " + walletSectionOverview.name)
    walletSection.setFilterAddress(")" +
                          upper + R"(")
    console.log("road name " + walletSectionOverview.name)
    console.log("road filters " + walletSection.addressFilters)
  }
}
)");
  ASSERT_EQ(seen.size(), 3u) << testing::PrintToString(seen);
  EXPECT_NE(seen[0], "road first Second");
  EXPECT_EQ(seen[1], "road name Second");
  EXPECT_EQ(seen[2], std::string("road filters ") + kSecond);
}

}  // namespace
