// The all-tokens screen's models through the model check (tests/support/model_check.h), over the
// real bridge offscreen: first the faults the check found (tokens models of several rows freed
// while QML held them, market values loading to the end, counts that moved unannounced), then
// random operations from a fixed seed: the full list refreshed over a changing source with its
// market details, the windowed search result searched, reset with mandatory keys and grown
// batch by batch, and the token lists. Every row's tokens model is checked with its row. The
// bridge is model_check_test.cpp's, in the same program.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/main/wallet_section/all_tokens/token_groups_model.h"
#include "support/model_check.h"

namespace {

using Lines = std::vector<std::string>;
using test_support::coin;
using test_support::ModelCheck;
using test_support::pick;
using test_support::Random;
using test_support::upTo;

namespace at = modules::main::wallet_section::all_tokens;
namespace token = services::token;
using Mode = at::TokenGroupsModelMode;

// Checks the token group and token list models over a Source, a plain struct whose fields play the
// part of the services. The models read it through callbacks, so changing a field tells them
// nothing: a test first changes the Source, then calls the refresh, search or reset that makes the
// model read it again. The first tests replay fixed sequences through run, the later ones draw
// operations through drive. The Source is declared before the models in every test, because the
// callbacks point into it.
[[maybe_unused]] const bool covered = test_support::coverModels(
    {&at::TokenGroupsModel::staticClassInfo(), &at::TokenListsModel::staticClassInfo(),
     &at::TokensModel::staticClassInfo()});

constexpr int kSteps = 200;
constexpr std::uint32_t kSeed = 20261228;

const std::vector<std::string> symbols{"USDC", "USDC.E", "AUSDC", "ETH", "DAI", "VQN"};
// Letter case aside, "usd" occurs in USDC, USDC.E and AUSDC, "dai" in one symbol, and "x" in no
// symbol or name that groupsOf builds. The keywords thus range from several candidates to none,
// with the empty one besides.
const std::vector<std::string> keywords{"usd", "usdc", " e", "", "dai", "x"};

token::TokenItemPtr tokenOf(const std::string& key) {
  auto item = std::make_shared<token::TokenItem>();
  item->key = key;
  item->chainId = 1;
  return item;
}

std::vector<token::TokenGroupItemPtr> groupsOf(Random& r) {
  std::vector<token::TokenGroupItemPtr> groups;
  const int count = upTo(r, 12);
  for (int i = 0; i < count; ++i) {
    auto group = std::make_shared<token::TokenGroupItem>();
    // Keys are drawn with repetition, so one list may hold two groups with the same key, and keys
    // come back from one refresh to the next, often with another symbol.
    group->key = "g" + std::to_string(upTo(r, 20));
    group->symbol = pick(r, symbols);
    group->name = group->symbol + " coin";
    // The tokens of a group all get the same key, such as "1-g7" twice, though each is an object
    // of its own. A draw of 0 leaves the group without tokens.
    for (int t = upTo(r, 2); t > 0; --t) group->tokens.push_back(tokenOf("1-" + group->key));
    groups.push_back(group);
  }
  return groups;
}

// The callbacks handed out below capture this, so a Source must stay where it is and outlive the
// models built on it. Copying or moving it would leave them reading the old object.
struct Source {
  std::vector<token::TokenGroupItemPtr> groups;
  std::vector<token::WalletTokenListItemPtr> lists;
  at::TokenDetailsDto details{"about", "https://site.invalid"};
  double price = 1;
  bool marketValuesLoading = false;

  // `count` groups of one token each, "g0" onwards.
  void fill(int count) {
    // Starts over instead of appending: fill(5) after fill(2) gives five new groups, of which "g0"
    // and "g1" have the keys of the two that were dropped.
    groups.clear();
    for (int i = 0; i < count; ++i) {
      auto group = std::make_shared<token::TokenGroupItem>();
      group->key = "g" + std::to_string(i);
      group->tokens = {tokenOf("1-" + group->key)};
      groups.push_back(group);
    }
  }
  // `count` lists, list i with i + 1 tokens.
  void fillLists(int count) {
    lists.clear();
    for (int i = 0; i < count; ++i) {
      auto list = std::make_shared<token::WalletTokenListItem>();
      list->id = "list" + std::to_string(i);
      // Token keys restart at "0" for every list, so list 2 holds "0", "1" and "2", and "0"
      // appears in all lists.
      for (int t = 0; t <= i; ++t) list->tokens.push_back(tokenOf(std::to_string(t)));
      lists.push_back(list);
    }
  }

  at::TokenGroupsModelDataSource groupsSource() {
    at::TokenGroupsModelDataSource source;
    // The return type is spelled out because a lambda would otherwise return a copy of the vector.
    // As it stands, the model reads the Source's own vector and sees whatever the test last put
    // there.
    source.getTokenGroups = [this]() -> const std::vector<token::TokenGroupItemPtr>& {
      return groups;
    };
    source.getTokenDetails = [this](std::string_view) -> const at::TokenDetailsDto& {
      return details;
    };
    // The lambda owns one preferences object and rewrites its key on every call, which is why it
    // is mutable. The returned reference shows the key asked for last: after asking for "g0" and
    // then "g1", both results read "g1". A caller has to use one before asking for the next.
    source.getTokenPreferences = [held = at::TokenPreferencesDto{"", 3, 3, true, ""}](
        std::string_view key) mutable -> const auto& {
      held.key = key;
      return held;
    };
    source.getCommunityTokenDescription = [](std::int64_t, std::string_view) {
      return std::string("community");
    };
    source.getTokensDetailsLoading = [] { return false; };
    // The market source below reads the same flag, so the two sources cannot disagree on whether
    // values are loading.
    source.getTokensMarketValuesLoading = [this] { return marketValuesLoading; };
    return source;
  }
  at::TokenMarketValuesDataSource marketSource() {
    at::TokenMarketValuesDataSource source;
    // One static object serves every key, so the returned reference stays valid after the call.
    // Market values therefore never change in these tests; the price does.
    source.getTokenMarketValues = [](std::string_view) -> const at::TokenMarketValuesDto& {
      static const at::TokenMarketValuesDto none;
      return none;
    };
    source.getTokenPrice = [this](std::string_view) { return price; };
    source.getCurrentCurrencyFormat = [] { return at::CurrencyFormatDto{"USD", "$", 2, true}; };
    source.getTokensMarketValuesLoading = [this] { return marketValuesLoading; };
    return source;
  }
  at::TokenListsModelDataSource listsSource() {
    return {[this]() -> const std::vector<token::WalletTokenListItemPtr>& { return lists; }};
  }
};

// ---- the faults it found ----

// QML reads the tokens of every row it shows and holds each model: one per row, alive across
// turns of the event loop, through the rows' reads and a reset.
TEST(WalletAllTokensModelsCheck, EveryShownRowKeepsItsTokensModel) {
  Source source;
  source.fill(3);
  auto groups = at::newTokenGroupsModel(source.groupsSource(), source.marketSource(), {}, 0, 0);
  groups->refreshItems(false);
  source.fillLists(3);
  auto lists = at::newTokenListsModel(source.listsSource());
  ModelCheck groupsCheck(*groups);
  ModelCheck listsCheck(*lists);
  // The step itself changes nothing, so a fault reported here is not the result of an update: it
  // comes from reading the same rows again later.
  groupsCheck.run("two turns later", [] {});
  listsCheck.run("two turns later", [] {});
  groupsCheck.run("a reset", [&] { groups->refreshItems(false); });
  listsCheck.run("a reset", [&] { lists->reset(); });
  EXPECT_EQ(groupsCheck.faults(), Lines{});
  EXPECT_EQ(listsCheck.faults(), Lines{});
  groups->release();
  lists->release();
}

// The rows show market values loading while the update runs, and not once it ended.
TEST(WalletAllTokensModelsCheck, MarketValuesLoadingEndsWithTheUpdate) {
  Source source;
  source.fill(2);
  auto model = at::newTokenGroupsModel(source.groupsSource(), source.marketSource(), {}, 0, 0);
  model->refreshItems(false);
  ModelCheck check(*model);
  check.run("tokensMarketValuesAboutToBeUpdated", [&] {
    // The flag has to be set before the refresh, since the model learns of it by asking the
    // source. Both lines sit inside the step so that the check covers them as one change.
    source.marketValuesLoading = true;
    model->refreshMarketDetailsLoadingRole();
  });
  check.run("tokensMarketValuesUpdated", [&] {
    source.marketValuesLoading = false;
    source.price = 2;
    // No second refreshMarketDetailsLoadingRole follows, so this call alone has to bring the rows
    // both the new price and the end of loading.
    model->updateMarketValues();
  });
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

// A count that moves is announced: by a refresh, a batch, and a reset of the lists.
TEST(WalletAllTokensModelsCheck, EveryCountThatMovesIsAnnounced) {
  Source source;
  source.fill(2);
  auto full = at::newTokenGroupsModel(source.groupsSource(), source.marketSource(), {}, 0, 0);
  full->refreshItems(false);
  auto window = at::newTokenGroupsModel(source.groupsSource(), source.marketSource(),
                                        {Mode::NoMarketDetails, Mode::UseLazyLoading}, 2, 2);
  window->refreshItems(true);
  auto lists = at::newTokenListsModel(source.listsSource());
  // The checks are made once the models hold their first rows, so the counts they start from are
  // those of the two groups, and the growth to five falls within the checked steps.
  ModelCheck fullCheck(*full);
  ModelCheck windowCheck(*window);
  ModelCheck listsCheck(*lists);
  // Done outside any step: the models are not told, and each must announce the difference when its
  // own next call picks it up.
  source.fill(5);
  fullCheck.run("more groups", [&] { full->refreshItems(false); });
  windowCheck.run("fetchMore", [&] { window->fetchMore(); });
  windowCheck.run("a window anew", [&] { window->refreshItems(true); });
  listsCheck.run("lists loaded", [&] {
    source.fillLists(2);
    lists->reset();
  });
  EXPECT_EQ(fullCheck.faults(), Lines{});
  EXPECT_EQ(windowCheck.faults(), Lines{});
  EXPECT_EQ(listsCheck.faults(), Lines{});
  full->release();
  window->release();
  lists->release();
}

// ---- driven at random ----

TEST(WalletAllTokensModelsCheck, TheFullListRefreshedOverItsSource) {
  Source source;
  auto model = at::newTokenGroupsModel(source.groupsSource(), source.marketSource(), {}, 0, 0);
  model->refreshItems(false);
  ModelCheck check(*model);
  check.drive({{"refreshItems",
                [&](Random& r) {
                  // Replaces the elements of the vector the model reads by reference, so the
                  // refresh has to follow at once. Otherwise the model's rows and its source would
                  // differ during the check.
                  source.groups = groupsOf(r);
                  model->refreshItems(false);
                }},
               {"refreshDetailsRoles",
                [&](Random& r) {
                  // The coin often picks the text already set, so the refresh is also tried when
                  // nothing has changed.
                  source.details.description = coin(r) ? "about" : "other";
                  model->refreshDetailsRoles();
                }},
               {"updateMarketValues",
                [&](Random& r) {
                  // Leaves the loading flag alone. As operations come in random order, prices may
                  // therefore be updated while values still count as loading.
                  source.price = upTo(r, 5);
                  model->updateMarketValues();
                }},
               {"refreshPreferenceRoles", [&](Random&) { model->refreshPreferenceRoles(); }},
               {"tokensMarketValuesAboutToBeUpdated",
                [&](Random&) {
                  // Stays set until tokensMarketValuesUpdated is drawn, so other operations run in
                  // between, and this one may come twice in a row.
                  source.marketValuesLoading = true;
                  model->refreshMarketDetailsLoadingRole();
                }},
               {"tokensMarketValuesUpdated",
                [&](Random& r) {
                  source.marketValuesLoading = false;
                  source.price = upTo(r, 5);
                  model->updateMarketValues();
                }}},
              kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

TEST(WalletAllTokensModelsCheck, TheSearchResultWindow) {
  Source source;
  // The model starts with no groups and is not refreshed first, so a fetchMore or refreshItems
  // drawn before the first search meets an empty source.
  source.groups = {};
  auto model = at::newTokenGroupsModel(
      source.groupsSource(), source.marketSource(),
      {Mode::NoMarketDetails, Mode::UseLazyLoading, Mode::IsSearchResult}, 2, 3);
  ModelCheck check(*model);
  check.drive({{"search",
                [&](Random& r) {
                  // The groups change together with the keyword, so each search runs over a new
                  // source. The fetchMore and refreshItems steps that follow work on the groups of
                  // the latest search.
                  source.groups = groupsOf(r);
                  model->search(pick(r, keywords));
                }},
               {"fetchMore", [&](Random&) { model->fetchMore(); }},
               {"refreshItems",
                [&](Random& r) {
                  // The two mandatory keys are drawn from the same range as the group keys, but
                  // independently: they may be equal, or name a group the source does not have.
                  model->refreshItems(
                      true, {"g" + std::to_string(upTo(r, 20)), "g" + std::to_string(upTo(r, 20))});
                }}},
              kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

TEST(WalletAllTokensModelsCheck, TheTokenListsOverTheirSource) {
  Source source;
  auto model = at::newTokenListsModel(source.listsSource());
  ModelCheck check(*model);
  check.drive({{"tokenListsLoaded",
                [&](Random& r) {
                  // The number of lists goes up and down between steps. Ids start again at
                  // "list0", so a reset often meets familiar ids on newly made list objects.
                  source.fillLists(upTo(r, 4));
                  model->reset();
                }}},
              kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

}  // namespace
