// The children's side of the load: what each child publishes and loads, and when it reports to
// the main module (here a double that writes the reports down).
#include <gtest/gtest.h>

#include "backend/rpc.h"
#include "libmirvok.h"
#include "modules/main/activity_center/module.h"
#include "modules/main/browser_section/module.h"
#include "modules/main/main_fixture.h"
#include "modules/main/stickers/module.h"
#include "modules/main/wallet_section/module.h"
#include "modules/shared/bridge_events.h"
#include "services/wallet_account/service.h"

namespace main_test {
namespace {

using core::json::JsonNode;

// The main module as its children see it: each report is a line, after whatever `onReport`
// adds first.
class MainDouble : public modules::main::ModuleInterface {
 public:
  explicit MainDouble(Lines& log) : log_(log) {}
  std::function<std::string()> onReport;

  void stickersDidLoad() override { report("stickersDidLoad"); }
  void activityCenterDidLoad() override { report("activityCenterDidLoad"); }
  void walletSectionDidLoad() override { report("walletSectionDidLoad"); }
  void browserSectionDidLoad() override { report("browserSectionDidLoad"); }

 private:
  void report(const std::string& name) {
    if (onReport) {
      const std::string before = onReport();
      if (!before.empty()) log_.push_back(before);
    }
    log_.push_back(name);
  }
  Lines& log_;
};

class Children : public MainModuleTest {
 protected:
  void SetUp() override {
    MainModuleTest::SetUp();
    mark();
  }

  // The lines of an object's signals, joined, since the last look.
  static std::string signalsOf(const dispatch::QObjectBase& object) {
    std::string out;
    for (const auto& line : shared_test::take(object)) out += (out.empty() ? "" : ",") + line;
    return out;
  }

  MainDouble parent{log};
};

TEST_F(Children, TheBrowserReportsAfterItsDappsAndAgainAfterItsOwnView) {
  modules::shared::Services services;
  services.events = bus;
  services.networkService = networks;
  modules::main::browser_section::Module browser(parent, services);
  browser.load();
  EXPECT_EQ(publishedNames(), (Lines{"browserSection", "browserSectionCurrentAccount",
                                     "bookmarkModule", "dappPermissionsModule"}));
  // Once when the dApps' view has loaded, once more when the browser's own view has.
  EXPECT_EQ(log, (Lines{"browserSectionDidLoad", "browserSectionDidLoad"}));
  EXPECT_TRUE(browser.isLoaded());
  browser.release();
}

TEST_F(Children, TheWalletFiltersItsAccountsAndChainsAndIsReadyOnce) {
  auto walletAccounts = services::wallet_account::newService(bus, nullptr, settings, nullptr,
                                                             nullptr, nullptr, nullptr);
  auto keypair = std::make_shared<services::accounts::KeypairDto>();
  keypair->keyUid = "0xkey";
  keypair->keypairType = "profile";
  for (const auto& [address, chat, hidden] :
       {std::tuple{"0xchat", true, false}, {"0xshown", false, false}, {"0xhidden", false, true}}) {
    auto account = std::make_shared<services::wallet_account::WalletAccountDto>();
    account->address = address;
    account->isChat = chat;
    account->hideFromTotalBalance = hidden;
    keypair->accounts.push_back(account);
  }
  walletAccounts->storeKeypair(keypair);
  // Watch-only accounts count too; the wallet's order is by position.
  auto watched = std::make_shared<services::wallet_account::WalletAccountDto>();
  watched->address = "0xwatched";
  watched->position = -1;
  walletAccounts->storeWatchOnlyAccount(watched);

  modules::shared::Services services;
  services.events = bus;
  services.walletAccountService = walletAccounts;
  services.settingsService = settings;
  services.networkService = networks;
  modules::main::wallet_section::Module wallet(parent, services, nullptr);
  parent.onReport = [&] { return signalsOf(wallet.view()); };
  wallet.load();
  EXPECT_EQ(
      publishedNames(),
      (Lines{"networksModule", "walletSection", "walletSectionAccounts", "walletSectionAllTokens",
             "walletSectionAllCollectibles", "walletSectionAssets", "walletSectionSavedAddresses",
             "walletSectionFollowingAddresses", "walletSectionBuySellCrypto",
             "walletSectionOverview", "walletSectionSend", "walletSectionSendNew"}));
  EXPECT_TRUE(wallet.isLoaded());
  EXPECT_EQ(wallet.filter().addresses, (Lines{"0xwatched", "0xshown"}));
  EXPECT_EQ(wallet.filter().chainIds, networks->getEnabledChainIds());
  EXPECT_FALSE(wallet.filter().chainIds.empty());
  EXPECT_EQ(wallet.filter().allChainsEnabled,
            networks->getEnabledChainIds().size() == networks->getCurrentNetworks().size());
  EXPECT_FALSE(wallet.filter().isDirty);  // handed on to the screens

  // Each later run hands the filter on and reports again; the section is ready once.
  wallet.sendModuleDidLoad();
  wallet.sendModuleDidLoad();
  // The first pass announced its readiness after its report; no later pass did.
  EXPECT_EQ(log, (Lines{"filterChanged", "walletSectionDidLoad", "walletReadyChanged,filterChanged",
                        "walletSectionDidLoad", "filterChanged", "walletSectionDidLoad"}));
  EXPECT_EQ(signalsOf(wallet.view()), "");
  EXPECT_TRUE(wallet.view().getWalletReady());
  wallet.release();
  walletAccounts->release();
}

TEST_F(Children, TheActivityCenterSignalsOnlyWhatDiffersFromItsView) {
  auto make = [&] {
    modules::shared::Services services;
    services.events = bus;
    services.activityCenterService = activityCenter;
    return std::make_unique<modules::main::activity_center::Module>(parent, services);
  };
  auto quiet = make();
  quiet->load();
  EXPECT_EQ(publishedNames(), Lines{"activityCenterModule"});
  EXPECT_EQ(log, Lines{"activityCenterDidLoad"});
  // No unread notification and the stand-in's flag off: both equal the view's first values.
  EXPECT_EQ(signalsOf(quiet->view()), "");
  EXPECT_FALSE(quiet->view().hasUnseenActivityCenterNotifications());
  quiet->release();

  // One unseen, unread mention: the count comes from the service.
  ASSERT_EQ(standin_seed_messenger(
                R"({"notifications":[{"id":"n1","type":3,"read":false,"deleted":false}]})"),
            1);
  auto told = make();
  log.clear();
  told->load();
  EXPECT_EQ(log, Lines{"activityCenterDidLoad"});
  EXPECT_EQ(signalsOf(told->view()),
            "unreadActivityCenterNotificationsCountChanged,"
            "hasUnseenActivityCenterNotificationsChanged");
  EXPECT_TRUE(told->view().hasUnseenActivityCenterNotifications());
  EXPECT_EQ(told->view().unreadActivityCenterNotificationsCount(), 1);
  told->release();
}

TEST_F(Children, TheStickersKnowTheMarketAddressBeforeTheyReport) {
  modules::shared::Services services;
  services.events = bus;
  services.stickersService = stickers;
  services.settingsService = settings;
  services.networkService = networks;
  modules::main::stickers::Module stickersModule(parent, services);
  EXPECT_EQ(publishedNames(), Lines{"stickersModule"});
  parent.onReport = [&] { return "address " + stickersModule.view().getStickersMarketAddress(); };
  stickersModule.load();
  const std::string address = stickers->getStickerMarketAddress();
  ASSERT_EQ(address.size(), 42u);
  EXPECT_EQ(log, (Lines{"address " + address, "stickersDidLoad"}));
  EXPECT_TRUE(stickersModule.isLoaded());
  stickersModule.release();
}

}  // namespace
}  // namespace main_test
