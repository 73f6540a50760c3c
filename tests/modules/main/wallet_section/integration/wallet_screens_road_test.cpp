// The smaller wallet screens end to end: a new profile logged in through the controller over
// the real bridge offscreen and the stand-in. QML switches networks, saves an address twice,
// fetches the on-ramp providers and reads the grouped balances after a rebuild.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/rpc.h"
#include "modules/main/module.h"
#include "services/general/service.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/service.h"
#include "support/client_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using core::json::JsonNode;

constexpr const char* kPassword = "wallet-screens-road";
constexpr const char* kZero = "0x0000000000000000000000000000000000000000";

class WalletScreensRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }
  services::wallet_account::Service& wallet() { return *controller().walletAccountService(); }
  Lines road(std::string_view document) {
    Lines out;
    for (const auto& line : runQml(document)) {
      const auto at = line.find("road ");
      if (at != std::string::npos) out.push_back(line.substr(at));
    }
    return out;
  }
};

TEST_F(WalletScreensRoad, QmlDrivesNetworksSavedAddressesOnRampsAndAssets) {
  startClient();
  logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));

  // Every main chain is enabled: switching one leaves it alone, switching another adds it.
  const Lines networks = road(R"(import QtQml
QtObject {
  Component.onCompleted: {
    console.log("road start " + networksModule.enabledChainIds)
    networksModule.toggleNetwork(10)
    console.log("road after10 " + networksModule.enabledChainIds)
    networksModule.toggleNetwork(1)
    console.log("road after1 " + networksModule.enabledChainIds)
  }
}
)");
  EXPECT_EQ(networks, (Lines{"road start 1:10:42161", "road after10 10", "road after1 1:10"}));

  // An address saved, then saved again once the first answer came: added, then updated.
  runQml(R"(import QtQml
QtObject {
  property int answers: 0
  property Connections saved: Connections {
    target: walletSectionSavedAddresses
    function onSavedAddressAddedOrUpdated(added, name, address, errorMsg) {
      console.log("road saved " + added + " " + name + " [" + errorMsg + "]")
      answers += 1
      if (answers === 1)
        walletSectionSavedAddresses.createOrUpdateSavedAddress("Bob again",
            "0x00000000000000000000000000000000000000b0", "", "blue")
    }
  }
  Component.onCompleted: walletSectionSavedAddresses.createOrUpdateSavedAddress("Bob",
      "0x00000000000000000000000000000000000000b0", "", "blue")
}
)");
  ASSERT_TRUE(pumpUntil([&] { return consoleLinesFrom("road saved").size() >= 2; }));
  EXPECT_EQ(consoleLinesFrom("road saved"),
            (Lines{"road saved true Bob []", "road saved false Bob again []"}));

  // The providers: fetching starts, and ends with the model filled.
  runQml(R"(import QtQml
QtObject {
  property Connections ramps: Connections {
    target: walletSectionBuySellCrypto
    function onIsFetchingChanged() {
      console.log("road fetching " + walletSectionBuySellCrypto.isFetching + " "
                  + walletSectionBuySellCrypto.model.rowCount())
    }
  }
  Component.onCompleted: walletSectionBuySellCrypto.fetchProviders()
}
)");
  ASSERT_TRUE(pumpUntil([&] { return consoleLinesFrom("road fetching").size() >= 2; }));
  EXPECT_EQ(consoleLinesFrom("road fetching"),
            (Lines{"road fetching true 0", "road fetching false 2"}));

  // Stand-in balances and a rebuild: a row per group.
  const std::string address = wallet().getWalletAddresses().at(0);
  backend::callPrivateRPC("standin_setWalletBalances",
                          {address, JsonNode::array({{{"tokenAddress", kZero},
                                                      {"tokenChainId", 1},
                                                      {"rawBalance", "1500000000000000000"},
                                                      {"hasError", false}}})});
  const auto& rebuilt = watch(services::wallet_account::tokensRebuilt);
  const std::size_t rebuilds = rebuilt.size();
  wallet().buildAllTokens({address}, true);
  ASSERT_TRUE(pumpUntil([&] { return rebuilt.size() > rebuilds; }));
  ASSERT_FALSE(wallet().groupedAssets().empty());
  const Lines assets = road(R"(import QtQml
QtObject {
  Component.onCompleted: {
    const model = walletSectionAssets.groupedAccountAssetsModel
    console.log("road groups " + model.count + " " + walletSectionAssets.hasBalanceCache)
  }
}
)");
  EXPECT_EQ(assets,
            (Lines{"road groups " + std::to_string(wallet().groupedAssets().size()) + " true"}));
}

}  // namespace
