// The networks screen over the stand-in's five chains: the enabled chains of each mode, the
// toggle rules, the refreshes each operation brings, the user providers sent, the explorer
// address, and a backend failure contained at the slot.
#include <algorithm>

#include "libmirvok.h"
#include "modules/main/wallet_section/networks/module.h"
#include "section_fixture.h"
#include "services/network/service.h"

namespace wallet_section_test {
namespace {

using services::wallet_account::testing::fake;
namespace networks = modules::main::wallet_section::networks;

class NetworksScreen : public WalletSectionTest {
 protected:
  networks::Module& screen() { return static_cast<networks::Module&>(section->networksModule()); }
  networks::View& view() { return screen().view(); }
  // A chain switched in the stand-in, the service's lists reloaded.
  void setEnabled(std::int64_t chainId, bool enabled) {
    backendResult("wallet_setChainEnabled", JsonNode::array({chainId, enabled}));
    networkService->fetchNetworks();
  }
  void setTestMode(bool on) {
    settingsService->settings.testNetworksEnabled = on;
    screen().refreshNetworks();
  }
  void toggle(std::int64_t chainId) { fake().callSlot(view().vptr(), "toggleNetwork", {chainId}); }
  std::size_t refreshes() { return emitsNamed(view(), "enabledChainIdsChanged").size(); }
};

TEST_F(NetworksScreen, BeforeLoadTestModeIsOffAndNoChainIsListed) {
  build();
  settingsService->settings.testNetworksEnabled = true;
  EXPECT_EQ(fake().callSlot(view().vptr(), "getAreTestNetworksEnabled"),
            test_support::FakeValue(false));
  EXPECT_EQ(fake().callSlot(view().vptr(), "getEnabledChainIds"),
            test_support::FakeValue(std::string()));
  EXPECT_FALSE(screen().isLoaded());
}

TEST_F(NetworksScreen, ListsTheEnabledActiveChainsOfTheCurrentModeInOrder) {
  setEnabled(42161, false);
  buildAndLoad();
  EXPECT_EQ(view().enabledChainIds(), "1:10");
  EXPECT_EQ(view().flatNetworks().rowCount(), 5u);  // test and main chains alike
  setTestMode(true);
  EXPECT_EQ(view().enabledChainIds(), "11155111:11155420");
}

TEST_F(NetworksScreen, ToggleRules) {
  struct Case {
    const char* name;
    bool testMode;
    std::vector<std::int64_t> disabled;
    std::int64_t toggled;
    const char* enabledAfter;
  };
  const Case cases[] = {
      {"all enabled: the chosen one alone stays", false, {}, 10, "10"},
      {"a disabled chain is enabled", false, {1, 42161}, 1, "1:10"},
      {"one of several enabled goes", false, {42161}, 10, "1"},
      {"the last enabled one enables the others", true, {11155420}, 11155111, "11155111:11155420"},
  };
  buildAndLoad();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::int64_t chainId : {1, 10, 42161, 11155111, 11155420}) setEnabled(chainId, true);
    for (const std::int64_t chainId : c.disabled) setEnabled(chainId, false);
    setTestMode(c.testMode);
    toggle(c.toggled);
    EXPECT_EQ(view().enabledChainIds(), c.enabledAfter);
  }
}

TEST_F(NetworksScreen, AnUnknownChainSendsNothingButRefetchesAndRefreshes) {
  setEnabled(42161, false);
  buildAndLoad();
  clearLines();
  mark();
  toggle(999);
  EXPECT_TRUE(paramsOf("wallet_setChainEnabled").empty());
  EXPECT_EQ(paramsOf("wallet_getFlatEthereumChains").size(), 1u);
  EXPECT_EQ(refreshes(), 1u);
  EXPECT_EQ(view().enabledChainIds(), "1:10");
}

TEST_F(NetworksScreen, TheActiveFlagAndTheModeRefreshTwiceTheOthersOnce) {
  buildAndLoad();
  struct Case {
    const char* name;
    std::function<void()> run;
    std::size_t refreshes;
  };
  const Case cases[] = {
      {"setNetworkActive",
       [&] {
         fake().callSlot(view().vptr(), "setNetworkActive", {std::int64_t{10}, false});
       },
       2},
      {"toggleTestNetworksEnabled",
       [&] { fake().callSlot(view().vptr(), "toggleTestNetworksEnabled"); }, 2},
      {"toggleNetwork", [&] { toggle(42161); }, 1},
      {"enableNetwork",
       [&] { fake().callSlot(view().vptr(), "enableNetwork", {std::int64_t{42161}}); }, 1},
      {"updateNetworkEndPointValues",
       [&] {
         fake().callSlot(view().vptr(), "updateNetworkEndPointValues",
                         {std::int64_t{1}, std::string("https://main.test"), std::string()});
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clearLines();
    c.run();
    EXPECT_EQ(refreshes(), c.refreshes);
  }
  EXPECT_TRUE(view().areTestNetworksEnabled());
  EXPECT_TRUE(settingsService->settings.testNetworksEnabled);
}

TEST_F(NetworksScreen, TheModeToggleAnnouncesTheNewModeOnlyWhenSaved) {
  buildAndLoad();
  std::vector<bool> modes;
  backend::on(
      *bus, services::settings::networkModeUpdated, backend::newUuid(), lifetime,
      [&](const services::settings::SettingFlagArgs& args) { modes.push_back(args.value); });
  screen().toggleTestNetworksEnabled();
  standin_script_error("settings_saveSetting", -32000, "not saved");
  clearLines();
  screen().toggleTestNetworksEnabled();
  EXPECT_EQ(modes, std::vector<bool>{true});
  EXPECT_TRUE(settingsService->settings.testNetworksEnabled);
  // Unsaved, the rest still runs: the event and both refreshes.
  EXPECT_EQ(refreshes(), 2u);
}

TEST_F(NetworksScreen, AFailoverAddressAloneSendsProviderTwoInMemberOrder) {
  buildAndLoad();
  mark();
  screen().updateNetworkEndPointValues(10, "", "https://failover.test");
  const auto sent = paramsOf("wallet_setChainUserRpcProviders");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].dump(),
            R"([10,[{"id":2,"chainId":10,"name":"user-rpc-provider-2",)"
            R"("url":"https://failover.test","enableRpsLimiter":false,"type":"user",)"
            R"("enabled":true,"authType":"no-auth","authLogin":"","authPassword":"",)"
            R"("authToken":""}]])");
  // The provider is among the chain's rows now.
  const auto& providers = networkService->rpcProviders();
  EXPECT_EQ(view().rpcProvidersModel().rowCount(), providers.size());
  const auto row = std::find_if(providers.begin(), providers.end(), [](const auto& provider) {
    return provider->name() == "user-rpc-provider-2";
  });
  ASSERT_NE(row, providers.end());
  const int at = static_cast<int>(row - providers.begin());
  const auto& model = view().rpcProvidersModel();
  EXPECT_EQ(fake().data(model.vptr(), at, 258), test_support::FakeValue(std::int64_t{2}));
  EXPECT_EQ(fake().data(model.vptr(), at, 262), test_support::FakeValue(std::string("user")));
  EXPECT_EQ(fake().data(model.vptr(), at, 264), test_support::FakeValue(std::string("no-auth")));
}

TEST_F(NetworksScreen, TheExplorerAddressOfTransactions) {
  buildAndLoad();
  EXPECT_EQ(view().getBlockExplorerTxURL(10), "https://explorer.invalid/oeth/tx");
  EXPECT_EQ(view().getBlockExplorerTxURL(11155420), "https://explorer.invalid/oeth/tx");
  EXPECT_EQ(view().getBlockExplorerTxURL(999), "");
  // A chain without an explorer.
  auto chains = backendResult("wallet_getFlatEthereumChains");
  chains[0]["blockExplorerUrl"] = "";
  standin_script_reply("wallet_getFlatEthereumChains",
                       JsonNode{{"jsonrpc", "2.0"}, {"id", 0}, {"result", chains}}.dump().c_str());
  networkService->fetchNetworks();
  EXPECT_EQ(view().getBlockExplorerTxURL(1), "/tx");
}

TEST_F(NetworksScreen, ABackendFailureIsLoggedAtTheSlotAndLeavesTheChains) {
  buildAndLoad();
  clearConsole();
  standin_script_error("wallet_setChainEnabled", -32000, "chain store unavailable");
  toggle(10);
  EXPECT_EQ(view().enabledChainIds(), "1:10:42161");
  const auto lines = errorLines("networks operation failed");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("chain store unavailable"), std::string::npos);
  EXPECT_NE(lines[0].find("wallet-section-module"), std::string::npos);
  // A provider update's failure is logged without what was sent.
  standin_script_error("wallet_setChainUserRpcProviders", -32000, "https://user:secret@x.test");
  screen().updateNetworkEndPointValues(10, "https://user:secret@x.test", "");
  for (const auto& line : errorLines("networks operation failed"))
    EXPECT_EQ(line.find("secret"), std::string::npos);
}

TEST_F(NetworksScreen, AChainIdAnswerReachesQmlWithItsAddress) {
  buildAndLoad();
  clearLines();
  auto args = std::make_shared<services::wallet_account::ChainIdForUrlArgs>();
  args->url = "https://rpc.test";
  args->chainId = 10;
  args->success = true;
  args->isMainUrl = false;
  backend::emit(*bus, services::wallet_account::chainIdForUrlFetched, args);
  EXPECT_EQ(emitsNamed(view(), "chainIdFetchedForUrl"),
            Strings{"chainIdFetchedForUrl(https://rpc.test, 10, true, false)"});
}

}  // namespace
}  // namespace wallet_section_test
