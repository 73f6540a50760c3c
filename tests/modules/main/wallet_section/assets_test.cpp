// The assets screen: both models read the wallet account service's grouped balances live, a
// rebuild only adds the per-group models that are missing, and the cache flags follow the
// services.
#include "modules/main/wallet_section/assets/module.h"
#include "section_fixture.h"
#include "services/token/service.h"
#include "services/wallet_account/event_args.h"

namespace wallet_section_test {
namespace {

using services::wallet_account::testing::fake;
using test_support::FakeValue;
namespace assets = modules::main::wallet_section::assets;
namespace wa = services::wallet_account;

// Groups held by the test and read through the models' data source, as the service's are.
struct Groups {
  std::vector<wa::BalanceGroupPtr> list;
  assets::GroupedAccountAssetsDataSource source() {
    return {[this]() -> const std::vector<wa::BalanceGroupPtr>& { return list; }};
  }
  void resize(std::size_t n) {
    list.clear();
    for (std::size_t i = 0; i < n; ++i) {
      auto group = std::make_shared<wa::BalanceGroup>();
      group->key = "group-" + std::to_string(i);
      auto balance = std::make_shared<wa::AccountTokenBalance>();
      balance->account = "0xacc" + std::to_string(i);
      balance->chainId = 10;
      balance->balance = core::types::fromDecimal("1000000000000000000");
      group->balancesPerAccount = {balance};
      list.push_back(group);
    }
  }
};

class AssetsScreen : public WalletSectionTest {
 protected:
  assets::Module& screen() { return static_cast<assets::Module&>(section->assetsModule()); }
  assets::View& view() { return screen().view(); }
};

TEST_F(AssetsScreen, ABalanceIsItsRawDecimalTextAndSurplusGroupModelsReportNoRows) {
  Groups groups;
  auto model = dispatch::make<assets::Model>(groups.source());
  groups.resize(5);
  // Before the first rebuild: the groups' rows, but no balances model yet.
  EXPECT_EQ(model->rowCount(), 5u);
  EXPECT_EQ(fake().data(model->vptr(), 0, 258), FakeValue());
  model->rebuild();
  ASSERT_EQ(model->balancesPerChain().size(), 5u);
  const auto& balances = *model->balancesPerChain()[4];
  EXPECT_EQ(balances.index(), 4);
  EXPECT_EQ(fake().data(model->vptr(), 4, 257), FakeValue(std::string("group-4")));
  EXPECT_EQ(fake().data(balances.vptr(), 0, 262), FakeValue(std::string("1000000000000000000")));
  EXPECT_EQ(fake().data(balances.vptr(), 0, 260), FakeValue(std::int64_t{10}));
  EXPECT_EQ(fake().data(balances.vptr(), 1, 262), FakeValue());

  groups.resize(3);
  model->rebuild();
  ASSERT_EQ(model->balancesPerChain().size(), 5u);
  EXPECT_EQ(model->rowCount(), 3u);
  for (const std::size_t i : {3u, 4u}) EXPECT_EQ(model->balancesPerChain()[i]->rowCount(), 0u);
  EXPECT_EQ(model->balancesPerChain()[2]->rowCount(), 1u);
  model->release();
}

// QML holds a group's balances model across the outer reset: the model kept tells it of its
// own rows, a reset each rebuild and its count when that moved.
TEST_F(AssetsScreen, AKeptBalancesModelAnnouncesItsRowsAfterARebuild) {
  Groups groups;
  auto model = dispatch::make<assets::Model>(groups.source());
  groups.resize(2);
  model->rebuild();
  const auto held = model->balancesPerChain()[0];
  EXPECT_EQ(held->getCount(), 1);
  const auto second = groups.list[0]->balancesPerAccount[0];
  groups.list[0]->balancesPerAccount = {second, second, second};
  clearLines();
  model->rebuild();
  EXPECT_EQ(model->balancesPerChain()[0], held);
  EXPECT_EQ(linesOf(*model), (Strings{"reset", "countChanged"}));
  EXPECT_EQ(linesOf(*held), (Strings{"reset", "countChanged"}));
  EXPECT_EQ(fake().callSlot(held->vptr(), "getCount"), FakeValue(std::int64_t{3}));
  // The same rows again: the reset alone. A group gone leaves its model with no rows.
  clearLines();
  model->rebuild();
  EXPECT_EQ(linesOf(*held), (Strings{"reset"}));
  groups.resize(1);
  clearLines();
  model->rebuild();
  EXPECT_EQ(linesOf(*model->balancesPerChain()[1]), (Strings{"reset", "countChanged"}));
  EXPECT_EQ(model->balancesPerChain()[1]->getCount(), 0);
  model->release();
}

TEST_F(AssetsScreen, ARebuildResetsCountsAndReadsTheCacheFlags) {
  buildAndLoad();
  clearLines();
  bus->emit(wa::tokensRebuilt, std::make_shared<wa::TokensRebuiltArgs>());
  auto& model = view().groupedAccountAssetsModel();
  EXPECT_EQ(linesOf(model), (Strings{"reset", "countChanged"}));
  EXPECT_EQ(model.balancesPerChain().size(), service->groupedAssets().size());
  EXPECT_GT(model.rowCount(), 0u);
  // The fixture's balances came in: the balance cache is filled.
  EXPECT_TRUE(view().hasBalanceCache());
  EXPECT_EQ(emitsNamed(view(), "hasBalanceCacheChanged").size(), 1u);
}

TEST_F(AssetsScreen, MarketDetailsWithoutPricesAreNoMarketValuesCache) {
  build();
  // A token service that has market details and no prices yet.
  auto fresh = services::token::newService(bus, pool, networkService, settingsService);
  auto services = screenServices();
  services.tokenService = fresh;
  assets::Module screen(*section, services);
  screen.load();
  fake().callSlot(fresh->vptr(), "tokensMarketValuesRetrieved",
                  {JsonNode{{"tokenMarketValues",
                             {{"jsonrpc", "2.0"}, {"id", 1}, {"result", JsonNode::object()}}},
                            {"error", ""}}
                       .dump()});
  ASSERT_TRUE(fresh->hasMarketDetailsCache());
  ASSERT_FALSE(fresh->hasPriceValuesCache());
  clearLines();
  bus->emit(services::token::tokensMarketValuesUpdated, std::make_shared<backend::Args>());
  EXPECT_FALSE(screen.view().hasMarketValuesCache());
  EXPECT_EQ(emitsNamed(screen.view(), "hasMarketValuesCacheChanged"), Strings{});
  // With the prices both caches are filled.
  fake().callSlot(
      fresh->vptr(), "tokensPricesRetrieved",
      {JsonNode{{"tokensPrices", {{"result", JsonNode::object()}}}, {"error", ""}}.dump()});
  bus->emit(services::token::tokensMarketValuesUpdated, std::make_shared<backend::Args>());
  EXPECT_TRUE(screen.view().hasMarketValuesCache());
  EXPECT_EQ(emitsNamed(screen.view(), "hasMarketValuesCacheChanged").size(), 1u);
  screen.release();
  fresh->release();
}

TEST_F(AssetsScreen, TheFilterChangesNothing) {
  buildAndLoad();
  bus->emit(wa::tokensRebuilt, std::make_shared<wa::TokensRebuiltArgs>());
  clearLines();
  section->assetsModule().filterChanged({kHidden}, {10});
  section->setFilterAddress(kHidden);
  EXPECT_EQ(linesOf(view()), Strings{});
  EXPECT_EQ(linesOf(view().groupedAccountAssetsModel()), Strings{});
  EXPECT_TRUE(view().hasBalanceCache());
}

}  // namespace
}  // namespace wallet_section_test
