// A store file that does not parse is moved aside, never written over, and the profile list is
// listed again from the files that stay, so that no profile vanishes from it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "standin_fixture.h"

namespace standin_test {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The files beside `path` that it was moved aside to.
std::vector<fs::path> asideOf(const fs::path& path) {
  std::vector<fs::path> found;
  const std::string prefix = path.filename().string() + ".unreadable-";
  for (const auto& entry : fs::directory_iterator(path.parent_path()))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  return found;
}

class StandinStoreRecovery : public StandinTest {
 protected:
  // Creates a profile of that name and waits for its login; its key uid.
  std::string create(const std::string& name, const std::string& password) {
    Json request = {{"rootDataDir", dataFolder.string() + "/"},
                    {"kdfIterations", 256000},
                    {"displayName", name},
                    {"password", password},
                    {"customizationColor", "blue"}};
    EXPECT_EQ(takeJson(CreateAccountAndLogin(request.dump().c_str())), (Json{{"error", ""}}));
    const auto received = signals();
    EXPECT_EQ(received.size(), 1u);
    return received.empty() ? "" : received[0]["event"]["account"].value("key-uid", "");
  }

  static std::vector<std::string> listed(const Json& accounts) {
    std::vector<std::string> names;
    for (const auto& account : accounts) names.push_back(account.value("name", ""));
    return names;
  }
};

TEST_F(StandinStoreRecovery, AnUnreadableProfileListIsMovedAsideAndListedAgain) {
  struct Case {
    const char* what;
    std::string (*damage)(const std::string& text);
  } cases[] = {
      {"truncated", [](const std::string& text) { return text.substr(0, text.size() / 2); }},
      {"empty", [](const std::string&) { return std::string(); }},
      {"not a list", [](const std::string&) { return std::string(R"({"accounts": []})"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dataFolder = makeFolder();
    initialize();
    const std::string alice = create("alice", "0xalice");
    const std::string bob = create("bob", "0xbob");
    const fs::path list = dataFolder / "accounts.json";
    const std::string damaged = c.damage(readFile(list));
    writeFile(list, damaged);

    standin_reset();
    testing::internal::CaptureStderr();
    const Json accounts = initialize()["accounts"];
    const std::string errors = testing::internal::GetCapturedStderr();

    // The damaged file is kept as it was, beside the rebuilt one, and said so once.
    const auto aside = asideOf(list);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), damaged);
    EXPECT_EQ(errors.rfind("ERROR ", 0), 0u) << errors;
    EXPECT_NE(errors.find(list.string() + " cannot be read; moved aside to " +
                          aside[0].filename().string()),
              std::string::npos)
        << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;

    // Both profiles are listed again (in key uid order), with what their settings tell and
    // the defaults of the rest, and they log in as before.
    ASSERT_EQ(accounts.size(), 2u);
    const bool aliceFirst = alice < bob;
    EXPECT_EQ(accounts[aliceFirst ? 0 : 1]["key-uid"], alice);
    EXPECT_EQ(accounts[aliceFirst ? 0 : 1]["name"], "alice");
    EXPECT_EQ(accounts[aliceFirst ? 1 : 0]["name"], "bob");
    EXPECT_EQ(accounts[0]["customizationColor"], "primary");
    EXPECT_EQ(accounts[0]["kdfIterations"], 256000);
    EXPECT_EQ(Json::parse(readFile(list)), accounts);
    Json login = {{"password", "0xalice"}, {"keyUid", alice}, {"kdfIterations", 256000}};
    take(LoginAccount(login.dump().c_str()));
    const auto received = signals();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0]["event"]["error"], "");

    // A later create keeps them.
    create("carol", "0xcarol");
    auto names = listed(initialize()["accounts"]);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"alice", "bob", "carol"}));
    EXPECT_EQ(asideOf(list).size(), 1u);
  }
}

// What cannot be read of a profile's own files takes its default, and those files too are
// moved aside rather than written over.
TEST_F(StandinStoreRecovery, ProfilesWithoutReadableSettingsAreListedByTheirKeyUid) {
  initialize();
  const std::string alice = create("alice", "0xalice");
  const std::string bob = create("bob", "0xbob");
  const std::string carol = create("carol", "0xcarol");
  writeFile(dataFolder / "accounts.json", "[{\"name\": \"al");
  fs::remove(dataFolder / "settings" / (bob + ".json"));
  writeFile(dataFolder / "settings" / (carol + ".json"), "{\"name\": \"ca");
  writeFile(dataFolder / "keystore" / "not-a-key-uid.json", "{}");

  standin_reset();
  testing::internal::CaptureStderr();
  const Json accounts = initialize()["accounts"];
  const std::string errors = testing::internal::GetCapturedStderr();
  std::map<std::string, std::string> nameOf;
  for (const auto& account : accounts) nameOf[account["key-uid"]] = account["name"];
  EXPECT_EQ(nameOf,
            (std::map<std::string, std::string>{{alice, "alice"}, {bob, bob}, {carol, carol}}));
  EXPECT_EQ(asideOf(dataFolder / "settings" / (carol + ".json")).size(), 1u);
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 2) << errors;
  EXPECT_FALSE(fs::exists(dataFolder / "settings" / (carol + ".json")));
}

}  // namespace
}  // namespace standin_test
