// The smaller wallet screens' list models through the model check (tests/support/model_check.h),
// over the real bridge offscreen, driven by random operations from a fixed seed: the grouped
// assets over a changing list of groups with their balances, the saved and followed addresses and
// the on-ramp providers replaced whole. The bridge is model_check_test.cpp's, in the same program.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/main/wallet_section/assets/models.h"
#include "modules/main/wallet_section/buy_sell_crypto/models.h"
#include "modules/main/wallet_section/following_addresses/model.h"
#include "modules/main/wallet_section/saved_addresses/model.h"
#include "support/model_check.h"

namespace {

using Lines = std::vector<std::string>;
using test_support::coin;
using test_support::ModelCheck;
using test_support::pick;
using test_support::Random;
using test_support::upTo;

namespace ws = modules::main::wallet_section;
namespace wa = services::wallet_account;

// Drives four list models with random data and expects no faults. The grouped assets model reads a
// vector owned by its test through a callback, so a step refills that vector and then calls
// rebuild(); the other three are handed a newly built list through setItems. The first test also
// looks into the balances models behind the rows, to prove that the run reached lists with several
// balances.
[[maybe_unused]] const bool covered = test_support::coverModels(
    {&ws::assets::Model::staticClassInfo(), &ws::assets::BalancesModel::staticClassInfo(),
     &ws::saved_addresses::Model::staticClassInfo(),
     &ws::following_addresses::Model::staticClassInfo(),
     &ws::buy_sell_crypto::Model::staticClassInfo(),
     &ws::buy_sell_crypto::AssetsModel::staticClassInfo()});

constexpr int kSteps = 200;
constexpr std::uint32_t kSeed = 20261228;

// Serves as group keys, accounts, saved names and provider ids as well as addresses. One entry has
// an upper-case letter, so mixed case is among the inputs.
const std::vector<std::string> addresses{"0xa", "0xB", "0xc"};

TEST(WalletScreensModelsCheck, TheGroupedAssets) {
  // Declared before the source and the model because the callback captures it by reference and
  // must not outlive it.
  std::vector<wa::BalanceGroupPtr> groups;
  // The explicit reference return type matters: without it the lambda would return a copy of the
  // vector, and the reference handed on would point at a temporary.
  ws::assets::GroupedAccountAssetsDataSource source{
      [&]() -> const std::vector<wa::BalanceGroupPtr>& { return groups; }};
  auto model = dispatch::make<ws::assets::Model>(source);
  ModelCheck check(*model);
  // The highest row count seen in one balances model over all steps, not just the last, since a
  // single step may well draw no balances.
  std::size_t mostBalances = 0;
  check.drive({{"rebuild",
                [&](Random& r) {
                  groups.clear();
                  const int n = upTo(r, 4);
                  // Keys are drawn with repetition, so groups can share one: four groups over
                  // three addresses must have at least one key twice.
                  for (int i = 0; i < n; ++i) {
                    auto group = std::make_shared<wa::BalanceGroup>();
                    group->key = pick(r, addresses);
                    // Its balances model shows these rows, each account's on a chain.
                    for (int b = upTo(r, 3); b > 0; --b) {
                      auto balance = std::make_shared<wa::AccountTokenBalance>();
                      balance->account = pick(r, addresses);
                      // Both keys follow from the group's, so a balance belongs to the group
                      // holding it: for "0xa" the token key is "1-0xa".
                      balance->groupKey = group->key;
                      balance->tokenKey = "1-" + group->key;
                      // Adding 1 keeps the chain id from being 0. Account and chain are drawn
                      // independently, so a group may hold the same pair twice.
                      balance->chainId = upTo(r, 1) + 1;
                      balance->balance = static_cast<std::uint64_t>(upTo(r, 3)) * 1000;
                      balance->loading = coin(r);
                      group->balancesPerAccount.push_back(std::move(balance));
                    }
                    groups.push_back(group);
                  }
                  // Called only once the vector is complete, so the model does not rebuild from a
                  // half-filled list.
                  model->rebuild();
                  // Read after the rebuild, so the counts belong to the new groups. A row whose
                  // balances model is null is skipped.
                  for (std::size_t row = 0; row < model->rowCount(); ++row)
                    if (const auto balances = model->balancesModelOf(row))
                      mostBalances = std::max(mostBalances, balances->rowCount());
                }}},
              kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  // The balances models were checked with rows, not only empty.
  EXPECT_GE(mostBalances, 2u);
  model->release();
}

TEST(WalletScreensModelsCheck, TheSavedFollowedAndRampLists) {
  auto saved = dispatch::make<ws::saved_addresses::Model>();
  auto following = dispatch::make<ws::following_addresses::Model>();
  auto providers = dispatch::make<ws::buy_sell_crypto::Model>();
  ModelCheck savedCheck(*saved);
  ModelCheck followingCheck(*following);
  ModelCheck providersCheck(*providers);
  savedCheck.drive({{"setItems",
                     [&](Random& r) {
                       // Walking the address list with a coin gives zero to three rows in a fixed
                       // order, no address twice. The first field is drawn separately, so it can
                       // repeat between rows.
                       std::vector<ws::saved_addresses::SavedAddressItem> items;
                       for (const auto& address : addresses)
                         if (coin(r))
                           items.push_back({pick(r, addresses), address, "", "", "", coin(r)});
                       saved->setItems(items);
                     }}},
                   kSteps, kSeed);
  followingCheck.drive({{"setItems",
                         [&](Random& r) {
                           std::vector<ws::following_addresses::FollowingAddressItem> items;
                           for (const auto& address : addresses)
                             if (coin(r))
                               items.push_back({address, coin(r) ? "x.eth" : "", {"t"}, ""});
                           following->setItems(items);
                         }}},
                       kSteps, kSeed);
  providersCheck.drive({{"setItems",
                         [&](Random& r) {
                           std::vector<ws::buy_sell_crypto::RampProviderItem> items;
                           for (const auto& address : addresses) {
                             if (!coin(r)) continue;
                             // Only the id is set; the other fields keep their defaults, and the
                             // item is built by rampProviderItemOf rather than by hand.
                             services::ramp::CryptoRampDto dto;
                             dto.id = address;
                             items.push_back(ws::buy_sell_crypto::rampProviderItemOf(dto));
                           }
                           providers->setItems(std::move(items));
                         }}},
                       kSteps, kSeed);
  // Checked after all three runs with non-fatal expectations, so a fault in one model does not
  // hide those of the others.
  EXPECT_EQ(savedCheck.faults(), Lines{});
  EXPECT_EQ(followingCheck.faults(), Lines{});
  EXPECT_EQ(providersCheck.faults(), Lines{});
  saved->release();
  following->release();
  providers->release();
}

}  // namespace
