// The all-tokens screen's token groups model through the model check (tests/support/
// model_check.h), over the real bridge offscreen, driven by random operations from a fixed
// seed: the full list refreshed over a changing source with its market details, and the
// windowed search result searched, reset with mandatory keys and grown batch by batch. The
// "tokens" role hands out a new model at every read, so its values differ by design and are the
// only faults allowed. The bridge is model_check_test.cpp's, in the same program.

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

constexpr int kSteps = 200;
constexpr std::uint32_t kSeed = 20261228;

const std::vector<std::string> symbols{"USDC", "USDC.E", "AUSDC", "ETH", "DAI", "VQN"};
const std::vector<std::string> keywords{"usd", "usdc", " e", "", "dai", "x"};

std::vector<token::TokenGroupItemPtr> groupsOf(Random& r) {
  std::vector<token::TokenGroupItemPtr> groups;
  const int count = upTo(r, 12);
  for (int i = 0; i < count; ++i) {
    auto group = std::make_shared<token::TokenGroupItem>();
    group->key = "g" + std::to_string(upTo(r, 20));
    group->symbol = pick(r, symbols);
    group->name = group->symbol + " coin";
    if (coin(r)) {
      auto item = std::make_shared<token::TokenItem>();
      item->key = "1-" + group->key;
      item->chainId = 1;
      group->tokens.push_back(item);
    }
    groups.push_back(group);
  }
  return groups;
}

struct Source {
  std::vector<token::TokenGroupItemPtr> groups;
  at::TokenDetailsDto details{"about", "https://site.invalid"};
  double price = 1;

  at::TokenGroupsModelDataSource groupsSource() {
    at::TokenGroupsModelDataSource source;
    source.getTokenGroups = [this]() -> const std::vector<token::TokenGroupItemPtr>& {
      return groups;
    };
    source.getTokenDetails = [this](std::string_view) -> const at::TokenDetailsDto& {
      return details;
    };
    source.getTokenPreferences = [held = at::TokenPreferencesDto{"", 3, 3, true, ""}](
        std::string_view key) mutable -> const auto& {
      held.key = key;
      return held;
    };
    source.getCommunityTokenDescription = [](std::int64_t, std::string_view) {
      return std::string("community");
    };
    source.getTokensDetailsLoading = [] { return false; };
    source.getTokensMarketValuesLoading = [] { return false; };
    return source;
  }
  at::TokenMarketValuesDataSource marketSource() {
    at::TokenMarketValuesDataSource source;
    source.getTokenMarketValues = [](std::string_view) -> const at::TokenMarketValuesDto& {
      static const at::TokenMarketValuesDto none;
      return none;
    };
    source.getTokenPrice = [this](std::string_view) { return price; };
    source.getCurrentCurrencyFormat = [] { return at::CurrencyFormatDto{"USD", "$", 2, true}; };
    source.getTokensMarketValuesLoading = [] { return false; };
    return source;
  }
};

// The faults left once those of the "tokens" role are set aside.
Lines faultsBesideTokens(const ModelCheck& check) {
  Lines out;
  for (const auto& fault : check.faults())
    if (fault.find("role tokens shows") == std::string::npos) out.push_back(fault);
  return out;
}

TEST(WalletAllTokensModelsCheck, TheFullListRefreshedOverItsSource) {
  Source source;
  auto model = at::newTokenGroupsModel(source.groupsSource(), source.marketSource(), {}, 0, 0);
  model->refreshItems(false);
  ModelCheck check(*model);
  check.drive({{"refreshItems",
                [&](Random& r) {
                  source.groups = groupsOf(r);
                  model->refreshItems(false);
                }},
               {"refreshDetailsRoles",
                [&](Random& r) {
                  source.details.description = coin(r) ? "about" : "other";
                  model->refreshDetailsRoles();
                }},
               {"updateMarketValues",
                [&](Random& r) {
                  source.price = upTo(r, 5);
                  model->updateMarketValues();
                }},
               {"refreshPreferenceRoles", [&](Random&) { model->refreshPreferenceRoles(); }}},
              kSteps, kSeed);
  EXPECT_EQ(faultsBesideTokens(check), Lines{});
  model->release();
}

TEST(WalletAllTokensModelsCheck, TheSearchResultWindow) {
  Source source;
  source.groups = {};
  auto model = at::newTokenGroupsModel(
      source.groupsSource(), source.marketSource(),
      {Mode::NoMarketDetails, Mode::UseLazyLoading, Mode::IsSearchResult}, 2, 3);
  ModelCheck check(*model);
  check.drive({{"search",
                [&](Random& r) {
                  source.groups = groupsOf(r);
                  model->search(pick(r, keywords));
                }},
               {"fetchMore", [&](Random&) { model->fetchMore(); }},
               {"refreshItems",
                [&](Random& r) {
                  model->refreshItems(
                      true, {"g" + std::to_string(upTo(r, 20)), "g" + std::to_string(upTo(r, 20))});
                }}},
              kSteps, kSeed);
  EXPECT_EQ(faultsBesideTokens(check), Lines{});
  model->release();
}

}  // namespace
