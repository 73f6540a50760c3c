// The main window end to end: the real bridge offscreen, the stand-in backend, the application
// controller, and QML (the tests' own documents) looking at what the main module shows after a
// login through the onboarding road, and again after a restart with a remembered login.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "global/local_account_sensitive_settings.h"
#include "global/text_helpers.h"
#include "services/general/service.h"
#include "support/client_fixture.h"

namespace {

using Lines = std::vector<std::string>;

constexpr const char* kPassword = "main-window-road";

class MainWindowRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }

  // The probe's lines without their "main window " prefix.
  Lines mainWindow() {
    Lines out;
    const std::string prefix = "main window ";
    for (const auto& line : runQml("qrc:///probes/main_window.qml")) {
      const auto at = line.find(prefix);
      // The personal chats' row comes once the chats have loaded, which these tests do not
      // wait for: only the fixed rows are compared.
      if (at != std::string::npos && line.find(" type=2 ") == std::string::npos)
        out.push_back(line.substr(at + prefix.size()));
    }
    return out;
  }

  // What the probe prints with the fixed rows and `active` the one active (and remembered)
  // section: the main module first, a "View".
  void expectMainWindow(const std::string& active) {
    const Lines seen = mainWindow();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].rfind("module: View(", 0), 0u) << seen[0];
    Lines expected = {seen[0]};
    for (const auto& row : fixedRows(active)) expected.push_back(row);
    expected.push_back("active section: " + active);
    expected.push_back("remembered section: " + active);
    EXPECT_EQ(seen, expected);
  }

  // The fixed rows as the probe prints them, `active` the one active row.
  static Lines fixedRows(const std::string& active) {
    // Type numbers: HomePage 0, Wallet 1, ProfileSettings 4, QrCodeScanner 5,
    // CommunitiesPortal 6, Market 9, Browser 10.
    const std::pair<const char*, int> rows[] = {
        {"homePage", 0},        {"communitiesPortal", 6}, {"wallet", 1}, {"browser", 10},
        {"qrScannerDialog", 5}, {"profileSettings", 4},   {"market", 9},
    };
    Lines out;
    for (const auto& [id, type] : rows)
      out.push_back("section: " + std::string(id) + " type=" + std::to_string(type) +
                    " enabled=true active=" + (id == active ? "true" : "false"));
    return out;
  }

  static std::size_t occurrences(const std::string& text, const std::string& needle) {
    std::size_t count = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
      ++count;
    return count;
  }
};

TEST_F(MainWindowRoad, TheFixedSectionsAfterALoginAndTheChosenOneAfterARestart) {
  startClient();
  auto& accounts = *controller().accountsService();
  const auto& started = watch(services::general::messengerStartedSignal);
  ASSERT_EQ(accounts.createAccountAndLogin(kPassword, {}, false), "");
  ASSERT_TRUE(pumpUntil([&] { return !started.empty() && controller().mainModule()->isLoaded(); }));
  EXPECT_EQ(controller().onboardingModule(), nullptr);

  expectMainWindow("wallet");

  // QML opens the browser.
  runQml(
      "import QtQml\nQtObject { Component.onCompleted: mainModule.setActiveSectionById("
      "\"browser\") }");
  expectMainWindow("browser");

  for (const char* name :
       {"mainModule", "walletSection", "browserSection", "browserSectionCurrentAccount",
        "bookmarkModule", "dappPermissionsModule", "stickersModule", "gifsModule",
        "activityCenterModule", "communitiesModule", "communityTokensModule",
        "networkConnectionModule", "sharedUrlsModule", "marketSection",
        "localAccountSensitiveSettings", "userProfile", "appSettings", "globalUtils"})
    EXPECT_TRUE(rootContextHas(name)) << name;
  EXPECT_EQ(rootContextText("stickersModule").rfind("View(", 0), 0u);
  EXPECT_EQ(occurrences(logText(), "running post-onboarding tasks"), 1u);
  // Once the onboarding module is gone, a report of the main module runs nothing.
  controller().mainDidLoad();
  EXPECT_EQ(occurrences(logText(), "running post-onboarding tasks"), 1u);

  // The next start finds the login remembered and opens the section the profile kept.
  const std::string keyUid = accounts.loggedInAccount().keyUid;
  restartClientLoggedIn(keyUid, global::hashPassword(kPassword));
  ASSERT_TRUE(controller().resumeLogin());
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  expectMainWindow("browser");
  EXPECT_FALSE(rootContextHas("onboardingModule"));
  // This start too holds its (never loaded) onboarding module while the main module loads, so
  // its empty task list runs.
  EXPECT_EQ(occurrences(logText(), "running post-onboarding tasks"), 2u);
}

}  // namespace
