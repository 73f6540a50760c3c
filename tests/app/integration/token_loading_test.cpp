// After a login the token and currency services load over the real bridge and the stand-in:
// the tokens and the currency formats first, the market values once the debounced rebuild has
// waited; the stand-in's own thread announces new token lists and a market tick.
#include <gtest/gtest.h>

#include <chrono>

#include "libmirvok.h"
#include "support/client_fixture.h"

namespace {

using TokenLoading = test_support::ClientTest;

TEST_F(TokenLoading, TokensFormatsThenMarketValuesAfterALogin) {
  startClient();
  const auto& listed = watch("tokensListUpdated");
  const auto& formats = watch("currencyFormatsUpdated");
  const auto& marketStart = watch("tokensMarketValuesAboutToBeUpdated");
  const auto& marketEnd = watch("tokensMarketValuesUpdated");
  const auto& lists = watch("tokenListsLoaded");
  EXPECT_EQ(controller().accountsService()->createAccountAndLogin("a password", {}, false), "");
  ASSERT_TRUE(pumpUntil([&] { return !listed.empty() && formats.size() == 2; }));
  EXPECT_TRUE(marketEnd.empty()) << "the rebuild waits its second";
  const auto listedAt = std::chrono::steady_clock::now();
  ASSERT_TRUE(pumpUntil([&] { return !marketEnd.empty(); }));
  EXPECT_GE(std::chrono::steady_clock::now() - listedAt, std::chrono::milliseconds(900));
  EXPECT_EQ(marketEnd.size(), 1u);
  // The service starts out loading, so its first rebuild has no start event.
  EXPECT_TRUE(marketStart.empty());

  auto* tokens = controller().tokenService();
  EXPECT_TRUE(tokens->hasMarketDetailsCache());
  EXPECT_TRUE(tokens->hasPriceValuesCache());
  EXPECT_DOUBLE_EQ(tokens->tokenPriceTable().at("1-0x0000000000000000000000000000000000000000"),
                   3000.5);
  EXPECT_EQ(tokens->groupsOfInterest().size(), 4u);
  EXPECT_EQ(callCount("wallet_isChainSupportedForSwapViaParaswap"), 3u);
  EXPECT_EQ(controller().currencyService()->getCurrencyFormat("USD").displayDecimals, 2u);
  EXPECT_EQ(controller().currencyService()->getCurrencyFormat("GBP").symbol, "£");

  // A market tick from the stand-in's thread: the pair, start and end.
  standin_emit_signal(R"({"type":"wallet","event":{"type":"wallet-tick-reload","accounts":[]}})");
  ASSERT_TRUE(pumpUntil([&] { return marketEnd.size() == 2; }));
  EXPECT_EQ(marketStart.size(), 1u);

  standin_emit_signal(R"({"type":"wallet.token-lists.updated","event":{}})");
  // The lists' signal refreshes the tokens too.
  ASSERT_TRUE(pumpUntil([&] { return !lists.empty() && listed.size() == 2; }));
  ASSERT_EQ(tokens->allTokenLists().size(), 2u);
  EXPECT_EQ(tokens->allTokenLists()[0]->logoUri, "https://ipfs.io/ipfs/bafybeigdyrzt5mirvoklist");
  bool fromTheStandInThread = false;
  for (const auto& signal : deliveredSignals())
    if (signal.type == "wallet.token-lists.updated")
      fromTheStandInThread = signal.thread != uiThread();
  EXPECT_TRUE(fromTheStandInThread);
}

}  // namespace
