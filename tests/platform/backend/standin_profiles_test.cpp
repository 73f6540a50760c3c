#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "standin_fixture.h"

namespace standin_test {
namespace {

// The body shared by creating and restoring. An empty display name is sent on purpose by every
// caller, and the create test expects the profile to have a name all the same.
Json createRequest(const std::filesystem::path& folder, const std::string& password) {
  return {{"rootDataDir", folder.string() + "/"},
          {"kdfIterations", 256000},
          {"displayName", ""},
          {"password", password},
          {"customizationColor", "primary"}};
}

// A restore is a create request with the phrase added: the create fields are copied over one by
// one, so a change to createRequest reaches both.
Json restoreRequest(const std::filesystem::path& folder, const std::string& phrase,
                    const std::string& password) {
  Json request = {{"mnemonic", phrase}};
  Json create = createRequest(folder, password);
  for (auto& [key, value] : create.items()) request[key] = value;
  return request;
}

Json loginRequest(const std::string& keyUid, const std::string& password) {
  return {{"password", password}, {"keyUid", keyUid}, {"kdfIterations", 256000}};
}

using StandinProfiles = StandinTest;

TEST_F(StandinProfiles, FreshFolderHasNoProfileAndNoActiveAccount) {
  Json reply = initialize();
  // Compares the whole object, so an extra field in the reply fails too.
  EXPECT_EQ(reply, (Json{{"accounts", Json::array()}, {"error", ""}}));
  EXPECT_EQ(takeJson(GetActiveAccount()), Json::object());
  EXPECT_EQ(takeJson(Logout()), (Json{{"error", ""}}));
}

TEST_F(StandinProfiles, CreateLogsInFromTheLibraryThreadAndSurvivesARestart) {
  initialize();
  // The empty error means only that the request was accepted. Whether the login worked is read
  // from the node.login signal below.
  EXPECT_EQ(takeJson(CreateAccountAndLogin(createRequest(dataFolder, "0xsecret").dump().c_str())),
            (Json{{"error", ""}}));
  auto received = signals();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0]["type"], "node.login");
  const Json& event = received[0]["event"];
  EXPECT_EQ(event["error"], "");
  std::string keyUid = event["account"]["key-uid"];
  // Room for "0x" and 64 hex digits: 2 + 64 = 66.
  EXPECT_EQ(keyUid.size(), 66u);
  EXPECT_FALSE(event["account"]["name"].get<std::string>().empty());
  EXPECT_EQ(event["settings"]["key-uid"], keyUid);
  EXPECT_EQ(takeJson(GetActiveAccount())["key-uid"], keyUid);

  // A restart of the library: the profile is still listed and can log in.
  standin_reset();
  Json accounts = initialize()["accounts"];
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_EQ(accounts[0]["key-uid"], keyUid);
  EXPECT_EQ(takeJson(GetActiveAccount()), Json::object());

  // A wrong password is still answered with an empty error, and the failure arrives in the signal.
  // Both logins are sent before the queue is read, so the signals must come in the order of the
  // calls.
  EXPECT_EQ(takeJson(LoginAccount(loginRequest(keyUid, "0xwrong").dump().c_str())),
            (Json{{"error", ""}}));
  EXPECT_EQ(takeJson(LoginAccount(loginRequest(keyUid, "0xsecret").dump().c_str())),
            (Json{{"error", ""}}));
  received = signals();
  ASSERT_EQ(received.size(), 2u);
  // The failed login's event holds the error and nothing else, with no account or settings beside
  // it.
  EXPECT_EQ(received[0]["event"], (Json{{"error", "file is not a database"}}));
  EXPECT_EQ(received[1]["event"]["error"], "");
  EXPECT_EQ(received[1]["event"]["account"]["key-uid"], keyUid);
}

TEST_F(StandinProfiles, TheSamePhraseRestoresTheSameKeyUidInAnotherFolder) {
  std::string phrase = take(GetRandomMnemonic());
  // The key uid is worked out from the phrase alone, before any profile exists, and both restores
  // must arrive at it.
  std::string expected = takeJson(ValidateMnemonic(phrase.c_str()))["keyUID"];

  std::vector<std::string> keyUids;
  for (int run = 0; run < 2; ++run) {
    auto folder = makeFolder();
    // Each run starts from a reset and an empty folder, as a second restore of the same phrase in
    // one folder is refused.
    standin_reset();
    initialize(folder);
    EXPECT_EQ(
        takeJson(RestoreAccountAndLogin(restoreRequest(folder, phrase, "0xpw").dump().c_str())),
        (Json{{"error", ""}}));
    auto received = signals();
    ASSERT_EQ(received.size(), 1u);
    keyUids.push_back(received[0]["event"]["account"]["key-uid"]);
    // "0x04" and 128 hex digits make 132 characters, the text of an uncompressed public key of 65
    // bytes.
    EXPECT_EQ(received[0]["event"]["settings"]["public-key"].get<std::string>().size(), 132u);
  }
  EXPECT_EQ(keyUids[0], expected);
  EXPECT_EQ(keyUids[1], expected);
}

TEST_F(StandinProfiles, RefusedRequestsAnswerAtOnceWithAnError) {
  initialize();
  std::string phrase = take(GetRandomMnemonic());
  // The calls run in order while the array is being filled, so all the replies are in before the
  // loop checks the first.
  struct Case {
    const char* name;
    std::string reply;
  } cases[] = {
      {"not JSON", take(CreateAccountAndLogin("{not json"))},
      {"no password", take(CreateAccountAndLogin(createRequest(dataFolder, "").dump().c_str()))},
      {"bad phrase",
       take(RestoreAccountAndLogin(restoreRequest(dataFolder, "one two", "0xpw").dump().c_str()))},
      {"unknown profile", take(LoginAccount(loginRequest("0xabc", "0xpw").dump().c_str()))},
      {"null request", take(LoginAccount(nullptr))},
  };
  for (const auto& c : cases) {
    Json reply = Json::parse(c.reply);
    EXPECT_FALSE(reply["error"].get<std::string>().empty()) << c.name;
  }
  // A request refused at once sends no signal, unlike a login with a wrong password, which is
  // accepted and then reported as failed.
  EXPECT_TRUE(signals().empty());

  // The same phrase twice in one folder is refused the second time.
  take(RestoreAccountAndLogin(restoreRequest(dataFolder, phrase, "0xpw").dump().c_str()));
  // Clears the signal of the first restore.
  signals();
  EXPECT_EQ(
      takeJson(RestoreAccountAndLogin(restoreRequest(dataFolder, phrase, "0xpw").dump().c_str())),
      (Json{{"error", "account already exists"}}));
}

TEST_F(StandinProfiles, PasswordIsStoredOnlyAsASaltedHashInOwnerOnlyFiles) {
  initialize();
  const std::string password = "0xverysecretpasswordhash";
  take(CreateAccountAndLogin(createRequest(dataFolder, password).dump().c_str()));
  signals();
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    // Looks for the password as plain text in every regular file under the data folder, so a file
    // added later is covered as well.
    EXPECT_EQ(text.str().find(password), std::string::npos) << entry.path();
    struct stat info {};
    ASSERT_EQ(stat(entry.path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << entry.path();
  }
  // Keeps the loop from passing over an empty folder. A change that stores another file has to
  // raise this count.
  EXPECT_EQ(files, 4);  // accounts, key store, settings, wallet
}

TEST_F(StandinProfiles, PasswordChangeAndDeletion) {
  initialize();
  take(CreateAccountAndLogin(createRequest(dataFolder, "0xold").dump().c_str()));
  std::string keyUid = signals().at(0)["event"]["account"]["key-uid"];
  Json change = {{"keyUID", keyUid}, {"oldPassword", "0xbad"}, {"newPassword", "0xnew"}};
  // Unlike a login, a password change reports a wrong password in its direct reply.
  EXPECT_EQ(takeJson(ChangeDatabasePasswordV2(change.dump().c_str()))["error"],
            "file is not a database");
  change["oldPassword"] = "0xold";
  EXPECT_EQ(takeJson(ChangeDatabasePasswordV2(change.dump().c_str()))["error"], "");
  take(LoginAccount(loginRequest(keyUid, "0xnew").dump().c_str()));
  EXPECT_EQ(signals().at(0)["event"]["error"], "");

  Json remove = {{"keyUID", keyUid}, {"keyStoreDir", "/"}};
  EXPECT_EQ(takeJson(DeleteMultiaccount(remove.dump().c_str()))["error"], "");
  EXPECT_EQ(initialize()["accounts"], Json::array());
  // Deleting the profile that is logged in also leaves no active account.
  EXPECT_EQ(takeJson(GetActiveAccount()), Json::object());
}

TEST_F(StandinProfiles, ACardRestoreOpensWithTheCardsEncryptionKey) {
  initialize();
  // The phrase is empty because the keys come from the card data added next. The password given
  // here does not open the profile, as the two logins below show.
  Json request = restoreRequest(dataFolder, "", "0xignored");
  request["quenlet"] = {{"keyUID", "0xcard"},
                        {"address", "0xmaster"},
                        {"whisperPublicKey", "0x04" + std::string(128, 'a')},
                        {"encryptionPublicKey", "0x04encryption"},
                        {"walletXPub", "xpub1"}};
  EXPECT_EQ(takeJson(RestoreAccountAndLogin(request.dump().c_str()))["error"], "");
  EXPECT_EQ(signals().at(0)["event"]["account"]["key-uid"], "0xcard");
  take(LoginAccount(loginRequest("0xcard", "0xignored").dump().c_str()));
  take(LoginAccount(loginRequest("0xcard", "0x04encryption").dump().c_str()));
  auto received = signals();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0]["event"]["error"], "file is not a database");
  EXPECT_EQ(received[1]["event"]["error"], "");

  // The key uid changes together with the emptied key, so the refusal cannot come from 0xcard
  // existing already.
  request["quenlet"]["encryptionPublicKey"] = "";
  request["quenlet"]["keyUID"] = "0xother";
  EXPECT_EQ(takeJson(RestoreAccountAndLogin(request.dump().c_str()))["error"],
            "invalid quenlet data: encryptionPublicKey is missing");
}

TEST_F(StandinProfiles, ConvertingToTheCardKeepsOnlyTheFingerprintOfThePairingAndHidesIt) {
  initialize();
  take(CreateAccountAndLogin(createRequest(dataFolder, "0xold").dump().c_str()));
  std::string keyUid = signals().at(0)["event"]["account"]["key-uid"];
  Json data = {{"key-uid", keyUid}, {"kdfIterations", 256000}, {"quenlet-pairing", "pairingkey"}};
  const std::string text = data.dump();
  // The fourth argument is the current password and the fifth the new one. The wrong one is tried
  // first, and the same text then succeeds, so the failed try has not altered the profile's
  // password.
  EXPECT_EQ(
      takeJson(ConvertToQuenletAccount(text.c_str(), "{}", "uid", "0xbad", "0x04enc"))["error"],
      "file is not a database");
  EXPECT_EQ(
      takeJson(ConvertToQuenletAccount(text.c_str(), "{}", "uid", "0xold", "0x04enc"))["error"],
      "");
  // The profile shows that there is a pairing and keeps only the key's fingerprint.
  EXPECT_EQ(takeJson(GetActiveAccount())["quenlet-pairing"],
            test_support::secretFingerprint("pairingkey"));
  std::ifstream stored(dataFolder / "accounts.json");
  const std::string accounts((std::istreambuf_iterator<char>(stored)), {});
  // Finding the key uid proves the file was read. A missing file would give an empty string, and
  // the search for the pairing key would then pass without testing anything.
  EXPECT_NE(accounts.find(keyUid), std::string::npos);
  EXPECT_EQ(accounts.find("pairingkey"), std::string::npos);
  take(LoginAccount(loginRequest(keyUid, "0x04enc").dump().c_str()));
  EXPECT_EQ(signals().at(0)["event"]["error"], "");

  Json other = {{"key-uid", "0xsomeoneelse"}};
  // The current password is right by now, so only the foreign key uid can cause the refusal.
  EXPECT_EQ(takeJson(ConvertToQuenletAccount(other.dump().c_str(), "{}", "uid", "0x04enc",
                                             "0x04enc"))["error"],
            "the account data is not the logged-in profile's");
  const std::string calls = take(standin_calls());
  EXPECT_EQ(calls.find("pairingkey"), std::string::npos);
  // The field's name must be in the record, which shows that the call was recorded and its value
  // hidden, not the whole call left out.
  EXPECT_NE(calls.find("quenlet-pairing"), std::string::npos);
}

}  // namespace
}  // namespace standin_test
