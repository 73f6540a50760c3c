// The section's filter over the wallet account and network services.
#include "modules/main/wallet_section/filter.h"

#include "modules/main/wallet_section/controller.h"
#include "section_fixture.h"

namespace wallet_section_test {
namespace {

using services::wallet_account::testing::kWatchedA;
using services::wallet_account::testing::kWatchedB;

class Filter : public WalletSectionTest {
 protected:
  struct NoSection : modules::main::wallet_section::ModuleInterface {};
  void SetUp() override {
    WalletSectionTest::SetUp();
    controller =
        std::make_unique<modules::main::wallet_section::Controller>(owner, sectionServices());
  }
  // Declared before controller, so it is destroyed after the controller that was constructed with
  // it.
  NoSection owner;
  std::unique_ptr<modules::main::wallet_section::Controller> controller;
};

TEST_F(Filter, RemovingAnAddressAsATable) {
  // Read at run time because the fallback row expects whatever account the service lists first.
  const std::string first = service->getWalletAccounts().front()->address;
  struct Case {
    const char* name;
    Strings before;
    std::string removed;
    Strings after;
    bool dirty;
  };
  // Only the first row expects dirty to be true: taking kWatchedB out of {kWatchedB} would leave
  // nothing, so the first account's address takes its place. Removing kWatchedA from three entries
  // leaves two in their old order and the flag untouched. An already empty list gets no fallback.
  const std::vector<Case> cases = {
      {"the only one falls back to the first account", {kWatchedB}, kWatchedB, {first}, true},
      {"one of several keeps the others' order",
       {walletAddress, kWatchedA, kWatchedB},
       kWatchedA,
       {walletAddress, kWatchedB},
       false},
      {"an absent one changes nothing",
       {walletAddress, kWatchedA},
       kWatchedB,
       {walletAddress, kWatchedA},
       false},
      {"letter case counts",
       {kWatchedA},
       "0xAAAA00000000000000000000000000000000000A",
       {kWatchedA},
       false},
      {"an empty filter stays empty", {}, kWatchedA, {}, false},
  };
  for (const auto& c : cases) {
    modules::main::wallet_section::WalletFilter filter(*controller);
    filter.addresses = c.before;
    // A new filter starts out dirty, so the flag is cleared to let a later true come only from
    // removeAddress.
    filter.isDirty = false;
    filter.removeAddress(c.removed);
    EXPECT_EQ(filter.addresses, c.after) << c.name;
    EXPECT_EQ(filter.isDirty, c.dirty) << c.name;
  }
}

TEST_F(Filter, WithNoAccountLeftTheOnlyAddressLeavesItEmpty) {
  NoSection none;
  // Empty braces give this controller no services, so removal finds no first account to fall back
  // on, yet must still mark the filter dirty.
  modules::main::wallet_section::Controller withoutAccounts(none, {});
  modules::main::wallet_section::WalletFilter filter(withoutAccounts);
  filter.addresses = {kWatchedA};
  filter.isDirty = false;
  filter.removeAddress(kWatchedA);
  EXPECT_TRUE(filter.addresses.empty());
  EXPECT_TRUE(filter.isDirty);
}

TEST_F(Filter, ANewFilterHoldsNothingAndLoadsTheCountedAccountsAndEnabledChains) {
  modules::main::wallet_section::WalletFilter filter(*controller);
  EXPECT_TRUE(filter.addresses.empty());
  EXPECT_TRUE(filter.chainIds.empty());
  EXPECT_TRUE(filter.allChainsEnabled);
  EXPECT_TRUE(filter.isDirty);
  filter.isDirty = false;
  filter.load();
  EXPECT_EQ(filter.addresses, controller->getWalletAddressesNotHidden());
  // The comparison above would also pass if the controller itself returned the hidden address, so
  // its absence is checked separately.
  EXPECT_EQ(std::find(filter.addresses.begin(), filter.addresses.end(), kHidden),
            filter.addresses.end());
  EXPECT_EQ(filter.chainIds, networkService->getEnabledChainIds());
  // The flag follows from counts: two enabled chains out of three current networks would give
  // false.
  EXPECT_EQ(filter.allChainsEnabled, networkService->getEnabledChainIds().size() ==
                                         networkService->getCurrentNetworks().size());
  EXPECT_TRUE(filter.isDirty);
  // Replaces the whole loaded list instead of adding to it.
  filter.setAddress(kWatchedA);
  EXPECT_EQ(filter.addresses, Strings{kWatchedA});
}

}  // namespace
}  // namespace wallet_section_test
