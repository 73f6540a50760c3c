// The local backup carries and restores the settings a backup may hold, never the profile's
// identity nor its secrets: the backup of a profile that has not backed up its phrase yet
// holds no phrase, and a backup that names identity members or members of the wrong kind
// restores none of them; each restored setting is reported as "backedup.settings".
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "standin_fixture.h"

namespace standin_test {
namespace {

namespace fs = std::filesystem;

class StandinBackup : public StandinProfileTest {
 protected:
  std::string keyUid() { return call("settings_getSettings")["result"]["key-uid"]; }
  Json settings() { return call("settings_getSettings")["result"]; }
  // Writes a backup of this profile holding `members` as its settings; its path.
  fs::path backupHolding(const Json& members) {
    const fs::path path = dataFolder.parent_path() / "backup.json";
    std::ofstream(path) << Json{{"keyUid", keyUid()}, {"settings", members}}.dump();
    return path;
  }
  Json load(const fs::path& path) {
    return takeJson(LoadLocalBackup(Json{{"filePath", path.string()}}.dump().c_str()));
  }
  // The settings that "backedup.settings" reported since last asked, in order.
  Json reported() {
    Json out = Json::array();
    for (const auto& signal : signals())
      if (signal["type"] == "backedup.settings") out.push_back(signal["event"]["backedUpSettings"]);
    return out;
  }
};

TEST_F(StandinBackup, ABackupHoldsTheRestorableSettingsOnlyNeverThePhrase) {
  const Json before = settings();
  ASSERT_TRUE(before.contains("mnemonic"));  // not backed up yet
  EXPECT_EQ(takeJson(PerformLocalBackup()), (Json{{"error", ""}}));
  const fs::path file = dataFolder / "backups" / (keyUid() + ".json");
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  std::ifstream in(file);
  const Json backup = Json::parse(in);
  EXPECT_EQ(backup["keyUid"], keyUid());
  const Json& kept = backup["settings"];
  for (const char* member : {"mnemonic", "key-uid", "public-key", "address", "name",
                             "wallet-root-address", "dapps-address", "eip1581-address",
                             "installation-id"})
    EXPECT_FALSE(kept.contains(member)) << member;
  EXPECT_EQ(kept["currency"], before["currency"]);
  EXPECT_EQ(kept["display-name"], before["display-name"]);
  EXPECT_EQ(kept["preview-privacy?"], before["preview-privacy?"]);
  // Loaded back, it restores what it holds and reports each setting.
  signals();
  EXPECT_EQ(load(file), (Json{{"error", ""}}));
  EXPECT_EQ(reported().size(), kept.size());
  EXPECT_EQ(settings(), before);
}

TEST_F(StandinBackup, ARestoreTakesTheSettingsOfTheirKindAndRefusesIdentityAndWrongKinds) {
  const Json before = settings();
  const Json members = {
      // Restored: each of the kind the settings record reads.
      {"currency", "eur"},
      {"display-name", "Restored"},
      {"messages-from-contacts-only", true},
      {"url-unfurling-mode", 2},
      {"display-assets-below-balance-threshold", 7},
      {"gifs/recent-gifs", Json::array({{{"id", "g1"}}})},
      // Refused: the profile's identity and secrets.
      {"key-uid", "0xbad"},
      {"public-key", "0xbad"},
      {"address", "0xbad"},
      {"wallet-root-address", "0xbad"},
      {"dapps-address", "0xbad"},
      {"eip1581-address", "0xbad"},
      {"name", "Mallory"},
      {"mnemonic", "abandon abandon abandon"},
      {"installation-id", "0xbad"},
      // Refused: of the wrong kind, or no setting a backup carries.
      {"bio", 5},
      {"preview-privacy?", "yes"},
      {"auto-refresh-tokens-enabled", 1},
      {"test-networks-enabled?", true},
      {"fleet", "other"}};
  signals();
  EXPECT_EQ(load(backupHolding(members)), (Json{{"error", ""}}));
  EXPECT_EQ(reported(), (Json::array({{{"name", "currency"}, {"value", "eur"}},
                                      {{"name", "display-name"}, {"value", "Restored"}},
                                      {{"name", "messages-from-contacts-only"}, {"value", true}},
                                      {{"name", "url-unfurling-mode"}, {"value", 2}},
                                      {{"name", "display-assets-below-balance-threshold"},
                                       {"value", 7}},
                                      {{"name", "gifs/recent-gifs"},
                                       {"value", Json::array({{{"id", "g1"}}})}}})));
  Json expected = before;
  for (const char* member : {"currency", "display-name", "messages-from-contacts-only",
                             "url-unfurling-mode", "display-assets-below-balance-threshold",
                             "gifs/recent-gifs"})
    expected[member] = members[member];
  const Json after = settings();
  for (const auto& [key, value] : after.items()) EXPECT_EQ(value, expected[key]) << key;
  EXPECT_EQ(after.size(), expected.size());

  // After a restart the profile is who it was.
  const std::string uid = keyUid();
  standin_reset();
  initialize();
  take(LoginAccount(
      Json{{"password", "0xpw"}, {"keyUid", uid}, {"kdfIterations", 256000}}.dump().c_str()));
  signals();
  EXPECT_EQ(settings()["public-key"], before["public-key"]);
  EXPECT_EQ(settings()["key-uid"], uid);
}

TEST_F(StandinBackup, ABackupOfAnotherProfileOrOfAnotherFormIsRefused) {
  const fs::path path = dataFolder.parent_path() / "other.json";
  std::ofstream(path) << Json{{"keyUid", "0xother"}, {"settings", {{"currency", "eur"}}}}.dump();
  EXPECT_EQ(load(path), (Json{{"error", "the backup belongs to another profile"}}));
  std::ofstream(path, std::ios::trunc) << "[]";
  EXPECT_EQ(load(path), (Json{{"error", "cannot read the backup file"}}));
  EXPECT_TRUE(reported().empty());
}

}  // namespace
}  // namespace standin_test
