// The browser's lists through the model check (tests/support/model_check.h), over the real
// bridge offscreen, driven by random operations on a few urls, names and accounts from a fixed
// seed. The bridge is model_check_test.cpp's, in the same program.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/main/browser_section/bookmarks/model.h"
#include "modules/main/browser_section/dapps/models.h"
#include "support/model_check.h"

namespace {

using Lines = std::vector<std::string>;
using test_support::coin;
using test_support::ModelCheck;
using test_support::pick;
using test_support::Random;

namespace bm = modules::main::browser_section::bookmarks;
namespace dp = modules::main::browser_section::dapps;

// Nothing reads this constant: it is there so that the call runs during static initialization,
// before main starts the tests, and maybe_unused silences the warning.
[[maybe_unused]] const bool covered = test_support::coverModels(
    {&bm::Model::staticClassInfo(), &dp::AccountsModel::staticClassInfo(),
     &dp::DappsModel::staticClassInfo(), &dp::PermissionsModel::staticClassInfo()});

// Four urls keep collisions frequent, so adds repeat a url, and removes and updates name both
// present and absent rows. The empty url is drawn like the others.
const std::vector<std::string> urls{"", "https://a", "https://b", "https://c"};
const std::vector<std::string> names{"", "A", "B"};

TEST(BrowserModelCheck, TheBookmarkList) {
  auto model = dispatch::make<bm::Model>();
  ModelCheck check(*model);
  // Braces evaluate their elements from left to right, so each item draws its name, then its url,
  // then its image, in every build.
  const auto item = [&](Random& r) {
    return bm::Item{pick(r, names), pick(r, urls), coin(r) ? "img" : ""};
  };
  check.drive(
      {{"addItem", [&](Random& r) { model->addItem(item(r)); }},
       {"removeItemWithUrl", [&](Random& r) { model->removeItemWithUrl(pick(r, urls)); }},
       {"updateItemByUrl", [&](Random& r) { model->updateItemByUrl(pick(r, urls), item(r)); }}},
      300, 20261228);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

TEST(BrowserModelCheck, TheDappListAndItsTwoModels) {
  std::vector<std::shared_ptr<dp::WalletAccountDto>> accounts;
  // The accounts are made once and shared: picking "0xa" twice adds the same object twice, under
  // the name "account 0xa".
  for (const char* address : {"0xa", "0xb", "0xc"}) {
    auto account = std::make_shared<dp::WalletAccountDto>();
    account->address = address;
    account->name = std::string("account ") + address;
    accounts.push_back(account);
  }
  auto dapps = dispatch::make<dp::DappsModel>();
  auto accountsModel = dispatch::make<dp::AccountsModel>();
  auto permissions = dispatch::make<dp::PermissionsModel>();
  ModelCheck dappsCheck(*dapps);
  ModelCheck accountsCheck(*accountsModel);
  ModelCheck permissionsCheck(*permissions);
  dappsCheck.drive({{"addItem",
                     [&](Random& r) {
                       // Each dapp gets two new nested models, so no two rows share one.
                       dapps->addItem({pick(r, names), dispatch::make<dp::AccountsModel>(),
                                       dispatch::make<dp::PermissionsModel>()});
                     }},
                    {"clear", [&](Random&) { dapps->clear(); }}},
                   100, 20261228);
  accountsCheck.drive({{"addItem", [&](Random& r) { accountsModel->addItem(pick(r, accounts)); }},
                       {"clear", [&](Random&) { accountsModel->clear(); }}},
                      200, 20261229);
  // About half the names are "web3", a quarter "unknown" and a quarter empty.
  permissionsCheck.drive(
      {{"addItem",
        [&](Random& r) { permissions->addItem(coin(r) ? "web3" : (coin(r) ? "unknown" : "")); }},
       {"clear", [&](Random&) { permissions->clear(); }}},
      200, 20261230);
  // Expectations, not assertions: after a failure the other lists still report and the releases
  // still run.
  EXPECT_EQ(dappsCheck.faults(), Lines{});
  EXPECT_EQ(accountsCheck.faults(), Lines{});
  EXPECT_EQ(permissionsCheck.faults(), Lines{});
  dapps->release();
  accountsModel->release();
  permissions->release();
}

}  // namespace
