/*
 * Checks the helpers that turn account names and public keys into file names, move a settings file
 * and join paths, and the error reporting of SettingsFile. The name tests are tables of input and
 * expected file name, where nullopt means that no file may be used. The move test works on real
 * files, while the sync test feeds status codes through the fake bridge and counts the messages on
 * the console.
 */
#include "global/settings_file.h"

#include <fstream>

#include "core/logging/log_fixture.h"
#include "settings_fixture.h"

namespace settings_test {
namespace {

namespace fs = std::filesystem;

TEST(SettingsFileName, PlainNamesMapToThemselvesAndPathsAreEncoded) {
  // Slashes, control characters and a leading dot become %XX, for example a tab (byte 9) becomes
  // %09. Percent signs, backslashes, spaces, later dots and UTF-8 letters stay, so ordinary names
  // keep their files.
  struct Case {
    std::string name;
    std::optional<std::string> file;
  } cases[] = {
      {"alice", "alice"},
      {"Alice Cooper 2", "Alice Cooper 2"},
      {"zoë%20", "zoë%20"},
      {"a.b.", "a.b."},
      {"a/b", "a%2Fb"},
      {".hidden", "%2Ehidden"},
      {"..x", "%2E.x"},
      {std::string("a\0b", 3), "a%00b"},
      {"tab\there\n", "tab%09here%0A"},
      {"back\\slash", "back\\slash"},
      {"", std::nullopt},
      {".", std::nullopt},
      {"..", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(global::settingsFileNameForName(c.name), c.file) << c.name;
}

TEST(SettingsFileName, NamesOfTheClientsOwnFilesAreEncoded) {
  // Encoding one character is enough to avoid a clash: the first one for "global" and for 0x
  // followed by hex digits (g is byte 0x67, 0 is 0x30), the dot for a name ending in .lock. The
  // match is exact and case sensitive. ".lock" meets two rules but its dot is encoded once.
  struct Case {
    std::string name;
    std::string file;
  } cases[] = {
      // The app-wide file, a sensitive-settings file, the settings store's lock files.
      {"global", "%67lobal"},
      {"0x04abCD", "%30x04abCD"},
      {"global.lock", "global%2Elock"},
      {"alice.lock", "alice%2Elock"},
      {".lock", "%2Elock"},
      // Near misses keep their names.
      {"Global", "Global"},
      {"globals", "globals"},
      {"my global", "my global"},
      {"0x", "0x"},
      {"0xzz", "0xzz"},
      {"lock", "lock"},
      {"a.locks", "a.locks"},
  };
  for (const auto& c : cases) EXPECT_EQ(global::settingsFileNameForName(c.name), c.file) << c.name;
}

TEST(SettingsFileName, PublicKeysMustHaveTheirForm) {
  EXPECT_EQ(global::settingsFileNameForPublicKey("0x04abCD"), "0x04abCD");
  // A malformed key is refused, not encoded. At least one hex digit must follow 0x, and the whole
  // text must match, so a trailing newline is enough to fail.
  for (const char* bad : {"", "0x", "04ab", "0x04/..", "0x04ab\n", ".."})
    EXPECT_EQ(global::settingsFileNameForPublicKey(bad), std::nullopt) << bad;
}

class MoveSettingsFileTest : public SettingsTest {};

TEST_F(MoveSettingsFileTest, MovesButNeverReplaces) {
  fs::create_directories(qtDir);
  const std::string a = qtDir + "/a", b = qtDir + "/b", c = qtDir + "/c";
  std::ofstream(a) << "A";
  std::ofstream(b) << "B";
  // An existing target makes the move fail with both files untouched.
  EXPECT_FALSE(global::moveSettingsFile(a, b));
  EXPECT_EQ(logtest::readFile(a), "A");
  EXPECT_EQ(logtest::readFile(b), "B");
  EXPECT_TRUE(global::moveSettingsFile(a, c));
  EXPECT_FALSE(fs::exists(a));
  EXPECT_EQ(logtest::readFile(c), "A");
  EXPECT_FALSE(global::moveSettingsFile(qtDir + "/missing", qtDir + "/d"));
  EXPECT_FALSE(fs::exists(qtDir + "/d"));
}

// What the bridge answers after each sync, and whether that sync gets the ERROR: the first
// failure of a run of failures does, the rest of the run does not, and a failure after a sync
// that worked starts a new run.
class SettingsFileSync : public logtest::LogTest {};

TEST_F(SettingsFileSync, AFileThatCannotBeWrittenIsReportedOnceUntilAWriteWorks) {
  // The expected running total of reports is 0, 1, 1, 1, 1, 1, 2. A format error straight after an
  // access error stays silent, because a run is made of failures of any kind.
  struct Step {
    int64_t status;
    bool reported;
  } steps[] = {
      {DosSettingsNoError, false},     {DosSettingsAccessError, true},
      {DosSettingsAccessError, false}, {DosSettingsFormatError, false},
      {DosSettingsNoError, false},     {DosSettingsNoError, false},
      {DosSettingsFormatError, true},
  };
  core::logging::setMinLevels(core::logging::LogLevel::INFO, core::logging::LogLevel::INFO);
  fake().clearCalls();  // the fake bridge is in place before the file is opened
  const std::string path = (dir / "qt" / "global").string();
  global::SettingsFile file(path);
  std::size_t reports = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.status);
    // Queued before sync(), which asks the bridge for the status to learn whether the write
    // worked.
    fake().queueResult("dos_qsettings_status", step.status);
    file.sync();
    const std::string console = consoleText();
    std::size_t now = 0;
    for (std::size_t at = console.find("settings file not saved"); at != std::string::npos;
         at = console.find("settings file not saved", at + 1))
      ++now;
    // The console text accumulates over the steps, so a new report shows as one more than the
    // previous total.
    EXPECT_EQ(now, reports + (step.reported ? 1 : 0));
    reports = now;
  }
  const std::string console = consoleText();
  EXPECT_NE(console.find("ERR "), std::string::npos) << console;
  EXPECT_NE(console.find("file=" + path), std::string::npos) << console;
  EXPECT_NE(console.find("error=\"access error\""), std::string::npos) << console;
  EXPECT_NE(console.find("error=\"format error\""), std::string::npos) << console;
}

// A slash already at the end of the folder is not doubled.
TEST(SettingsFilePath, JoinsWithOneSlash) {
  EXPECT_EQ(global::joinPath("/data/qt", "x"), "/data/qt/x");
  EXPECT_EQ(global::joinPath("/data/qt/", "x"), "/data/qt/x");
}

}  // namespace
}  // namespace settings_test
