/*
 * Runs the settings classes on the real DOtherSide library and checks the files they leave on
 * disk. Tests set values through an object, release it, then read the file as plain text and look
 * at its permission bits. Each test works in its own temporary folder, while the library and the
 * GUI application are set up once for the suite. The cases cover where values land, how an account
 * file follows its profile's name, and what happens when nothing can be written.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/logging/log.h"
#include "core/logging/log_fixture.h"
#include "core/logging/log_output.h"
#include "dispatch/dos_api.h"
#include "dispatch/qobject_base.h"
#include "global/local_account_sensitive_settings.h"
#include "global/local_account_settings.h"
#include "global/local_app_settings.h"
#include "support/build_paths.h"

namespace {

namespace fs = std::filesystem;

// A missing file yields an empty string, so a text search on it fails as an ordinary expectation.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Keeps the nine permission bits. A file that can't be examined gives 0, which never equals the
// expected 0600.
unsigned modeOf(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 0777;
}

class LocalSettingsOnDisk : public ::testing::Test {
 protected:
  // The platform variable has to be set before the application object exists, because Qt reads it
  // while starting, and the bridge has to be installed before dosApi() is used. "offscreen" lets
  // this run without a display.
  static void SetUpTestSuite() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    dispatch::setDosApi(dispatch::loadDosApi(DOTHERSIDE_PATH));
    dispatch::dosApi().dos_qguiapplication_create();
  }
  void SetUp() override {
    // A writable array, since mkdtemp replaces the six X characters in place.
    char tmpl[] = "/tmp/mirvok-settings-disk-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir = tmpl;
    // Only named here, not created. Tests that write below it without making it first rely on the
    // settings to create the folder.
    qtDir = dir / "qt";
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  fs::path dir, qtDir;
};

TEST_F(LocalSettingsOnDisk, AppSettingsLandInTheGlobalGroupReadableByTheOwnerOnly) {
  auto settings = dispatch::make<global::LocalAppSettings>((qtDir / "global").string(), false, "");
  EXPECT_EQ(settings->getVisibility(), 2);
  EXPECT_TRUE(settings->getTranslationsEnabled());
  settings->setLanguage("de");
  settings->setVisibility(5);
  // Releasing comes before the file is read, so changes still held in memory have been written.
  // The getters at the end of the test show that the object keeps answering after its release.
  settings->release();
  const std::string text = readFile(qtDir / "global");
  EXPECT_NE(text.find("[global]"), std::string::npos) << text;
  EXPECT_NE(text.find("language=de"), std::string::npos) << text;
  EXPECT_NE(text.find("app_visibility=5"), std::string::npos) << text;
  EXPECT_EQ(modeOf(qtDir / "global"), 0600u);
  EXPECT_EQ(settings->getLanguage(), "de");
  EXPECT_EQ(settings->getVisibility(), 5);
}

TEST_F(LocalSettingsOnDisk, AccountFileFollowsARenameWithItsValue) {
  auto settings = dispatch::make<global::LocalAccountSettings>(qtDir.string(), false);
  settings->setFileName("alice");
  settings->setStoreToKeychainValue("never");
  // Moves the stored value to a file of the new name and removes the old one. The new file is read
  // right away without a release, so the rename itself must bring the value to disk.
  settings->setFileName("alice cooper");
  EXPECT_FALSE(fs::exists(qtDir / "alice"));
  EXPECT_NE(readFile(qtDir / "alice cooper").find("storeToKeychain=never"), std::string::npos);
  EXPECT_EQ(modeOf(qtDir / "alice cooper"), 0600u);
  EXPECT_EQ(settings->getStoreToKeychainValue(), "never");

  // Another profile's file of the new name stays as it is.
  auto other = dispatch::make<global::LocalAccountSettings>(qtDir.string(), false);
  other->setFileName("bob");
  other->setStoreToKeychainValue("store");
  // Released first so that bob's file exists with its value when the other object turns to that
  // name.
  other->release();
  // When the new name already has a file, that file wins: the object now reads "store" from it,
  // and its former file stays behind with "never" instead of being moved over it.
  settings->setFileName("bob");
  EXPECT_EQ(settings->getStoreToKeychainValue(), "store");
  EXPECT_NE(readFile(qtDir / "alice cooper").find("storeToKeychain=never"), std::string::npos);
  settings->release();
}

TEST_F(LocalSettingsOnDisk, AProfileNamedGlobalLeavesTheAppSettingsAlone) {
  auto app = dispatch::make<global::LocalAppSettings>((qtDir / "global").string(), false, "");
  app->setLanguage("de");
  app->release();
  // The exact text is kept for comparison, so even a change that leaves the language readable
  // would be noticed.
  const std::string appText = readFile(qtDir / "global");

  auto account = dispatch::make<global::LocalAccountSettings>(qtDir.string(), false);
  // Account files share the folder with the app's "global" file, so a profile of that name is
  // stored as "%67lobal", 67 being the hexadecimal code of "g". The value then goes from %67lobal
  // to renamed and back, changing from "never" to "store" on the way.
  account->setFileName("global");
  account->setStoreToKeychainValue("never");
  account->setFileName("renamed");
  account->setStoreToKeychainValue("store");
  account->setFileName("global");
  EXPECT_EQ(account->getStoreToKeychainValue(), "store");
  account->release();

  EXPECT_EQ(readFile(qtDir / "global"), appText);
  EXPECT_FALSE(fs::exists(qtDir / "renamed"));
  EXPECT_NE(readFile(qtDir / "%67lobal").find("storeToKeychain=store"), std::string::npos);
  auto again = dispatch::make<global::LocalAppSettings>((qtDir / "global").string(), false, "");
  EXPECT_EQ(again->getLanguage(), "de");
  again->release();
}

// A "qt" folder the settings cannot be written into: the changes stay for the session, and
// the file's sync says once, as an ERROR naming it, that they were not saved.
TEST_F(LocalSettingsOnDisk, SettingsThatCannotBeWrittenAreKeptAndReportedOnce) {
  // The `what` text labels a failure and also names the case's folder, which keeps the three
  // setups apart.
  struct Case {
    const char* what;
    void (*prepare)(const fs::path& qtDir);
    bool needsPermissions;  // a read-only folder stops only a user without root's rights
  } cases[] = {
      {"qt-is-a-file", [](const fs::path& qt) { std::ofstream(qt) << "x"; }, false},
      {"qt-global-is-a-folder", [](const fs::path& qt) { fs::create_directories(qt / "global"); },
       false},
      {"qt-is-read-only",
       [](const fs::path& qt) {
         // Read and search rights without write: the folder can be entered and listed, but no file
         // can be created in it.
         fs::create_directories(qt);
         fs::permissions(qt, fs::perms::owner_read | fs::perms::owner_exec);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsPermissions && ::geteuid() == 0) continue;  // root writes anyway
    const fs::path qt = dir / c.what;
    c.prepare(qt);
    const std::string path = (qt / "global").string();
    // Collects the log output in an anonymous temporary file that vanishes when it is closed.
    std::FILE* console = std::tmpfile();
    core::logging::setConsoleOutput(console, false);
    core::logging::setMinLevels(core::logging::LogLevel::INFO, core::logging::LogLevel::NONE);
    {
      // The inner scope destroys the settings while the log is still being captured, so a second
      // report from the destructor would be counted as well.
      auto settings = dispatch::make<global::LocalAppSettings>(path, false, "");
      settings->setLanguage("de");
      settings->setVisibility(5);
      EXPECT_EQ(settings->getLanguage(), "de");
      settings->release();
      EXPECT_EQ(settings->getLanguage(), "de");
      EXPECT_EQ(settings->getVisibility(), 5);
    }
    // Detached before the file is read and closed, so the logger is not left holding a closed
    // stream.
    core::logging::setConsoleOutput(nullptr, false);
    const std::string text = logtest::readAll(console);
    std::fclose(console);
    std::size_t reports = 0;
    // Counts the occurrences by restarting one character after the last hit. Two changes and a
    // release must still give a single report.
    for (std::size_t at = text.find("settings file not saved"); at != std::string::npos;
         at = text.find("settings file not saved", at + 1))
      ++reports;
    EXPECT_EQ(reports, 1u) << text;
    EXPECT_NE(text.find("ERR "), std::string::npos) << text;
    EXPECT_NE(text.find("file=" + path), std::string::npos) << text;
    std::error_code ignored;
    // Gives the owner full rights again before TearDown removes the tree. The error_code form
    // keeps a failure here from throwing.
    fs::permissions(qt, fs::perms::owner_all, ignored);
  }
}

TEST_F(LocalSettingsOnDisk, SensitiveSettingsOpenTheProfilesKeyFile) {
  auto settings =
      dispatch::make<global::LocalAccountSensitiveSettings>(qtDir.string(), false, "/backups/");
  // The file must be open before anything is set, so the test stops here if the key is refused.
  ASSERT_TRUE(settings->openFile("0x04abcdef"));
  settings->setSelectedBrowserSearchEngineId(3);
  settings->setActiveSection("chat");
  settings->release();
  const std::string text = readFile(qtDir / "0x04abcdef");
  // The search engine number is stored under a key that doesn't resemble its setter's name.
  // Renaming the key would lose the values in existing files.
  EXPECT_NE(text.find("shouldShowBrowserSearchEngine=3"), std::string::npos) << text;
  EXPECT_NE(text.find("activeSection=chat"), std::string::npos) << text;
  EXPECT_EQ(modeOf(qtDir / "0x04abcdef"), 0600u);
  EXPECT_EQ(settings->getSelectedBrowserSearchEngineId(), 3);
}

}  // namespace
