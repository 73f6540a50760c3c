// The main road of the product in one process, over the real bridge offscreen and the stand-in
// backend: a profile created, logged into again after a restart, and restored from its phrase;
// each time the node's login starts the messenger and the main module loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "backend/account_requests.h"
#include "core/logging/log_output.h"
#include "core/logging/sink_filter.h"
#include "global/local_account_settings.h"
#include "global/shared_types.h"
#include "global/text_helpers.h"
#include "libmirvok.h"
#include "services/general/service.h"
#include "support/client_fixture.h"

namespace {

constexpr const char* kPassword = "correct-horse-battery-staple";

class LoginRoad : public test_support::ClientTest {
 protected:
  services::accounts::Service& accounts() { return *controller().accountsService(); }

  // Waits for the messenger's start and answers its error text.
  std::string waitForMessenger(const std::vector<backend::ArgsPtr>& started) {
    EXPECT_TRUE(pumpUntil([&] { return !started.empty(); })) << "the messenger did not start";
    if (started.empty()) return "<none>";
    return backend::argsAs<global::ErrorArgs>(started.back())->error;
  }

  void expectLoaded() {
    EXPECT_EQ(controller().onboardingModule(), nullptr);
    EXPECT_TRUE(controller().mainModule()->isLoaded());
    for (const char* name : {"appSettings", "userProfile", "mainModule"})
      EXPECT_TRUE(rootContextHas(name)) << name;
  }

  // Neither the log nor the stand-in's recorder holds one of these texts.
  void expectNowhere(const std::vector<std::string>& secrets) {
    const std::string log = logText();
    const std::string recorded = standinCalls().dump();
    for (const auto& secret : secrets) {
      ASSERT_FALSE(secret.empty());
      EXPECT_EQ(log.find(secret), std::string::npos) << "a secret is in the log";
      EXPECT_EQ(recorded.find(secret), std::string::npos) << "a secret is in the recorder";
    }
  }
};

TEST_F(LoginRoad, ANewProfileIsCreatedLoggedIntoAndLoaded) {
  startClient();
  EXPECT_TRUE(accounts().openedAccounts().empty());
  EXPECT_TRUE(rootContextHas("onboardingModule"));
  EXPECT_FALSE(rootContextHas("mainModule"));

  const auto& started = watch(services::general::messengerStartedSignal);
  EXPECT_EQ(accounts().createAccountAndLogin(kPassword, {}, false), "");
  EXPECT_EQ(waitForMessenger(started), "");

  // The node's login came from the stand-in's own thread.
  const auto delivered = deliveredSignals();
  auto login = std::find_if(delivered.begin(), delivered.end(),
                            [](const auto& signal) { return signal.type == "node.login"; });
  ASSERT_NE(login, delivered.end());
  EXPECT_NE(login->thread, uiThread());

  // The profile's own settings file is bound, the messenger started once, the main window is up.
  const std::string name = accounts().loggedInAccount().name;
  ASSERT_FALSE(name.empty());
  auto settings = global::localAccountSettingsInstance();
  EXPECT_EQ(settings->currentFileName(), name);
  EXPECT_EQ(settings->settings()->path(), (dataDirectory / "qt" / name).string());
  EXPECT_EQ(callCount("tevuext_startMessenger"), 1u);
  expectLoaded();
  EXPECT_EQ(rootContextText("skipOnboardingContextProperty"), "false");
  // A started messenger is never started again.
  EXPECT_EQ(controller().tryStartMessenger(), "");
  EXPECT_FALSE(pumpUntil([&] { return started.size() > 1; }, std::chrono::milliseconds(200)));
  EXPECT_EQ(callCount("tevuext_startMessenger"), 1u);
  expectNowhere({kPassword, global::hashPassword(kPassword)});
}

TEST_F(LoginRoad, AfterARestartTheProfileIsListedAndLoggedInto) {
  startClient();
  {
    const auto& started = watch(services::general::messengerStartedSignal);
    ASSERT_EQ(accounts().createAccountAndLogin(kPassword, {}, false), "");
    ASSERT_EQ(waitForMessenger(started), "");
  }
  const std::string keyUid = accounts().loggedInAccount().keyUid;

  restartClient();
  EXPECT_FALSE(controller().resumeLogin());
  const auto listed = accounts().openedAccounts();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].keyUid, keyUid);
  const auto& started = watch(services::general::messengerStartedSignal);

  // A wrong password: the node refuses, nothing starts.
  accounts().login(listed[0], global::hashPassword("not the password"));
  ASSERT_TRUE(pumpUntil([&] { return logText().find("failed to login") != std::string::npos; }));
  const std::string log = logText();
  const std::size_t warning = log.find("failed to login");
  const std::string line = log.substr(warning, log.find('\n', warning) - warning);
  EXPECT_NE(line.find("wrongPassword=true"), std::string::npos) << line;
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(callCount("tevuext_startMessenger"), 0u);
  EXPECT_NE(controller().onboardingModule(), nullptr);

  // The right one starts the messenger and loads the main window.
  accounts().login(listed[0], global::hashPassword(kPassword));
  EXPECT_EQ(waitForMessenger(started), "");
  EXPECT_EQ(accounts().loggedInAccount().keyUid, keyUid);
  EXPECT_EQ(callCount("tevuext_startMessenger"), 1u);
  expectLoaded();
  expectNowhere({kPassword, global::hashPassword(kPassword)});
}

// A profile that has not backed its phrase up carries it in its settings, and "node.login"
// brings them; at TRACE, with the raw signals logged, neither the console nor the log file holds
// the phrase, at the first login or at the next one.
TEST_F(LoginRoad, AtTraceThePhraseOfTheLoginReachesNoLog) {
  const std::filesystem::path logFile = dataDirectory / "logs" / "trace.log";
  ASSERT_TRUE(core::logging::setLogFile(logFile.string()));
  startClient({"--LOG_LEVEL=TRACE"});
  core::logging::setMinLevels(core::logging::LogLevel::TRACE, core::logging::LogLevel::TRACE);
  {
    const auto& started = watch(services::general::messengerStartedSignal);
    ASSERT_EQ(accounts().createAccountAndLogin(kPassword, {}, false), "");
    ASSERT_EQ(waitForMessenger(started), "");
  }
  // The phrase as the backend keeps it, asked for past the client.
  char* reply =
      CallPrivateRPC(R"({"jsonrpc":"2.0","id":1,"method":"settings_getSettings","params":[]})");
  const auto settings = nlohmann::json::parse(reply)["result"];
  std::free(reply);
  const std::string phrase = settings.value("mnemonic", "");
  ASSERT_EQ(std::count(phrase.begin(), phrase.end(), ' '), 11) << "a phrase of twelve words";

  restartClient({"--LOG_LEVEL=TRACE"});
  core::logging::setMinLevels(core::logging::LogLevel::TRACE, core::logging::LogLevel::TRACE);
  const auto listed = accounts().openedAccounts();
  ASSERT_EQ(listed.size(), 1u);
  const auto& started = watch(services::general::messengerStartedSignal);
  accounts().login(listed[0], global::hashPassword(kPassword));
  ASSERT_EQ(waitForMessenger(started), "");
  stopClient();

  const std::string console = logText();
  EXPECT_NE(console.find("Raw signal data"), std::string::npos) << "the raw signals were logged";
  EXPECT_NE(console.find("node.login"), std::string::npos);
  std::ifstream in(logFile, std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(file.find("Raw signal data"), std::string::npos);
  for (const std::string& text : {console, file}) {
    EXPECT_EQ(text.find(phrase), std::string::npos) << "the phrase is in a log";
    // Nor any of its words next to each other.
    EXPECT_EQ(text.find(phrase.substr(0, phrase.find(' ', phrase.find(' ') + 1))),
              std::string::npos);
  }
  // The file stays in the test's folder, which goes with the test; nothing writes to it now.
  core::logging::setMinLevels(core::logging::LogLevel::TRACE, core::logging::LogLevel::NONE);
}

TEST_F(LoginRoad, ARestoredPhraseLogsIntoItsOwnProfileOnce) {
  startClient();
  const std::string phrase = accounts().getRandomMnemonic();
  ASSERT_FALSE(phrase.empty());
  const auto check = accounts().validateMnemonic(phrase);
  ASSERT_EQ(check.error, "");
  const auto keys = accounts().createAccountFromMnemonic(phrase, true);
  ASSERT_FALSE(keys.derivedAccounts.encryption.privateKey.empty());

  backend::RestoreAccountRequest request;
  request.mnemonic = phrase;
  request.createAccountRequest = accounts().buildCreateAccountRequest(kPassword, {}, false);
  const auto& started = watch(services::general::messengerStartedSignal);
  EXPECT_EQ(accounts().restoreAccountAndLogin(request), "");
  EXPECT_EQ(waitForMessenger(started), "");
  EXPECT_EQ(accounts().loggedInAccount().keyUid, check.keyUID);
  expectLoaded();

  EXPECT_EQ(accounts().restoreAccountAndLogin(request),
            "restoreAccountAndLogin failed: account already exists");
  expectNowhere({kPassword, global::hashPassword(kPassword), phrase,
                 keys.derivedAccounts.encryption.privateKey});
}

}  // namespace
