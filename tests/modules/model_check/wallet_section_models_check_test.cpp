// The wallet section's accounts model through the model check (tests/support/model_check.h),
// over the real bridge offscreen, driven by random operations with small values from a fixed
// seed: full reloads, saved and updated accounts, deleted rows, balances, positions and hidden
// flags. The bridge is model_check_test.cpp's, in the same program.

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "modules/main/wallet_section/accounts/model.h"
#include "modules/shared/wallet_account_item.h"
#include "support/model_check.h"

namespace {

using Lines = std::vector<std::string>;
using test_support::coin;
using test_support::ModelCheck;
using test_support::pick;
using test_support::Random;
using test_support::upTo;

namespace accounts = modules::main::wallet_section::accounts;

// Drives the accounts model with six kinds of random operation and expects no faults. Accounts
// come from a pool of four addresses, built as DTOs and converted by the shared item function.
// Most operations pick an address without asking whether the model has it, so the same call meets
// both present and absent rows as full reloads change the list.
[[maybe_unused]] const bool covered =
    test_support::coverModels({&accounts::Model::staticClassInfo()});

constexpr int kSteps = 300;
constexpr std::uint32_t kSeed = 20241228;

const std::vector<std::string> addresses{"0xa", "0xb", "0xc", "0xd"};
const std::vector<std::string> names{"", "x", "y"};

// Name, wallet type, position and hidden flag vary between calls for the same address, so an
// update can change several fields of a row at once. Positions are drawn without regard to the
// other accounts and may collide.
accounts::ItemPtr itemOf(Random& r, const std::string& address) {
  services::wallet_account::WalletAccountDto account;
  account.address = address;
  account.name = pick(r, names);
  account.walletType = coin(r) ? "watch" : "generated";
  account.operable = "fully";
  account.position = upTo(r, 3);
  account.hideFromTotalBalance = coin(r);
  return modules::shared::walletAccountToWalletAccountsItem(account, coin(r), upTo(r, 9), {}, false,
                                                            coin(r));
}

// A subset of the pool in its fixed order, without repeats and possibly empty, so a reload can
// also clear the model.
std::vector<accounts::ItemPtr> itemsOf(Random& r) {
  std::vector<accounts::ItemPtr> items;
  for (const auto& address : addresses)
    if (coin(r)) items.push_back(itemOf(r, address));
  return items;
}

TEST(WalletSectionModelsCheck, TheAccounts) {
  auto model = dispatch::make<accounts::Model>();
  ModelCheck check(*model);
  // In removeAccount the looked-up index is passed on unchecked, so whatever the lookup gives for
  // an absent address reaches the model too.
  check.drive(
      {{"setItems", [&](Random& r) { model->setItems(itemsOf(r)); }},
       {"addOrUpdateItems",
        [&](Random& r) { model->addOrUpdateItems({itemOf(r, pick(r, addresses))}); }},
       {"removeAccount",
        [&](Random& r) { model->removeAccount(model->findIndexByAddress(pick(r, addresses))); }},
       {"updateBalance",
        [&](Random& r) {
          model->updateBalance(pick(r, addresses),
                               services::currency::newCurrencyAmount(upTo(r, 9), "", "", 0, true),
                               coin(r));
        }},
       {"updateAccountsPositions",
        [&](Random& r) {
          // Holds only some of the addresses, for instance {"0xa": 2, "0xc": 2}: accounts may be
          // left out, share a position, or not be in the model.
          std::unordered_map<std::string, std::int64_t> positions;
          for (const auto& address : addresses)
            if (coin(r)) positions[address] = upTo(r, 3);
          model->updateAccountsPositions(positions);
        }},
       {"updateAccountHiddenFromTotalBalance",
        [&](Random& r) {
          model->updateAccountHiddenFromTotalBalance(pick(r, addresses), coin(r));
        }}},
      kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

}  // namespace
