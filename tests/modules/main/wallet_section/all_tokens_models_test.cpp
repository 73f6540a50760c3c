// The all-tokens models over sources the test holds, read through the fake bridge as QML reads
// them: token lists and tokens, market details items, token groups with their roles and
// refreshes, the window with mandatory keys and the ranked search.
#include <limits>
#include <map>

#include "modules/main/wallet_section/all_tokens/market_details_item.h"
#include "modules/main/wallet_section/all_tokens/token_groups_model.h"
#include "modules/main/wallet_section/all_tokens/token_search.h"
#include "modules/main/wallet_section/all_tokens/tokens_model.h"
#include "section_fixture.h"

namespace wallet_section_test {
namespace {

using services::wallet_account::testing::fake;
using test_support::FakeValue;
namespace at = modules::main::wallet_section::all_tokens;
namespace token = services::token;
using Mode = at::TokenGroupsModelMode;

// The key joins chain and address, so chain 1 with 0xa gives "1-0xa". Group key and key start out
// equal, which makes a lone token its own group.
token::TokenItemPtr tokenOf(std::int64_t chainId, const std::string& address,
                            const std::string& communityId = "") {
  auto item = std::make_shared<token::TokenItem>();
  item->chainId = chainId;
  item->address = address;
  item->key = std::to_string(chainId) + "-" + address;
  item->groupKey = item->key;
  item->communityData.id = communityId;
  return item;
}

// An empty token list is replaced by one token on chain 1 whose address is "0x" plus the key:
// group "a" holds "1-0xa". A group that really has no tokens must be cleared afterwards.
token::TokenGroupItemPtr groupOf(const std::string& key, const std::string& symbol = "",
                                 const std::string& name = "",
                                 std::vector<token::TokenItemPtr> tokens = {}) {
  auto group = std::make_shared<token::TokenGroupItem>();
  group->key = key;
  group->symbol = symbol;
  group->name = name;
  group->tokens = tokens.empty() ? std::vector{tokenOf(1, "0x" + key)} : std::move(tokens);
  return group;
}

// What the models read, held by the test as the services hold theirs.
struct Source {
  // The callbacks below capture this and read the fields when called. A test can therefore change
  // a field and see it at the model's next read, but the Source must stay in place as long as a
  // model calls them.
  std::vector<token::TokenGroupItemPtr> groups;
  std::vector<token::WalletTokenListItemPtr> lists;
  bool detailsLoading = false;
  bool marketValuesLoading = false;
  double price = 0;
  at::TokenMarketValuesDto values;
  at::CurrencyFormatDto format{"USD", "$", 2, false};
  std::map<std::string, at::TokenDetailsDto> details;

  at::TokenGroupsModelDataSource groupsSource() {
    at::TokenGroupsModelDataSource source;
    source.getTokenGroups = [this]() -> const std::vector<token::TokenGroupItemPtr>& {
      return groups;
    };
    // Hands out a reference into a std::map, whose entries stay put when others are added. The
    // text is built from the key, so a result shows which token was asked for.
    source.getTokenDetails = [this](std::string_view key) -> const at::TokenDetailsDto& {
      return details[std::string(key)] = at::TokenDetailsDto{"details of " + std::string(key),
                                                             "https://" + std::string(key)};
    };
    // One object held inside the callback serves every key. The returned reference shows the
    // latest key only, since the next call overwrites it.
    source.getTokenPreferences = [held = at::TokenPreferencesDto{"", 7, 7, false, ""}](
        std::string_view key) mutable -> const auto& {
      held.key = key;
      return held;
    };
    // Puts chain and address in the text, so "community 1 0xc" proves which token of a group was
    // looked up.
    source.getCommunityTokenDescription = [](std::int64_t chainId, std::string_view address) {
      return "community " + std::to_string(chainId) + " " + std::string(address);
    };
    source.getTokensDetailsLoading = [this] { return detailsLoading; };
    source.getTokensMarketValuesLoading = [this] { return marketValuesLoading; };
    return source;
  }
  at::TokenMarketValuesDataSource marketSource() {
    at::TokenMarketValuesDataSource source;
    // Ignores the token key: all tokens share one set of figures, as they share one price below.
    source.getTokenMarketValues = [this](std::string_view) -> const auto& {
      return values;
    };
    source.getTokenPrice = [this](std::string_view) { return price; };
    source.getCurrentCurrencyFormat = [this] { return format; };
    source.getTokensMarketValuesLoading = [this] { return marketValuesLoading; };
    return source;
  }
  at::TokenListsModelDataSource listsSource() {
    return {[this]() -> const std::vector<token::WalletTokenListItemPtr>& { return lists; }};
  }
  // With no modes the tests pass 0 for both sizes and still see every row; the sizes matter to the
  // models that load lazily, 100 rows at first and 100 for each batch.
  std::shared_ptr<at::TokenGroupsModel> model(std::vector<Mode> modes, int batch = 100,
                                              int initial = 100) {
    return at::newTokenGroupsModel(groupsSource(), marketSource(), std::move(modes), batch,
                                   initial);
  }
  // Replaces the groups with g0 to g(n-1), so a row's key tells its place in the source.
  void fill(std::size_t n) {
    groups.clear();
    for (std::size_t i = 0; i < n; ++i) groups.push_back(groupOf("g" + std::to_string(i)));
  }
};

class AllTokensModels : public WalletSectionTest {
 protected:
  static void SetUpTestSuite() {
    WalletSectionTest::SetUpTestSuite();
    declare(at::TokensModel::staticClassInfo());
    declare(at::TokenListsModel::staticClassInfo());
    declare(at::TokenGroupsModel::staticClassInfo());
    declare(at::MarketDetailsItem::staticClassInfo());
    declare(dispatch::ReleaseQueue::staticClassInfo());
  }
  // Releases what the tests kept, then runs a turn of the fake event loop so that deferred
  // deletions happen before the base tears down.
  void TearDown() override {
    for (const auto& object : made) object->release();
    fake().deliverSignals();
    WalletSectionTest::TearDown();
  }
  // Registers an object for release in TearDown and returns it unchanged. Keep an object once
  // only, because each entry is released separately.
  template <class T>
  std::shared_ptr<T> keep(std::shared_ptr<T> object) {
    made.push_back(object);
    return object;
  }
  static Strings keysOf(const at::TokenGroupsModel& model) {
    Strings keys;
    for (const auto& group : model.getItems()) keys.push_back(group->key);
    return keys;
  }
  // Adds up both kinds of creation call. The total only grows, so compare it before and after a
  // step.
  static std::size_t objectsMade() {
    return fake().countOf("dos_qobject_create") + fake().countOf("dos_qabstractlistmodel_create");
  }
  std::vector<std::shared_ptr<dispatch::QObjectBase>> made;
};

TEST_F(AllTokensModels, TokenListRolesReadTheListsAtEveryRequest) {
  Source source;
  auto list = std::make_shared<token::WalletTokenListItem>();
  list->id = "mirvok";
  // The parts are joined with dots, without padding: 1, 0, 12 reads as "1.0.12".
  list->version = {1, 0, 12};
  list->tokens = {tokenOf(1, "0xa", " \t"), tokenOf(10, "0xb")};
  source.lists = {list, std::make_shared<token::WalletTokenListItem>()};
  auto lists = keep(at::newTokenListsModel(source.listsSource()));
  const void* handle = lists->vptr();
  EXPECT_EQ(fake().rowCount(handle), 2);
  EXPECT_EQ(fake().data(handle, 0, 257), FakeValue(std::string("mirvok")));
  EXPECT_EQ(fake().data(handle, 0, 262), FakeValue(std::string("1.0.12")));
  // Past the rows, or a role outside the table: no value.
  for (const auto& [row, role] : std::vector<std::pair<int, int>>{{2, 257}, {0, 256}, {0, 265}})
    EXPECT_EQ(fake().data(handle, row, role), FakeValue()) << row << " " << role;
  // A list without tokens hands out a model of none.
  const auto empty = fake().data(handle, 1, 264);
  // Must be an ASSERT: std::get below would throw if the value held no pointer.
  ASSERT_TRUE(std::holds_alternative<const void*>(empty));
  EXPECT_EQ(fake().rowCount(std::get<const void*>(empty)), 0);

  // Two reads of a row give its one model, which the list keeps.
  const auto first = std::get<const void*>(fake().data(handle, 0, 264));
  const auto second = std::get<const void*>(fake().data(handle, 0, 264));
  EXPECT_EQ(first, second);
  EXPECT_EQ(lists->tokensModelOf(0)->vptr(), first);
  const void* tokens = first;
  EXPECT_EQ(fake().rowCount(tokens), 2);
  // A blank community id reads as it stands; past the tokens' roles nothing.
  EXPECT_EQ(fake().data(tokens, 0, 267), FakeValue(std::string(" \t")));
  EXPECT_EQ(fake().data(tokens, 1, 262), FakeValue(std::int64_t{10}));
  for (const int role : {256, 269}) EXPECT_EQ(fake().data(tokens, 0, role), FakeValue());
  EXPECT_EQ(fake().data(tokens, 2, 257), FakeValue());
  // The lists shrank: the model of a row gone shows none until the reset drops it, and it
  // lives until the next turn of the event loop.
  fake().deliverSignals();
  // A turn of the loop with nothing released leaves the model alone, so its later end is due to
  // the reset.
  EXPECT_TRUE(fake().isLiveObject(first));
  // Shrinks the source without a reset. Row 0 still has its list, so its model still counts two
  // tokens.
  source.lists.resize(1);
  EXPECT_EQ(fake().rowCount(tokens), 2);
  const auto gone = std::get<const void*>(empty);
  source.lists.clear();
  // No reset has run yet: the count is worked out from the source at each request, so it falls to
  // 0 at once.
  EXPECT_EQ(fake().rowCount(tokens), 0);
  lists->reset();
  EXPECT_TRUE(fake().isLiveObject(tokens));
  EXPECT_TRUE(fake().isLiveObject(gone));
  fake().deliverSignals();
  EXPECT_FALSE(fake().isLiveObject(tokens));
  EXPECT_FALSE(fake().isLiveObject(gone));
  // No list is left, so row 0 is out of range and gives null.
  EXPECT_EQ(lists->tokensModelOf(0), nullptr);
}

// The tokens model of a row stays the row's through a reset that keeps the row, and tells QML
// its new tokens: a reset of its own, and its count when it moved.
TEST_F(AllTokensModels, ATokensModelKeptThroughAResetAnnouncesItsNewCount) {
  Source source;
  auto list = std::make_shared<token::WalletTokenListItem>();
  list->tokens = {tokenOf(1, "0xa")};
  source.lists = {list};
  auto lists = keep(at::newTokenListsModel(source.listsSource()));
  const auto tokens = std::get<const void*>(fake().data(lists->vptr(), 0, 264));
  // Drops the lines written so far, so the checks below see only what the reset announces.
  clearLines();
  // Works on a copy, so the old list keeps its single token and the change arrives as a new list
  // object, as after a reload.
  auto longer = std::make_shared<token::WalletTokenListItem>(*list);
  longer->tokens.push_back(tokenOf(10, "0xb"));
  // Both rows carry the same id, since one list is a copy of the other. The first of them must
  // still get the model already handed out.
  source.lists = {longer, list};
  lists->reset();
  EXPECT_EQ(std::get<const void*>(fake().data(lists->vptr(), 0, 264)), tokens);
  EXPECT_EQ(fake().rowCount(tokens), 2);
  EXPECT_EQ(linesOf(*lists->tokensModelOf(0)), (Strings{"reset", "countChanged"}));
  // The outer model went from one row to two, hence its own countChanged.
  EXPECT_EQ(linesOf(*lists), (Strings{"reset", "countChanged"}));
  // The same count again: the reset alone.
  clearLines();
  lists->reset();
  EXPECT_EQ(linesOf(*lists->tokensModelOf(0)), (Strings{"reset"}));
  EXPECT_EQ(linesOf(*lists), (Strings{"reset"}));
}

// A view holding one group's tokens (a details pane) keeps showing that group's when a refresh
// moves the group to another row; the model of a group that left goes after the next turn.
TEST_F(AllTokensModels, AHeldTokensModelStaysWithItsGroupWhenTheGroupsReorder) {
  Source source;
  source.groups = {groupOf("a"), groupOf("b"), groupOf("c")};
  auto groups = keep(source.model({}, 0, 0));
  groups->refreshItems(false);
  const auto heldA = std::get<const void*>(fake().data(groups->vptr(), 0, 262));
  const auto heldC = std::get<const void*>(fake().data(groups->vptr(), 2, 262));
  // Group a moves from row 0 to row 1 and c leaves, which covers a moved model and a dropped one
  // in a single refresh.
  source.groups = {groupOf("b"), groupOf("a")};
  groups->refreshItems(false);
  // A model tied to row 0 would now show b's token, "1-0xb".
  EXPECT_EQ(fake().data(heldA, 0, 257), FakeValue(std::string("1-0xa")));
  EXPECT_EQ(std::get<const void*>(fake().data(groups->vptr(), 1, 262)), heldA);
  EXPECT_NE(std::get<const void*>(fake().data(groups->vptr(), 0, 262)), heldA);
  EXPECT_TRUE(fake().isLiveObject(heldC));
  // The dropped model is deleted only in this turn, so a view still holding it does not lose it in
  // the middle of the refresh.
  fake().deliverSignals();
  EXPECT_FALSE(fake().isLiveObject(heldC));
  EXPECT_TRUE(fake().isLiveObject(heldA));

  // The lists keep theirs by the list's id.
  const auto listOf = [](const std::string& id, const std::string& address) {
    auto list = std::make_shared<token::WalletTokenListItem>();
    list->id = id;
    list->tokens = {tokenOf(1, address)};
    return list;
  };
  source.lists = {listOf("one", "0x1"), listOf("two", "0x2")};
  auto lists = keep(at::newTokenListsModel(source.listsSource()));
  const auto heldOne = std::get<const void*>(fake().data(lists->vptr(), 0, 264));
  source.lists = {listOf("two", "0x2"), listOf("one", "0x1")};
  lists->reset();
  // Row 0 of the lists is now "two" with address 0x2; the held model must still read 0x1.
  EXPECT_EQ(fake().data(heldOne, 0, 263), FakeValue(std::string("0x1")));
  EXPECT_EQ(lists->tokensModelOf(1)->vptr(), heldOne);
}

TEST_F(AllTokensModels, MarketDetailsAnnounceOnlyWhatEachSetterChanged) {
  at::CurrencyFormatDto usd{"USD", "$", 2, false};
  // Starts from price 0 and empty figures, so every value set below is a real change.
  auto item = keep(at::newMarketDetailsItem("1-0xa", 0, {}, usd));
  const auto price = fake().callSlot(item->vptr(), "currencyPrice");
  ASSERT_TRUE(std::holds_alternative<const void*>(price));
  EXPECT_DOUBLE_EQ(item->currencyPriceItem().getAmount(), 0.0);
  EXPECT_EQ(item->currencyPriceItem().getSymbol(), "$");
  // Reads make no object.
  const auto before = objectsMade();
  EXPECT_EQ(fake().callSlot(item->vptr(), "changePctDay"), FakeValue(0.0));
  EXPECT_EQ(fake().callSlot(item->vptr(), "marketCap"),
            FakeValue(static_cast<const void*>(item->marketCapItem().vptr())));
  // The amount objects exist from the start and are handed out again, so repeated reads from QML
  // cost no new objects.
  EXPECT_EQ(objectsMade(), before);

  struct Case {
    std::function<void()> set;
    Strings signals;
  };
  // Seven different values, none of them zero, so each figure moves away from its initial state.
  at::TokenMarketValuesDto values{1, 2, 3, 4, 5, 6, 7};
  const std::vector<Case> cases{
      {[&] {
         // A new format touches only the four currency amounts; the percentages and change24hour
         // stay silent.
         item->setCurrencyFormat({"EUR", "€", 2, true});
       },
       {"currencyPriceChanged", "marketCapChanged", "highDayChanged", "lowDayChanged"}},
      {[&] { item->setTokenMarketValues(values); },
       {"marketCapChanged", "highDayChanged", "lowDayChanged", "changePctHourChanged",
        "changePctDayChanged", "changePct24hourChanged", "change24hourChanged"}},
      {[&] { item->setTokenPrice(2.5); }, {"currencyPriceChanged"}},
  };
  // The cases share one item and build on each other, so the checks after the loop see the euro
  // format, the figures and the price together. Signals are compared in order.
  for (const auto& c : cases) {
    clearLines();
    c.set();
    EXPECT_EQ(linesOf(*item), c.signals);
  }
  EXPECT_EQ(item->currencyPriceItem().getSymbol(), "€");
  EXPECT_DOUBLE_EQ(item->currencyPriceItem().getAmount(), 2.5);
  EXPECT_DOUBLE_EQ(item->marketCapItem().getAmount(), 1.0);
}

TEST_F(AllTokensModels, GroupRolesFollowTheSourcesAndTheModes) {
  Source source;
  source.price = 0;
  source.groups = {groupOf("plain", "P", "Plain", {tokenOf(1, "0xa", " \t"), tokenOf(10, "0xb")}),
                   groupOf("comm", "C", "Comm", {tokenOf(1, "0xc"), tokenOf(10, "0xd", "0xc0")}),
                   groupOf("empty", "E", "Empty", {})};
  // groupOf put a default token in for the empty list, so it has to be removed here to get a group
  // without tokens.
  source.groups[2]->tokens.clear();
  // The two models differ before the first refresh: this one answers no role until its market
  // details exist, while the one without market details answers straight away.
  auto full = keep(source.model({}, 0, 0));
  auto chain = keep(source.model({Mode::NoMarketDetails}));
  // Before the first refresh the full model counts its groups but gives nothing for any role.
  EXPECT_EQ(fake().rowCount(full->vptr()), 3);
  for (const int role : {257, 263, 271}) EXPECT_EQ(fake().data(full->vptr(), 0, role), FakeValue());
  EXPECT_EQ(fake().data(chain->vptr(), 0, 267), FakeValue(std::string()));
  full->refreshItems(false);
  // A group without tokens still gets an item, which keeps the item index equal to the row.
  ASSERT_EQ(full->tokenMarketDetails().size(), 3u);
  // The item takes the key of the group's first token, not the group's own key "plain".
  EXPECT_EQ(full->tokenMarketDetails()[0]->tokenKey(), "1-0xa");
  EXPECT_DOUBLE_EQ(full->tokenMarketDetails()[2]->currencyPriceItem().getAmount(), 0.0);

  const void* m = full->vptr();
  const std::vector<std::tuple<int, int, FakeValue>> table{
      {0, 266, std::string("details of 1-0xa")},  // blank community ids: the token's details
      {0, 265, std::string("https://1-0xa")},
      {1, 266, std::string("community 1 0xc")},  // one community id: the first token's lookup
      {1, 263, std::string()},                   // the first token's own community id
      {2, 263, std::string()},
      {2, 264, std::int64_t{4}},
      {2, 265, std::string()},
      {2, 266, std::string()},
      {0, 270, false},
      {0, 271, std::int64_t{7}},
      {3, 257, FakeValue()},
      {0, 272, FakeValue()},
  };
  for (const auto& [row, role, value] : table)
    EXPECT_EQ(fake().data(m, row, role), value) << row << " " << role;
  // While details load: no website, no token description; a community's stays.
  source.detailsLoading = true;
  EXPECT_EQ(fake().data(m, 0, 265), FakeValue(std::string()));
  EXPECT_EQ(fake().data(m, 0, 266), FakeValue(std::string()));
  EXPECT_EQ(fake().data(m, 1, 266), FakeValue(std::string("community 1 0xc")));
  // Role 268 follows detailsLoading directly, with no refresh in between.
  EXPECT_EQ(fake().data(m, 0, 268), FakeValue(true));

  const auto first = std::get<const void*>(fake().data(m, 1, 262));
  const auto second = std::get<const void*>(fake().data(m, 1, 262));
  EXPECT_EQ(first, second);
  // The C++ accessor and the role give the same object, while another row has a model of its own.
  EXPECT_EQ(full->tokensModelOf(1)->vptr(), first);
  EXPECT_NE(std::get<const void*>(fake().data(m, 0, 262)), first);
  EXPECT_EQ(fake().rowCount(first), 2);
}

// Groups as the token service builds them, token by token, tell a community group apart too.
TEST_F(AllTokensModels, GroupsBuiltTokenByTokenKeepTheirCommunityDescription) {
  // Copies each token before setting its group key, so the caller's tokens stay as they were. An
  // empty token list gives a null group.
  const auto built = [](const std::string& key, std::vector<token::TokenItemPtr> tokens) {
    token::TokenGroupItemPtr group;
    for (const auto& token : tokens) {
      auto inGroup = std::make_shared<token::TokenItem>(*token);
      inGroup->groupKey = key;
      // The first token only seeds the group here; it still goes through addToken on the next line
      // like the rest.
      if (!group) group = token::newTokenGroupItem(*inGroup);
      token::addToken(*group, inGroup);
    }
    return group;
  };
  Source source;
  // In "comm" only the second token has a community id, so looking at the first token alone would
  // miss it. The ids in "plain" are whitespace and must not count.
  source.groups = {built("plain", {tokenOf(1, "0xa", " \t"), tokenOf(10, "0xb", "\n")}),
                   built("comm", {tokenOf(1, "0xc"), tokenOf(10, "0xd", "0xc0")})};
  auto model = keep(source.model({Mode::NoMarketDetails}));
  EXPECT_EQ(fake().data(model->vptr(), 0, 266), FakeValue(std::string("details of 1-0xa")));
  source.detailsLoading = true;
  EXPECT_EQ(fake().data(model->vptr(), 0, 266), FakeValue(std::string()));
  EXPECT_EQ(fake().data(model->vptr(), 1, 266), FakeValue(std::string("community 1 0xc")));
}

// A refresh hands out the same market details item where a row's token and figures stayed, and
// a new one where they changed, releasing the old one.
TEST_F(AllTokensModels, ARefreshKeepsTheMarketDetailsThatStillHoldAndReleasesTheRestAfterIt) {
  Source source;
  source.fill(2);
  auto model = keep(source.model({}, 0, 0));
  model->refreshItems(false);
  // Copies the shared pointers, so the earlier items can still be compared after the model has
  // replaced its own.
  const auto kept = model->tokenMarketDetails();
  model->refreshItems(false);
  EXPECT_EQ(model->tokenMarketDetails(), kept);
  EXPECT_TRUE(fake().isLiveObject(kept[0]->vptr()));

  const void* old = kept[1]->vptr();
  // Row 1 now holds g0's token and the price goes from 0 to 4, so neither token nor figures match
  // the old item.
  std::swap(source.groups[0], source.groups[1]);
  source.price = 4;
  model->refreshItems(false);
  ASSERT_EQ(model->tokenMarketDetails().size(), 2u);
  EXPECT_NE(model->tokenMarketDetails()[1], kept[1]);
  // The new item in row 1 has the key of the item that was in row 0, as the groups were swapped.
  EXPECT_EQ(model->tokenMarketDetails()[1]->tokenKey(), kept[0]->tokenKey());
  EXPECT_DOUBLE_EQ(model->tokenMarketDetails()[1]->tokenPrice(), 4.0);
  // No turn of the loop is needed here: the replaced item's object is gone when the refresh
  // returns, unlike the tokens models. The pointer in kept does not prevent that.
  EXPECT_FALSE(fake().isLiveObject(old));
}

TEST_F(AllTokensModels, RefreshesAnnounceTheirRolesAndUpdatesHonourTheLoadingFlag) {
  Source source;
  auto none = keep(source.model({}, 0, 0));
  clearLines();
  none->refreshDetailsRoles();
  none->refreshMarketDetailsLoadingRole();
  none->refreshPreferenceRoles();
  // Without rows there is no range to announce, so nothing is emitted.
  EXPECT_EQ(linesOf(*none), Strings{});

  source.fill(3);
  none->refreshItems(false);
  clearLines();
  none->refreshDetailsRoles();
  none->refreshMarketDetailsLoadingRole();
  none->refreshPreferenceRoles();
  // Ranges name the first and last row inclusively, so three rows give 0 2. Each refresh lists
  // only its own roles.
  EXPECT_EQ(linesOf(*none), (Strings{"dataChanged 0 2: 266 265 268", "dataChanged 0 2: 269",
                                     "dataChanged 0 2: 270 271"}));

  // A reference to an item the model owns. It stays usable because only updates follow, and no
  // refreshItems that could replace the item.
  const auto& item = *none->tokenMarketDetails()[1];
  source.price = 3;
  source.values.marketCap = 9;
  source.marketValuesLoading = true;
  clearLines();
  // While market values load, the update leaves the items alone: the price stays 0 although the
  // source says 3.
  none->updateMarketValues();
  EXPECT_EQ(linesOf(item), Strings{});
  EXPECT_DOUBLE_EQ(item.tokenPrice(), 0.0);
  source.format = {"EUR", "€", 2, true};
  // The format is applied even while the loading flag is set.
  none->updateCurrencyFormat();
  EXPECT_EQ(item.currencyPriceItem().getSymbol(), "€");
  source.marketValuesLoading = false;
  none->updateMarketValues();
  EXPECT_DOUBLE_EQ(item.tokenPrice(), 3.0);
  EXPECT_DOUBLE_EQ(item.marketCapItem().getAmount(), 9.0);
}

TEST_F(AllTokensModels, TheWindowGrowsByBatchesAndAnnouncesExactlyTheRowsItAdds) {
  Source source;
  // 250 groups make a first window of 100, a full batch of 100 and a short one of 50.
  source.fill(250);
  auto window = keep(source.model({Mode::NoMarketDetails, Mode::UseLazyLoading}));
  // Unlike the full model, a window counts no rows until its first refresh.
  EXPECT_EQ(window->rowCount(), 0u);
  window->refreshItems(true);
  clearLines();
  for (const std::size_t rows : {200u, 250u}) {
    EXPECT_TRUE(window->getHasMoreItems());
    window->fetchMore();
    EXPECT_EQ(window->rowCount(), rows);
  }
  // Each batch moves the count too, and says so.
  EXPECT_EQ(linesOf(*window), (Strings{"isLoadingMoreChanged", "insert 100 199", "countChanged",
                                       "isLoadingMoreChanged", "hasMoreItemsChanged",
                                       "isLoadingMoreChanged", "insert 200 249", "countChanged",
                                       "isLoadingMoreChanged", "hasMoreItemsChanged"}));
  // The last batch ended exactly at the source's size, so nothing is left. A further fetch stays
  // quiet and does not even toggle the loading flag.
  EXPECT_FALSE(window->getHasMoreItems());
  clearLines();
  window->fetchMore();
  EXPECT_EQ(linesOf(*window), Strings{});
  // A model without the window has nothing to fetch.
  auto full = keep(source.model({}, 0, 0));
  full->fetchMore();
  EXPECT_EQ(full->rowCount(), 250u);
}

TEST_F(AllTokensModels, MandatoryGroupsComeFirstAndLaterBatchesReachTheGroupsTheyPushedOut) {
  Source source;
  source.fill(250);
  auto window = keep(source.model({Mode::NoMarketDetails, Mode::UseLazyLoading}));
  // The unknown key "nobody" is skipped and the second g150 is not added again, so four keys yield
  // two rows.
  window->refreshItems(true, {"g150", "nobody", "g160", "g150"});
  auto keys = keysOf(*window);
  ASSERT_EQ(keys.size(), 100u);
  EXPECT_EQ(keys[0], "g150");
  EXPECT_EQ(keys[1], "g160");
  EXPECT_EQ(keys[2], "g0");
  // Two mandatory rows leave 98 places, filled from the front of the source with g0 to g97.
  EXPECT_EQ(keys[99], "g97");
  clearLines();
  window->fetchMore();
  // A batch writes five lines, with the insert second. The first batch's insert is therefore at
  // index 1 and the next one's at 5 + 1 = 6.
  EXPECT_EQ(linesOf(*window)[1], "insert 100 199");
  window->fetchMore();
  EXPECT_EQ(linesOf(*window)[6], "insert 200 249");
  keys = keysOf(*window);
  std::sort(keys.begin(), keys.end());
  // No key occurs twice; together with the size of 250 this shows that every group was loaded
  // exactly once, the mandatory ones included.
  EXPECT_EQ(std::unique(keys.begin(), keys.end()), keys.end());
  EXPECT_EQ(keys.size(), 250u);
  EXPECT_FALSE(window->getHasMoreItems());

  // More mandatory groups than the window holds: the first of them, and only their keys.
  Strings many;
  // Counts down from g249 to g130, against source order, so the result can only come from the
  // order of the mandatory list.
  for (int i = 0; i < 120; ++i) many.push_back("g" + std::to_string(249 - i));
  window->refreshItems(true, many);
  // The window keeps its 100 rows: g249 to g150 are in, g149 to g130 are left out.
  EXPECT_EQ(keysOf(*window), Strings(many.begin(), many.begin() + 100));
  EXPECT_EQ(window->loadedKeys(),
            std::unordered_set<std::string>(many.begin(), many.begin() + 100));
}

TEST_F(AllTokensModels, SearchRanksBySymbolNameAndKeyKeepingSourceOrderOnTies) {
  struct Case {
    std::string symbol, name, key;
    // An empty score means no match at all, which keeps a group out of the results.
    std::optional<int> score;
  };
  // Exact matches beat prefixes, and prefixes beat matches further in. Inside a text the score
  // falls with the offset: the expected values fit 70 - 1 for "ausdc", 60 - 3 for "my usdc" and 40
  // - 3 for "abcusdc". At offset 25 the key match gets 20, not 40 - 25 = 15, so there is a lower
  // bound.
  const std::vector<Case> cases{
      {"usdc", "x", "k", 100},
      {"x", "usdc", "k", 95},
      {"usdc.e", "x", "k", 90},
      {"x", "usdc coin", "k", 85},
      {"ausdc", "x", "k", 69},
      {"x", "my usdc", "k", 57},
      {"x", "y", "usdc-1", 50},
      {"x", "y", "abcusdc", 37},
      {"x", "y", std::string(25, 'z') + "usdc", 20},
      {"x", "y", "k", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(at::searchScore(c.symbol, c.name, c.key, "usdc"), c.score) << c.symbol << c.name;

  Source source;
  // Names are empty and the keys are single letters, so only the symbols can match; DAI drops out.
  source.groups = {groupOf("a", "AUSDC"), groupOf("b", "DAI"),   groupOf("c", "USDC.E"),
                   groupOf("d", "USDC"),  groupOf("e", "USDCX"), groupOf("f", "WUSDC")};
  auto results =
      keep(source.model({Mode::NoMarketDetails, Mode::UseLazyLoading, Mode::IsSearchResult}));
  results->search("  UsDc\t");
  // The keyword is trimmed but keeps its letter case; only the matching ignores case.
  EXPECT_EQ(results->searchKeyword(), "UsDc");
  // USDC 100; USDC.E and USDCX 90 in source order; AUSDC and WUSDC 69 in source order.
  EXPECT_EQ(keysOf(*results), (Strings{"d", "c", "e", "a", "f"}));
  EXPECT_FALSE(results->getHasMoreItems());
  // A blank keyword finds nothing rather than everything. Both searches run after a successful
  // one, so they also show that the old results are cleared.
  for (const std::string blank : {" \t\n", "nomatch"}) {
    results->search(blank);
    EXPECT_EQ(results->rowCount(), 0u) << blank;
    EXPECT_TRUE(results->fullSearchResults().empty());
    EXPECT_FALSE(results->getHasMoreItems());
  }
}

}  // namespace
}  // namespace wallet_section_test
