// The assets screen: both models read the wallet account service's grouped balances live, each
// group's balances model follows its group through a rebuild, and the cache flags follow the
// services.
#include "dispatch/release_queue.h"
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
  static void SetUpTestSuite() {
    WalletSectionTest::SetUpTestSuite();
    declare(dispatch::ReleaseQueue::staticClassInfo());
  }
  assets::Module& screen() { return static_cast<assets::Module&>(section->assetsModule()); }
  assets::View& view() { return screen().view(); }
  // The balances model QML is handed for a row.
  static const void* balancesOf(const assets::Model& model, int row) {
    const auto value = fake().data(model.vptr(), row, 258);
    return std::holds_alternative<const void*>(value) ? std::get<const void*>(value) : nullptr;
  }
};

// A row's balances model is made at its first read and is the same object after; a balance
// reads as its raw decimal text. A rebuild with fewer groups leaves the model of a group gone
// with no rows, tells it so and releases it a turn later (it shows nothing meanwhile, even when
// its group is back); the groups still there keep theirs.
TEST_F(AssetsScreen, ABalanceIsItsRawDecimalTextAndAGroupGoneLeavesItsModelEmpty) {
  Groups groups;
  auto model = dispatch::make<assets::Model>(groups.source());
  groups.resize(5);
  EXPECT_EQ(model->rowCount(), 5u);
  EXPECT_EQ(model->balancesModelOf(4), nullptr);
  const void* balances = balancesOf(*model, 4);
  ASSERT_NE(balances, nullptr);
  EXPECT_EQ(balancesOf(*model, 4), balances);
  const auto gone = model->balancesModelOf(4);
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->vptr(), balances);
  EXPECT_EQ(fake().data(model->vptr(), 4, 257), FakeValue(std::string("group-4")));
  EXPECT_EQ(fake().data(balances, 0, 262), FakeValue(std::string("1000000000000000000")));
  EXPECT_EQ(fake().data(balances, 0, 260), FakeValue(std::int64_t{10}));
  EXPECT_EQ(fake().data(balances, 1, 262), FakeValue());
  const void* kept = balancesOf(*model, 2);

  groups.resize(3);
  clearLines();
  model->rebuild();
  EXPECT_EQ(model->rowCount(), 3u);
  EXPECT_EQ(linesOf(*gone), (Strings{"reset", "countChanged"}));
  EXPECT_EQ(fake().rowCount(balances), 0);
  EXPECT_EQ(fake().rowCount(kept), 1);
  EXPECT_EQ(balancesOf(*model, 2), kept);
  EXPECT_TRUE(fake().isLiveObject(balances));
  // Its group back before it goes: the group gets a new model, the one retired shows nothing.
  groups.resize(5);
  model->rebuild();
  EXPECT_EQ(fake().rowCount(balances), 0);
  EXPECT_NE(balancesOf(*model, 4), balances);
  EXPECT_EQ(fake().rowCount(balancesOf(*model, 4)), 1);
  fake().deliverSignals();
  EXPECT_FALSE(fake().isLiveObject(balances));
  EXPECT_TRUE(fake().isLiveObject(kept));
  model->release();
}

// QML holds a group's balances model across the outer reset: the model kept tells it of its
// own rows, a reset each rebuild and its count when that moved.
TEST_F(AssetsScreen, AKeptBalancesModelAnnouncesItsRowsAfterARebuild) {
  Groups groups;
  auto model = dispatch::make<assets::Model>(groups.source());
  groups.resize(2);
  model->rebuild();
  ASSERT_NE(balancesOf(*model, 0), nullptr);
  ASSERT_NE(balancesOf(*model, 1), nullptr);
  const auto held = model->balancesModelOf(0);
  const auto second = model->balancesModelOf(1);
  EXPECT_EQ(held->getCount(), 1);
  const auto balance = groups.list[0]->balancesPerAccount[0];
  groups.list[0]->balancesPerAccount = {balance, balance, balance};
  clearLines();
  model->rebuild();
  EXPECT_EQ(model->balancesModelOf(0), held);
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
  EXPECT_EQ(linesOf(*second), (Strings{"reset", "countChanged"}));
  EXPECT_EQ(second->getCount(), 0);
  model->release();
}

// The ETH group leaves and USDS moves up to its row: each balances model QML holds shows its
// own group's balances, or none, not those of whatever group stands at its old row.
TEST_F(AssetsScreen, AHeldBalancesModelShowsItsOwnGroupWhenTheGroupsMove) {
  Groups groups;
  auto model = dispatch::make<assets::Model>(groups.source());
  groups.resize(2);
  groups.list[0]->key = "eth-native";
  groups.list[1]->key = "usd-stable";
  groups.list[1]->balancesPerAccount[0]->balance = core::types::fromDecimal("2500000");
  model->rebuild();
  const void* eth = balancesOf(*model, 0);
  const void* usds = balancesOf(*model, 1);
  groups.list.erase(groups.list.begin());
  clearLines();
  model->rebuild();
  EXPECT_EQ(fake().rowCount(eth), 0);
  EXPECT_EQ(fake().data(eth, 0, 262), FakeValue());
  ASSERT_EQ(fake().rowCount(usds), 1);
  EXPECT_EQ(fake().data(usds, 0, 262), FakeValue(std::string("2500000")));
  EXPECT_EQ(balancesOf(*model, 0), usds);
  model->release();
}

TEST_F(AssetsScreen, ARebuildResetsCountsAndReadsTheCacheFlags) {
  buildAndLoad();
  clearLines();
  bus->emit(wa::tokensRebuilt, std::make_shared<wa::TokensRebuiltArgs>());
  auto& model = view().groupedAccountAssetsModel();
  EXPECT_EQ(linesOf(model), (Strings{"reset", "countChanged"}));
  ASSERT_GT(model.rowCount(), 0u);
  EXPECT_EQ(model.rowCount(), service->groupedAssets().size());
  // Each row's balances are its group's.
  for (std::size_t row = 0; row < model.rowCount(); ++row) {
    const void* balances = balancesOf(model, static_cast<int>(row));
    ASSERT_NE(balances, nullptr);
    EXPECT_EQ(static_cast<std::size_t>(fake().rowCount(balances)),
              service->groupedAssets()[row]->balancesPerAccount.size());
  }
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
