// A store file that does not parse is moved aside, never written over, and the profile list is
// listed again from the files that stay, so that no profile vanishes from it. The same holds
// for every store of a profile: the messenger's files, the chat key registry and the wallet,
// whose key pair a login rebuilds from the key store.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <utility>

#include "standin_fixture.h"

namespace standin_test {
namespace {

namespace fs = std::filesystem;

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

  // A fresh data folder with one profile, alice; her key uid.
  std::string freshAlice() {
    standin_reset();
    dataFolder = makeFolder();
    initialize();
    return create("alice", "0xalice");
  }

  // A new run that logs into the profile: the login's signals and what was said on standard
  // error meanwhile.
  std::pair<std::vector<Json>, std::string> restartAndLogIn(const std::string& uid,
                                                            const std::string& password) {
    standin_reset();
    initialize();
    testing::internal::CaptureStderr();
    take(LoginAccount(
        Json{{"password", password}, {"keyUid", uid}, {"kdfIterations", 256000}}.dump().c_str()));
    auto received = signals();
    return {std::move(received), testing::internal::GetCapturedStderr()};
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
    const std::string damaged = c.damage(fileBytes(list));
    writeFile(list, damaged);

    standin_reset();
    testing::internal::CaptureStderr();
    const Json accounts = initialize()["accounts"];
    const std::string errors = testing::internal::GetCapturedStderr();

    // The damaged file is kept as it was, beside the rebuilt one, and said so once.
    const auto aside = asideOf(list);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fileBytes(aside[0]), damaged);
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
    EXPECT_EQ(Json::parse(fileBytes(list)), accounts);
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

const std::string kChat = "0x04" + std::string(128, 'a');

// The chat key's short form, which registers it in the chat key registry.
std::string shortKeyOfChat() {
  return take(MultiformatSerializePublicKey(("0xe701" + kChat.substr(2)).c_str(), "z"));
}

// A profile whose every store holds something, logged in: the messenger's files (a contact, a
// chat with a message and a reaction, a notification, a community, a peer), the chat key
// registry and the wallet. Its key uid.
std::string seedEveryStore(const fs::path& folder) {
  createProfile(folder);
  standin_wait_idle();
  const Json seed = {
      {"contacts", {{{"id", kChat}, {"displayName", "Ann"}}}},
      {"chats", {{{"id", kChat}, {"chatType", 1}, {"active", true}}}},
      {"messages",
       {{{"id", "0xm1"}, {"chatId", kChat}, {"localChatId", kChat}, {"text", "hi"}, {"clock", 1}}}},
      {"reactions", {{{"id", "0xr1"}, {"chatId", kChat}, {"messageId", "0xm1"}, {"emoji", "+1"}}}},
      {"notifications", {{{"id", "n1"}, {"type", 5}, {"timestamp", 1}, {"read", false}}}},
      {"communities", {{{"id", "0xc1"}, {"name", "Club"}, {"joined", true}}}}};
  EXPECT_EQ(standin_seed_messenger(seed.dump().c_str()), 1);
  EXPECT_FALSE(take(standin_peer_create("Bob")).empty());
  EXPECT_EQ(shortKeyOfChat().rfind("zQ3sh", 0), 0u);
  return call("settings_getSettings")["result"]["key-uid"].get<std::string>();
}

// Something new for the store of a case, so that its file is written again.
Json seedOf(const std::string& what) {
  if (what == "chats") return {{"chats", {{{"id", kChat}, {"chatType", 1}, {"active", true}}}}};
  if (what == "contacts") return {{"contacts", {{{"id", kChat}, {"displayName", "Ann"}}}}};
  if (what == "communities") return {{"communities", {{{"id", "0xc2"}, {"name", "Two"}}}}};
  if (what == "notifications") return {{"notifications", {{{"id", "n2"}, {"type", 5}}}}};
  if (what == "messages")
    return {{"messages", {{{"id", "0xm2"}, {"chatId", kChat}, {"text", "again"}, {"clock", 2}}}}};
  if (what == "reactions")
    return {{"reactions", {{{"id", "0xr2"}, {"chatId", kChat}, {"messageId", "0xm1"}}}}};
  return Json::object();
}

TEST_F(StandinStoreRecovery, EachUnreadableStoreIsMovedAsideAndTheNextRunWorks) {
  const Json notificationsPage = {
      {{"cursor", ""}, {"limit", 10}, {"activityTypes", {5}}, {"readType", 3}}};
  struct Case {
    const char* what;
    std::string file;  // below the profile's messenger folder, or "/" and below the data folder
    // The call that reads the store in the next run, and what it answers of it then.
    std::function<Json()> read;
    Json expected;
  } cases[] = {
      {"chats", "chats.json", [] { return call("tevuext_activeChats")["result"]; }, Json::array()},
      {"contacts", "contacts.json", [] { return call("tevuext_contacts")["result"]; },
       Json::array()},
      {"communities", "communities.json", [] { return call("tevuext_communities")["result"]; },
       Json::array()},
      {"notifications", "notifications.json",
       [&] {
         return call("tevuext_activityCenterNotifications",
                     notificationsPage)["result"]["notifications"];
       },
       Json::array()},
      {"messages", "messages/" + sha256Hex(kChat) + ".json",
       [] {
         return call("tevuext_chatMessages", {kChat, "", 10})["result"]["messages"];
       },
       Json::array()},
      {"reactions", "reactions/" + sha256Hex(kChat) + ".json",
       [] {
         return call("tevuext_emojiReactionsByChatID", {kChat, "", 10})["result"];
       },
       Json::array()},
      {"peers", "peers.json", [] { return Json(take(standin_peer_create("Bob")).size()); },
       Json(132)},
      {"chat keys", "/chat_keys.json", [] { return Json(shortKeyOfChat().substr(0, 5)); },
       Json("zQ3sh")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    standin_reset();
    dataFolder = makeFolder();
    initialize();
    const std::string uid = seedEveryStore(dataFolder);
    const fs::path path = c.file.starts_with("/") ? dataFolder / c.file.substr(1)
                                                  : dataFolder / "messenger" / uid / c.file;
    ASSERT_TRUE(fs::exists(path)) << path;
    const std::string damaged = fileBytes(path).substr(0, fileBytes(path).size() / 2);
    writeFile(path, damaged);

    // The next run: the store reads as missing, the file stays beside it, said so once.
    standin_reset();
    initialize();
    take(LoginAccount(
        Json{{"password", "0xpw"}, {"keyUid", uid}, {"kdfIterations", 256000}}.dump().c_str()));
    ASSERT_EQ(signals().at(0)["event"]["error"], "");
    testing::internal::CaptureStderr();
    EXPECT_EQ(c.read(), c.expected);
    const std::string errors = testing::internal::GetCapturedStderr();
    const auto aside = asideOf(path);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fileBytes(aside[0]), damaged);
    EXPECT_NE(errors.find(path.string() + " cannot be read; moved aside to " +
                          aside[0].filename().string()),
              std::string::npos)
        << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;

    // The store works on: what is stored now is written anew, the moved file stays as it was.
    ASSERT_EQ(standin_seed_messenger(seedOf(c.what).dump().c_str()), 1);
    EXPECT_EQ(shortKeyOfChat().rfind("zQ3sh", 0), 0u);
    EXPECT_FALSE(Json::parse(fileBytes(path), nullptr, false).is_discarded());
    EXPECT_EQ(fileBytes(aside[0]), damaged);
  }
}

// A wallet file that cannot be read does not keep the profile from its login: the key pair
// comes back from the key store with the addresses it had; a profile whose key store holds
// none fails its login with a clear error and keeps the moved file.
TEST_F(StandinStoreRecovery, AnUnreadableWalletFileGetsTheKeyPairBackAtTheNextLogin) {
  initialize();
  const std::string uid = seedEveryStore(dataFolder);
  signals();
  const Json before = call("accounts_getAccounts")["result"];
  ASSERT_EQ(before.size(), 2u);
  const fs::path wallet = dataFolder / "wallet" / (uid + ".json");
  writeFile(wallet, fileBytes(wallet).substr(0, 40));
  const Json login = {{"password", "0xpw"}, {"keyUid", uid}, {"kdfIterations", 256000}};

  standin_reset();
  initialize();
  testing::internal::CaptureStderr();
  take(LoginAccount(login.dump().c_str()));
  const auto loggedIn = signals();
  const std::string errors = testing::internal::GetCapturedStderr();
  ASSERT_EQ(loggedIn.size(), 1u);
  EXPECT_EQ(loggedIn[0]["event"]["error"], "");
  EXPECT_EQ(asideOf(wallet).size(), 1u);
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_EQ(call("accounts_getAccounts")["result"], before);

  // Without the key store's record there is nothing to rebuild from.
  const fs::path keystore = dataFolder / "keystore" / (uid + ".json");
  Json record = Json::parse(fileBytes(keystore));
  record.erase("keypair");
  writeFile(keystore, record.dump());
  writeFile(wallet, "{\"keypairs\": [");
  standin_reset();
  initialize();
  testing::internal::CaptureStderr();
  take(LoginAccount(login.dump().c_str()));
  const auto refused = signals();
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0]["event"]["error"],
            "the wallet of this profile cannot be read and its key pair cannot be rebuilt");
  EXPECT_EQ(asideOf(wallet).size(), 2u);
  EXPECT_EQ(call("accounts_getAccounts")["error"]["message"], "no account is logged in");
}

// The members of a settings row that make the profile who it is.
Json identityOf(const Json& settings) {
  Json identity = Json::object();
  for (const char* key : {"key-uid", "name", "public-key", "address", "wallet-root-address",
                          "dapps-address", "installation-id"})
    identity[key] = settings.contains(key) ? settings[key] : Json();
  return identity;
}

// A settings file cut, emptied, of another kind or gone does not give a profile without an
// identity: the login has it back from the profile list and the key store, and a setting saved
// then keeps it.
TEST_F(StandinStoreRecovery, ALostSettingsFileGivesTheProfileItsIdentityBack) {
  struct Case {
    const char* what;
    std::string (*damage)(const std::string& text);  // nullptr: the file is removed
    int errorLines;
  } cases[] = {
      {"truncated", [](const std::string& text) { return text.substr(0, text.size() / 3); }, 1},
      {"empty", [](const std::string&) { return std::string(); }, 1},
      {"not an object", [](const std::string&) { return std::string("[1, 2]"); }, 1},
      {"missing", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string uid = freshAlice();
    const Json before = identityOf(call("settings_getSettings")["result"]);
    ASSERT_EQ(before["name"], "alice");
    ASSERT_TRUE(before["public-key"].is_string());
    const fs::path settings = dataFolder / "settings" / (uid + ".json");
    std::string damaged;
    if (c.damage != nullptr) {
      damaged = c.damage(fileBytes(settings));
      writeFile(settings, damaged);
    } else {
      fs::remove(settings);
    }

    const auto [loggedIn, errors] = restartAndLogIn(uid, "0xalice");
    ASSERT_EQ(loggedIn.size(), 1u);
    EXPECT_EQ(loggedIn[0]["event"]["error"], "");
    EXPECT_EQ(identityOf(loggedIn[0]["event"]["settings"]), before);
    // The move says so once, and nothing else is said.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), c.errorLines) << errors;
    if (c.damage != nullptr) {
      const auto aside = asideOf(settings);
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(fileBytes(aside[0]), damaged);
    }
    // A setting saved now keeps the identity, in the file too.
    EXPECT_FALSE(call("settings_saveSetting", {"currency", "eur"}).contains("error"));
    const Json stored = Json::parse(fileBytes(settings));
    EXPECT_EQ(identityOf(stored), before);
    EXPECT_EQ(stored["currency"], "eur");
  }
}

// Without the key store's public record the identity cannot be made again: the login fails
// naming the settings file, and nothing is written in its place.
TEST_F(StandinStoreRecovery, ASettingsFileThatCannotBeRebuiltFailsTheLoginNamingIt) {
  initialize();
  const std::string uid = create("alice", "0xalice");
  const fs::path keystore = dataFolder / "keystore" / (uid + ".json");
  Json record = Json::parse(fileBytes(keystore));
  record.erase("keypair");
  writeFile(keystore, record.dump());
  const fs::path settings = dataFolder / "settings" / (uid + ".json");
  const std::string damaged = fileBytes(settings).substr(0, 30);
  writeFile(settings, damaged);

  const auto [refused, errors] = restartAndLogIn(uid, "0xalice");
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0]["event"]["error"], "the settings of this profile (" + settings.string() +
                                              ") cannot be read and its identity cannot be "
                                              "rebuilt");
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_FALSE(fs::exists(settings));
  const auto aside = asideOf(settings);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(fileBytes(aside[0]), damaged);
  EXPECT_EQ(call("settings_getSettings")["error"]["message"], "no account is logged in");
}

// A key store that lost its password hash is named as such, never taken for a wrong password;
// a wrong password on a sound key store still is one.
TEST_F(StandinStoreRecovery, AKeyStoreWithoutItsHashAnswersItsOwnError) {
  struct Case {
    const char* what;
    std::string (*damage)(const std::string& text);  // nullptr: the file is removed
    std::string password;
    const char* error;
  } cases[] = {
      {"truncated", [](const std::string& text) { return text.substr(0, text.size() / 2); },
       "0xalice", "the key store of this profile cannot be read"},
      {"empty", [](const std::string&) { return std::string(); }, "0xalice",
       "the key store of this profile cannot be read"},
      {"no hash", [](const std::string&) { return std::string(R"({"keypair": {}})"); }, "0xalice",
       "the key store of this profile cannot be read"},
      {"missing", nullptr, "0xalice", "the key store of this profile cannot be read"},
      {"sound, wrong password", [](const std::string& text) { return text; }, "0xwrong",
       "file is not a database"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string uid = freshAlice();
    const fs::path keystore = dataFolder / "keystore" / (uid + ".json");
    if (c.damage != nullptr)
      writeFile(keystore, c.damage(fileBytes(keystore)));
    else
      fs::remove(keystore);

    const auto refused = restartAndLogIn(uid, c.password).first;
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0]["event"]["error"], c.error);
    // A password change says the same.
    const Json change = {{"keyUID", uid}, {"oldPassword", c.password}, {"newPassword", "0xnew"}};
    EXPECT_EQ(takeJson(ChangeDatabasePasswordV2(change.dump().c_str())),
              (Json{{"error", c.error}}));
  }
}

}  // namespace
}  // namespace standin_test
