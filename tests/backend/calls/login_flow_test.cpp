// Profiles created, restored and logged into through the client's calls and
// the stand-in backend, as the accounts service will do it.
#include "backend/accounts.h"
#include "backend/lib_bindings.h"
#include "calls_fixture.h"

namespace backend::testing {
namespace {

using LoginFlow = CallsTest;

CreateAccountRequest createRequest(const std::filesystem::path& folder) {
  CreateAccountRequest request;
  request.rootDataDir = folder.string() + "/";
  request.kdfIterations = 256000;
  request.password = "0xhashedpassword";
  request.customizationColor = "primary";
  request.logLevel = "INFO";
  defaultApiConfig(request.apiConfig);
  return request;
}

RestoreAccountRequest restoreRequest(const std::filesystem::path& folder,
                                     const std::string& phrase) {
  RestoreAccountRequest request;
  request.mnemonic = phrase;
  request.createAccountRequest = createRequest(folder);
  return request;
}

TEST_F(LoginFlow, CreateRestoreLoginAndRestart) {
  openedAccounts(dataFolder.string(), InitializationOptions{});
  const std::string phrase = libGetRandomMnemonic();

  EXPECT_EQ(restoreAccountAndLogin(restoreRequest(dataFolder, phrase)).result,
            JsonNode::parse(R"({"error":""})"));
  auto received = signals();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0]["type"], "node.login");
  EXPECT_EQ(received[0]["event"]["error"], "");
  const std::string keyUid = received[0]["event"]["account"]["key-uid"];
  EXPECT_EQ(getActiveAccount().result["key-uid"], keyUid);

  // The same phrase in a fresh data folder gives the same key uid.
  auto otherFolder = makeDataFolder();
  openedAccounts(otherFolder.string(), InitializationOptions{});
  restoreAccountAndLogin(restoreRequest(otherFolder, phrase));
  EXPECT_EQ(signals().at(0)["event"]["account"]["key-uid"], keyUid);

  // A new profile beside it, then a restart of the library.
  openedAccounts(dataFolder.string(), InitializationOptions{});
  createAccountAndLogin(createRequest(dataFolder));
  ASSERT_EQ(signals().at(0)["event"]["error"], "");
  standin_reset();
  JsonNode accounts =
      openedAccounts(dataFolder.string(), InitializationOptions{}).result["accounts"];
  ASSERT_EQ(accounts.size(), 2u);
  EXPECT_EQ(accounts[0]["key-uid"], keyUid);
  EXPECT_EQ(getActiveAccount().result, JsonNode::object());

  LoginAccountRequest login;
  login.keyUid = keyUid;
  login.kdfIterations = 256000;
  login.password = "0xwrong";
  EXPECT_EQ(loginAccount(login).result["error"], "");
  login.password = "0xhashedpassword";
  loginAccount(login);
  received = signals();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0]["event"]["error"], "file is not a database");
  EXPECT_EQ(received[1]["event"]["error"], "");
  EXPECT_EQ(received[1]["event"]["account"]["key-uid"], keyUid);
  EXPECT_EQ(received[1]["event"]["settings"]["key-uid"], keyUid);

  // No password or phrase in any log line.
  EXPECT_EQ(consoleText().find("0xhashedpassword"), std::string::npos);
  EXPECT_EQ(consoleText().find(phrase), std::string::npos);
}

}  // namespace
}  // namespace backend::testing
