// The main module's load with the home page and the market switched off in the environment
// (read once per process, so in a binary of their own).
#include <gtest/gtest.h>

#include "core/config/feature_flags.h"
#include "global/local_account_sensitive_settings.h"
#include "modules/main/main_fixture.h"

namespace main_test {
namespace {

class WithoutHomePageAndMarket : public MainModuleTest {
 protected:
  void SetUp() override {
    core::config::initFeatureFlags();
    MainModuleTest::SetUp();
  }
};

TEST_F(WithoutHomePageAndMarket, SixFixedRowsAndAHomePageKeptFromBeforeOpensTheWallet) {
  ASSERT_FALSE(core::config::featureFlagValues().homePageEnabled);
  ASSERT_FALSE(core::config::featureFlagValues().marketEnabled);
  bindProfileSettings();
  global::localAccountSensitiveSettingsInstance()->setActiveSection("homePage");
  buildAndLoad();
  Lines ids;
  for (const auto& item : view().model().items()) ids.push_back(item.id);
  EXPECT_EQ(ids, (Lines{"communitiesPortal", "wallet", "browser", "qrScannerDialog",
                        "profileSettings", "swap"}));
  EXPECT_EQ(view().activeSection().getId(), "wallet");
  EXPECT_EQ(global::localAccountSensitiveSettingsInstance()->getActiveSection(), "wallet");
}

}  // namespace
}  // namespace main_test
