// The application controller over the real bridge, offscreen, with the stand-in backend
// reporting a logged-in account: the onboarding screen is skipped and the loading after login
// runs.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "libmirvok.h"
#include "support/client_fixture.h"

namespace {

using RememberedLogin = test_support::ClientTest;

TEST_F(RememberedLogin, ANameWithoutAKeyUidIsNoRememberedLogin) {
  standin_script_reply("GetActiveAccount", R"({"name":"Alice","key-uid":""})");
  startClient();
  EXPECT_FALSE(controller().resumeLogin());
  EXPECT_NE(controller().onboardingModule(), nullptr);
  EXPECT_EQ(rootContextText("skipOnboardingContextProperty"), "false");
  EXPECT_TRUE(rootContextHas("onboardingModule"));
  EXPECT_FALSE(rootContextHas("mainModule"));
}

TEST_F(RememberedLogin, SkipsTheOnboardingScreenAndLoadsTheMainModule) {
  standin_script_reply("GetActiveAccount", R"({"name":"Alice","key-uid":"0xa11ce"})");
  startClient();
  ASSERT_TRUE(controller().resumeLogin());
  EXPECT_EQ(controller().accountsService()->loggedInAccount().keyUid, "0xa11ce");
  EXPECT_EQ(controller().onboardingModule(), nullptr);
  EXPECT_TRUE(controller().mainModule()->isLoaded());
  // The loading after login read the profile's settings through the settings service.
  EXPECT_EQ(callCount("settings_getSettings"), 1u);
  // The stand-in has no login of its own here and refuses the networks: the failure is logged
  // and the loading goes on. The wallet account service's initialisation, the stickers screen
  // and the ENS usernames screen ask for the application's chain, which asks the backend again
  // while the list is empty.
  EXPECT_EQ(callCount("wallet_getFlatEthereumChains"), 4u);
  EXPECT_TRUE(controller().networkService()->flatNetworks().empty());
  std::istringstream log(logText());
  std::string refusal;
  for (std::string line; std::getline(log, line);)
    if (line.find("topics=\"app-controller\"") != std::string::npos &&
        line.find("wallet_getFlatEthereumChains") != std::string::npos)
      refusal = line;
  EXPECT_EQ(refusal.rfind("ERR", 0), 0u) << refusal;
  EXPECT_NE(refusal.find("error: "), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("errDescription="), std::string::npos) << refusal;

  EXPECT_EQ(rootContextText("skipOnboardingContextProperty"), "true");
  EXPECT_FALSE(rootContextHas("onboardingModule"));
  for (const char* name : {"appSettings", "userProfile", "globalUtils", "mainModule"})
    EXPECT_TRUE(rootContextHas(name)) << name;
}

}  // namespace
