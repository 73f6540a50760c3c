/*
 * Checks how a settings object bound to one account at a time picks, opens and moves its file. The
 * tests build it with makeSettings, bind it with setFileName, then compare the calls recorded by
 * the shared fake bridge, the emitted signals and the real files under qtDir. The record is
 * emptied at the end of makeSettings, so counts and call order cover only what the test itself
 * did.
 */
#include "global/local_account_settings.h"

#include <sys/stat.h>

#include <fstream>

#include "core/logging/log_fixture.h"
#include "dispatch/qobject_base.h"
#include "settings_fixture.h"

namespace settings_test {
namespace {

namespace fs = std::filesystem;
using global::LocalAccountSettings;

class LocalAccountSettingsTest : public SettingsTest {
 protected:
  // The base class only computes the qtDir path. The folder has to exist before writeFile runs,
  // since an ofstream creates no directories and would fail without a word.
  void SetUp() override {
    SettingsTest::SetUp();
    fs::create_directories(qtDir);
  }
  std::shared_ptr<LocalAccountSettings> makeSettings(bool testMode = false) {
    fake();
    auto settings = dispatch::make<LocalAccountSettings>(qtDir, testMode);
    fake().clearCalls();
    return settings;
  }
  void writeFile(const std::string& name, const std::string& text) {
    std::ofstream(fs::path(qtDir) / name) << text;
  }
  std::string readFile(const std::string& name) {
    return logtest::readFile(fs::path(qtDir) / name);
  }
  // Lists the path of every open in call order; a file that is closed and opened again appears
  // twice.
  std::vector<std::string> opened() {
    std::vector<std::string> paths;
    for (const auto& call : fake().callsTo("dos_qsettings_create"))
      paths.push_back(std::get<std::string>(call.args[0]));
    return paths;
  }
};

TEST_F(LocalAccountSettingsTest, WithoutAFileAnswersNotNowAndIgnoresWrites) {
  auto settings = makeSettings();
  const void* h = settings->vptr();
  EXPECT_EQ(slot(h, "getStoreToKeychainValue"), FakeValue{std::string("notNow")});
  // With no file bound the setter must be a complete no-op: no write and no signal.
  slot(h, "setStoreToKeychainValue", {std::string("store")});
  EXPECT_EQ(fake().countOf("dos_qsettings_set_value"), 0u);
  EXPECT_TRUE(emitted(h).empty());
}

TEST_F(LocalAccountSettingsTest, StoresAndEmitsOnEveryCall) {
  auto settings = makeSettings();
  const void* h = settings->vptr();
  settings->setFileName("alice");
  // Once a file is bound, a key that was never stored reads as an empty string, not as "notNow".
  EXPECT_EQ(slot(h, "getStoreToKeychainValue"), FakeValue{std::string()});
  slot(h, "setStoreToKeychainValue", {std::string("never")});
  slot(h, "setStoreToKeychainValue", {std::string("never")});
  EXPECT_EQ(writtenKeys(), (std::vector<std::string>{"storeToKeychain", "storeToKeychain"}));
  EXPECT_EQ(emitted(h), (std::vector<std::string>{"storeToKeychainValueChanged",
                                                  "storeToKeychainValueChanged"}));
  EXPECT_EQ(slot(h, "getStoreToKeychainValue"), FakeValue{std::string("never")});
}

TEST_F(LocalAccountSettingsTest, TestModeAlwaysAnswersNotNow) {
  auto settings = makeSettings(true);
  settings->setFileName("alice");
  // Even a stored value in a bound file loses against test mode.
  settings->setStoreToKeychainValue("store");
  EXPECT_EQ(settings->getStoreToKeychainValue(), "notNow");
}

TEST_F(LocalAccountSettingsTest, FirstBindingOnlyOpensTheFile) {
  writeFile("alice", "[General]\nstoreToKeychain=never\n");
  auto settings = makeSettings();
  settings->setFileName("alice");
  EXPECT_EQ(opened(), std::vector<std::string>{qtDir + "/alice"});
  EXPECT_EQ(settings->currentFileName(), "alice");
  EXPECT_TRUE(fs::exists(fs::path(qtDir) / "alice"));
}

TEST_F(LocalAccountSettingsTest, RenamedAccountTakesItsFileAlong) {
  auto settings = makeSettings();
  settings->setFileName("alice");
  // Written after the first binding, so the second setFileName finds a file on disk to move.
  writeFile("alice", "[General]\nstoreToKeychain=never\n");
  settings->setFileName("alice cooper");
  EXPECT_FALSE(fs::exists(fs::path(qtDir) / "alice"));
  EXPECT_EQ(readFile("alice cooper"), "[General]\nstoreToKeychain=never\n");
  EXPECT_EQ(opened(), (std::vector<std::string>{qtDir + "/alice", qtDir + "/alice cooper"}));
  // The old file object is written out and closed before the move.
  auto names = fake().callNames();
  auto sync = std::find(names.begin(), names.end(), "dos_qsettings_sync");
  auto del = std::find(names.begin(), names.end(), "dos_qsettings_delete");
  // The reverse search finds the last create, and base() points one past it, hence the - 1. With
  // create, sync, delete, create, base() is index 4 and reopen is index 3; a forward search would
  // stop at index 0.
  auto reopen = std::find(names.rbegin(), names.rend(), "dos_qsettings_create").base() - 1;
  EXPECT_TRUE(sync < del && del < reopen);
}

TEST_F(LocalAccountSettingsTest, SameNameReopensWithoutMoving) {
  auto settings = makeSettings();
  settings->setFileName("alice");
  writeFile("alice", "x");
  settings->setFileName("alice");
  EXPECT_EQ(readFile("alice"), "x");
  EXPECT_EQ(opened(), (std::vector<std::string>{qtDir + "/alice", qtDir + "/alice"}));
  EXPECT_EQ(fake().countOf("dos_qsettings_delete"), 1u);
}

TEST_F(LocalAccountSettingsTest, MissingOldFileOpensTheNewNameQuietly) {
  auto settings = makeSettings();
  settings->setFileName("alice");
  // No file named alice was put on disk, so there is nothing to move, yet the new binding must
  // still take effect.
  settings->setFileName("bob");
  EXPECT_EQ(settings->currentFileName(), "bob");
  EXPECT_EQ(opened().back(), qtDir + "/bob");
}

TEST_F(LocalAccountSettingsTest, RenameNeverOverwritesAnotherProfilesFile) {
  auto settings = makeSettings();
  settings->setFileName("alice");
  writeFile("alice", "mine");
  writeFile("bob", "theirs");
  // The target exists, so the move is refused and both files keep their text, but the object still
  // switches to bob.
  settings->setFileName("bob");
  EXPECT_EQ(readFile("bob"), "theirs");
  EXPECT_EQ(readFile("alice"), "mine");
  EXPECT_EQ(settings->currentFileName(), "bob");
}

TEST_F(LocalAccountSettingsTest, NamesThatWouldLeaveTheFolderAreEncodedOrRefused) {
  auto settings = makeSettings();
  settings->setFileName("../../etc/passwd");
  // The leading dot and the slashes are encoded, which leaves a single path component inside
  // qtDir.
  EXPECT_EQ(opened().back(), qtDir + "/%2E.%2F..%2Fetc%2Fpasswd");
  auto before = opened().size();
  settings->setFileName("..");
  settings->setFileName("");
  // Neither name maps to a file, so nothing is opened and the earlier binding stays.
  // currentFileName gives the encoded form, not the account name passed in.
  EXPECT_EQ(opened().size(), before);
  EXPECT_EQ(settings->currentFileName(), "%2E.%2F..%2Fetc%2Fpasswd");
}

}  // namespace
}  // namespace settings_test
