// After a login the loading fetches the wallet's chains, and the router's signals reach the bus
// from the stand-in's own thread, decoded in full.
#include <gtest/gtest.h>

#include "backend/signals/wallet_signal.h"
#include "libmirvok.h"
#include "support/client_fixture.h"

namespace {

// A routes signal as raw JSON, whose quantities are hex strings while ids, gas amount and prices
// are plain numbers. The two rpcProviders entries differ on purpose: the test expects only the
// "user" one to survive decoding.
constexpr const char* kRoute = R"({"type":"wallet.suggested.routes","event":{"Uuid":"u1","Route":[
  {"ProcessorName":"Hop","FromChain":{"chainId":1,"chainName":"Mainnet","rpcProviders":[
     {"id":7,"type":"user","authType":"no-auth"},{"id":8,"type":"other"}]},
   "ToChain":{"chainId":10,"chainName":"Optimism"},"FromToken":{"symbol":"ETH","decimals":18},
   "ToToken":{"symbol":"ETH"},"AmountIn":"0xde0b6b3a7640000","AmountOut":"0x2a",
   "SuggestedNonEIP1559Fees":{"gasPrice":"0x3b9aca00","estimatedTime":15},
   "SuggestedLevelsForMaxFeesPerGas":{"low":"0x1","medium":"0x2","high":"0x3"},
   "TxGasAmount":21000,"ApprovalRequired":false}],"UpdatedPrices":{"ETH":3000.5}}})";

using NetworkLoading = test_support::ClientTest;

TEST_F(NetworkLoading, TheLoadingAfterLoginFetchesTheNetworksAndRoutesArriveInFull) {
  startClient();
  EXPECT_EQ(controller().accountsService()->createAccountAndLogin("a password", {}, false), "");
  // Login returns before the loading is done, so the events are pumped until the main module
  // reports itself loaded; the counts and networks below are read only after that.
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  EXPECT_EQ(callCount("wallet_getFlatEthereumChains"), 1u);
  const auto& networks = controller().networkService()->flatNetworks();
  ASSERT_EQ(networks.size(), 5u);
  EXPECT_EQ(networks[0]->chainId(), 1);
  // Five networks are listed but three are enabled, so this also shows that the enabled list is
  // filtered.
  EXPECT_EQ(controller().networkService()->getEnabledChainIds(),
            (std::vector<std::int64_t>{1, 10, 42161}));

  // Watching starts before the emit, so the signal cannot arrive unrecorded; the reference then
  // sees what pumping delivers.
  const auto& routes = watch("signal:wallet.suggested.routes");
  standin_emit_signal(kRoute);
  ASSERT_TRUE(pumpUntil([&] { return !routes.empty(); }));
  const auto received = backend::argsAs<backend::signals::WalletSignal>(routes[0]);
  ASSERT_TRUE(received);
  EXPECT_EQ(received->uuid, "u1");
  ASSERT_EQ(received->bestRoute.size(), 1u);
  const auto& path = *received->bestRoute[0];
  EXPECT_EQ(path.processorName, "Hop");
  EXPECT_EQ(path.fromChain.chainName, "Mainnet");
  // Two providers were sent; the one of type "other" is dropped and id 7 remains.
  ASSERT_EQ(path.fromChain.rpcProviders.size(), 1u);
  EXPECT_EQ(path.fromChain.rpcProviders[0].id, 7);
  EXPECT_EQ(path.toChain.chainId, 10);
  EXPECT_EQ(path.fromToken.decimals, 18);
  // 0xde0b6b3a7640000 is 10^18, that is 1 ETH at 18 decimals; likewise 0x2a is 42 and 0x3b9aca00
  // is 1000000000.
  EXPECT_EQ(core::types::toDecimal(path.amountIn), "1000000000000000000");
  EXPECT_EQ(path.amountOut, core::types::UInt256(42));
  EXPECT_EQ(path.suggestedNonEIP1559Fees->gasPrice, core::types::UInt256(1000000000));
  EXPECT_EQ(path.suggestedNonEIP1559Fees->estimatedTime, 15);
  EXPECT_EQ(path.suggestedLevelsForMaxFeesPerGas->high, core::types::UInt256(3));
  EXPECT_EQ(path.txGasAmount, 21000);
  ASSERT_EQ(received->updatedPrices.size(), 1u);
  // 3000.5 has an exact binary form, so plain equality holds.
  EXPECT_EQ(received->updatedPrices[0].second, 3000.5);
  // Decoded on the UI thread, from a signal the stand-in's own thread delivered.
  bool fromTheStandInThread = false;
  // The flag starts false, so a signal missing from the record fails the check too; with several
  // matches the last one decides.
  for (const auto& signal : deliveredSignals())
    if (signal.type == "wallet.suggested.routes")
      fromTheStandInThread = signal.thread != uiThread();
  EXPECT_TRUE(fromTheStandInThread);
}

}  // namespace
