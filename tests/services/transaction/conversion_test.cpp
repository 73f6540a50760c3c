// The route conversion: router paths into the old form, the route summary and the costs of a
// community token transaction.
#include <gtest/gtest.h>

#include "transaction_fixture.h"

namespace services::transaction {
namespace {

using backend::router::FeeLevelsDto;
using core::types::UInt256;
using Paths = std::vector<std::shared_ptr<TransactionPathDtoV2>>;

// Builds a path with just enough set for the conversion. The fee levels are allocated here because
// tests write `medium` through the pointer, and the 18 decimals are a default that the fee test
// below replaces with 0.
std::shared_ptr<TransactionPathDtoV2> path(std::int64_t fromChain,
                                           std::string processor = "Transfer",
                                           std::int64_t toChain = 0) {
  auto p = std::make_shared<TransactionPathDtoV2>();
  p->processorName = std::move(processor);
  p->fromChain.chainId = fromChain;
  // A destination of 0 means the source chain: path(10) runs from 10 to 10, while path(1, "Hop",
  // 10) crosses from 1 to 10.
  p->toChain.chainId = toChain == 0 ? fromChain : toChain;
  p->fromToken.decimals = 18;
  p->suggestedLevelsForMaxFeesPerGas = std::make_shared<FeeLevelsDto>();
  return p;
}

const UInt256 kGwei(1000000000);

TEST(RouteConversion, OldPathsAsTheScreensShowThem) {
  struct Case {
    const char* name;
    Paths paths;
    std::vector<std::int64_t> chains;          // of the old paths, in order
    std::vector<std::int64_t> estimatedTimes;  // likewise
  };
  // The three times differ so that the order within a chain can be seen. Chain 1 moves to the
  // front with 12, and the two chain 10 paths must keep their input order, 11 before 13.
  auto ten1 = path(10);
  ten1->txEstimatedTime = 11;
  auto one = path(1);
  one->txEstimatedTime = 12;
  auto ten2 = path(10);
  ten2->txEstimatedTime = 13;
  auto hop = path(1, "Hop", 10);
  hop->txEstimatedTime = 4;
  // Paraswap's time is the sum of both steps, 2 + 1 = 3, where Hop above gets a fixed 1 on top of
  // its 4.
  auto paraswap = path(1, "Paraswap");
  paraswap->txEstimatedTime = 2;
  paraswap->approvalEstimatedTime = 1;
  const Case cases[] = {
      {"stable sort by source chain", {ten1, one, ten2}, {1, 10, 10}, {12, 11, 13}},
      {"Hop adds a second", {hop}, {1}, {5}},
      {"Paraswap adds its approval", {paraswap}, {1}, {3}},
      {"none", {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto old = convertToOldPath(c.paths);
    // This must stop the test on a mismatch, since the loop uses the size of `old` to index the
    // expected lists.
    ASSERT_EQ(old.size(), c.chains.size());
    for (std::size_t i = 0; i < old.size(); ++i) {
      EXPECT_EQ(old[i]->fromNetwork.chainId, c.chains[i]);
      EXPECT_EQ(old[i]->estimatedTime, c.estimatedTimes[i]);
    }
  }

  // Fees in gwei; a token without decimals has its fees read with one.
  auto p = path(1);
  // With one decimal assumed, 25 reads as 2.5 and 5 as 0.5. The old token fee is the sum of both,
  // 3.0, while the bonder fee is also kept by itself as text.
  p->fromToken.decimals = 0;
  p->txTokenFees = UInt256(25);
  p->txBonderFees = UInt256(5);
  p->txBaseFee = core::types::mul(kGwei, 3);
  p->suggestedLevelsForMaxFeesPerGas->medium = core::types::mul(kGwei, 2);
  p->approvalGasAmount = 1000;
  const auto old = convertToOldPath({p});
  EXPECT_DOUBLE_EQ(old[0]->tokenFees, 3.0);
  EXPECT_EQ(old[0]->bonderFees, "0.5");
  EXPECT_DOUBLE_EQ(old[0]->gasFees->baseFee, 3.0);
  EXPECT_DOUBLE_EQ(old[0]->gasFees->maxFeePerGasM, 2.0);
  EXPECT_TRUE(old[0]->gasFees->eip1559Enabled);
  // The approval is priced at the medium level of 2 gwei, not the base fee of 3: 1000 gas comes to
  // 2000 gwei, or 0.000002 ether.
  EXPECT_DOUBLE_EQ(old[0]->approvalGasFees, 1000 * 2e-9);
}

class RouteAnswers : public testing::TransactionServiceTest {
 protected:
  // Makes a request first so that "u" is the current uuid, then hands the route straight to
  // prepareSuggestedRoutes instead of passing on the router's own answer. Returns null unless
  // exactly one answer was announced, so callers assert on it before use.
  std::shared_ptr<SuggestedRoutesArgs> answer(const Paths& route, SendType type) {
    // The range test relies on the community types standing together in the enum, between these
    // two ends.
    if (type >= SendType::CommunityBurn && type <= SendType::CommunitySetSignerPubKey) {
      transactions->suggestedCommunityRoutes("u", type, 1, testing::kFrom, "c", "", {}, {}, {}, "",
                                             nullptr, nullptr, nullptr);
    } else {
      transactions->suggestedRoutes("u", type, testing::kFrom, testing::kTo, "eth-native", false,
                                    "1", "", "0", 1, 1, 0, {});
    }
    mark();
    transactions->prepareSuggestedRoutes("u", route, "[]", "", "");
    const auto answers = recorded<SuggestedRoutesArgs>("suggestedRoutesReady");
    return answers.size() == 1 ? answers[0] : nullptr;
  }
};

TEST_F(RouteAnswers, TheSummaryOfARoute) {
  auto ten1 = path(10);
  auto one = path(1, "Hop", 10);
  auto ten2 = path(10);
  // The amounts 5, 7 and 9 add up to 21. The chain 1 path sits in the middle of the input, so
  // finding it first in `best` shows that the route was sorted.
  ten1->amountOut = UInt256(5);
  one->amountOut = UInt256(7);
  ten2->amountOut = UInt256(9);
  one->txGasAmount = 21000;
  one->suggestedLevelsForMaxFeesPerGas->medium = kGwei;
  const auto args = answer({ten1, one, ten2}, SendType::Transfer);
  ASSERT_TRUE(args);
  const auto& best = args->suggestedRoutes.best;
  ASSERT_EQ(best.size(), 3u);
  EXPECT_EQ(best[0]->bridgeName, "Hop");
  EXPECT_TRUE(best[0]->isFirstSimpleTx);
  EXPECT_FALSE(best[1]->isFirstSimpleTx);
  EXPECT_TRUE(best[0]->isFirstBridgeTx);
  EXPECT_FALSE(best[1]->isFirstBridgeTx);
  EXPECT_EQ(args->suggestedRoutes.amountToReceive, UInt256(21));
  // One destination: the three paths all reach chain 10, summed exactly.
  ASSERT_EQ(args->suggestedRoutes.toNetworks.size(), 1u);
  EXPECT_EQ(args->suggestedRoutes.toNetworks[0]->amountOut, UInt256(21));
  // Only the Hop path was given gas: 21000 at 1 gwei is 0.000021 ether.
  EXPECT_DOUBLE_EQ(args->suggestedRoutes.gasTimeEstimate->totalFeesInNativeCrypto, 21000e-9);
  // A send leaves the costs out.
  EXPECT_TRUE(args->costPerPath.empty());
  EXPECT_FALSE(args->totalCostNativeCryptoCurrency);
  EXPECT_FALSE(args->totalCostFiatCurrency);
}

TEST_F(RouteAnswers, TheCostsOfACommunityTransaction) {
  struct Case {
    const char* name;
    bool priced;
    bool withPath;
    double native, fiat;
  };
  const Case cases[] = {
      {"10^15 wei at 2000", true, true, 0.001, 2.0},
      {"no price", false, true, 0.001, 0.0},
      {"no path", true, false, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Stored in each round, 0 included, because the cases share one service and an earlier price
    // would otherwise carry over.
    service->storeTokenPrice(testing::kEthOnOne, c.priced ? 2000.0 : 0.0);
    auto p = path(1);
    // 10^6 times 10^9 gives 10^15 wei, which is 0.001 ether, or 2.0 dollars at a price of 2000.
    p->txTotalFee = core::types::mul(UInt256(1000000), kGwei);
    // Mixed case on purpose: the key expected below has the address in lower case behind the chain
    // id.
    p->usedContractAddress = "0xAbCdEF";
    const auto args = answer(c.withPath ? Paths{p} : Paths{}, SendType::CommunityDeployOwnerToken);
    ASSERT_TRUE(args);
    EXPECT_EQ(args->costPerPath.size(), c.withPath ? 1u : 0u);
    if (c.withPath) {
      EXPECT_EQ(args->costPerPath[0].contractUniqueKey, "1_0xabcdef");
      EXPECT_DOUBLE_EQ(args->costPerPath[0].costNativeCryptoCurrency->getAmount(), c.native);
      EXPECT_EQ(args->costPerPath[0].costNativeCryptoCurrency->getSymbol(), "ETH");
      EXPECT_DOUBLE_EQ(args->costPerPath[0].costFiatCurrency->getAmount(), c.fiat);
      EXPECT_EQ(args->costPerPath[0].costFiatCurrency->getTokenKey(), "");
    }
    // Unlike a send, a community transaction has its totals even with no path, and they are then
    // zero rather than null.
    ASSERT_TRUE(args->totalCostNativeCryptoCurrency);
    EXPECT_DOUBLE_EQ(args->totalCostNativeCryptoCurrency->getAmount(), c.native);
    EXPECT_DOUBLE_EQ(args->totalCostFiatCurrency->getAmount(), c.fiat);
    EXPECT_EQ(args->totalCostFiatCurrency->getSymbol(), "USD");
  }
}

}  // namespace
}  // namespace services::transaction
