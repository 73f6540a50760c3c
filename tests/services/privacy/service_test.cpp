// The privacy service over the stand-in backend: the database password changes on a worker with
// both passwords hashed, every response gives one "passwordChanged", and the recovery phrase is
// removed only when the backend saved it.
#include "services/privacy/service.h"

#include <gtest/gtest.h>

#include <regex>

#include "core/tasks/start.h"
#include "global/text_helpers.h"
#include "service_fixture.h"
#include "services/accounts/service.h"
#include "services/privacy/event_args.h"
#include "services/settings/service.h"
#include "support/standin_session.h"

namespace services::privacy {
namespace {

using core::json::JsonNode;
using testing::fake;

// Two distinct phrases that the tests can search for in the task text and the console, to show
// that neither password appears in plain form.
constexpr const char* kOld = "old secret words";
constexpr const char* kNew = "new secret words";

class PrivacyService : public testing::ServiceTest {
 protected:
  // Done once for the suite, before the first SetUp creates objects of these three classes.
  static void SetUpTestSuite() {
    declare(Service::staticClassInfo());
    declare(accounts::Service::staticClassInfo());
    declare(settings::Service::staticClassInfo());
  }

  void SetUp() override {
    ServiceTest::SetUp();
    record({passwordChanged, mnemonicRemoved});
    settingsService = settings::newService(bus);
    accountsService = accounts::newService(bus, pool);
    // Created last because it is handed the two other services; TearDown releases them in the
    // opposite order.
    service = newService(bus, settingsService, accountsService, pool);
  }
  void TearDown() override {
    service->release();
    accountsService->release();
    settingsService->release();
    ServiceTest::TearDown();
  }

  // Logs in at the backend with the hash, then gives the resulting key uid to the accounts
  // service. Both steps are needed: the backend checks the password, and the task takes its
  // accountId from the account set here.
  void logInAs(const std::string& password) {
    accounts::AccountDto account;
    account.keyUid = logIn(global::hashPassword(password));
    account.name = "alice";
    accountsService->setLoggedInAccount(account);
  }

  std::shared_ptr<OperationSuccessArgs> outcome(std::size_t index) {
    // at() throws when there are fewer events than expected, instead of reading past the end.
    return backend::argsAs<OperationSuccessArgs>(events.at(index).second);
  }

  std::shared_ptr<settings::Service> settingsService;
  std::shared_ptr<accounts::Service> accountsService;
  std::shared_ptr<Service> service;
};

TEST_F(PrivacyService, TheTaskCarriesOnlyTheTwoDigests) {
  logInAs(kOld);
  // Builds and encodes the argument without starting the task, so the exact text meant for the
  // worker can be inspected.
  const std::string text = core::tasks::encodeTaskArg(service->changePasswordTaskArg(kOld, kNew));
  const JsonNode arg = JsonNode::parse(text);
  EXPECT_EQ(arg["accountId"], accountsService->loggedInAccount().keyUid);
  // regex_match has to cover the whole string: "0x" and 64 lower-case hex digits, 66 characters in
  // all.
  const std::regex digest("0x[0-9a-f]{64}");
  EXPECT_TRUE(std::regex_match(arg["currentPassword"].get<std::string>(), digest));
  EXPECT_TRUE(std::regex_match(arg["newPassword"].get<std::string>(), digest));
  EXPECT_EQ(arg["currentPassword"], global::hashPassword(kOld));
  EXPECT_EQ(arg["newPassword"], global::hashPassword(kNew));
  // Searches the whole encoded text, so a plain password in any other field would be found too.
  EXPECT_EQ(text.find(kOld), std::string::npos);
  EXPECT_EQ(text.find(kNew), std::string::npos);
}

TEST_F(PrivacyService, APasswordChangeOverTheBackend) {
  logInAs(kOld);
  service->changePassword(kOld, kNew);
  // changePassword only starts the task; the event appears once the worker's result has been
  // delivered.
  deliverTaskResults();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_TRUE(outcome(0)->success);
  EXPECT_EQ(outcome(0)->errorMsg, "");
  // The backend got the hashes (its recorder keeps their fingerprints).
  const JsonNode request = requestsTo("ChangeDatabasePasswordV2").back();
  EXPECT_EQ(request["oldPassword"], test_support::secretFingerprint(global::hashPassword(kOld)));
  EXPECT_EQ(request["newPassword"], test_support::secretFingerprint(global::hashPassword(kNew)));

  // The old password no longer opens the database.
  service->changePassword(kOld, "third");
  deliverTaskResults();
  // Events add up over the test, so the second attempt is at index 1.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_FALSE(outcome(1)->success);
  // The backend's own error text reaches the event unchanged.
  EXPECT_EQ(outcome(1)->errorMsg, "file is not a database");
  // Neither the password nor its hash may turn up in the console, even after a failed attempt.
  EXPECT_EQ(consoleText().find(kOld), std::string::npos);
  EXPECT_EQ(consoleText().find(global::hashPassword(kOld)), std::string::npos);
}

TEST_F(PrivacyService, EveryResponseGivesOneOutcome) {
  // An outer error decides first and is not logged. After that, success needs an inner "error"
  // that is present and either empty or null: {"error":null} succeeds, while {} fails with an
  // empty message. An inner text is passed on and logged, and a number or an object there gives a
  // fixed message. A reply without the outer "error", or with a result that is no object, fails
  // with the reader's message.
  const struct {
    const char* response;
    bool success;
    const char* errorMsg;  // nullptr: the reader's message (not empty)
    std::size_t logLines;
  } cases[] = {
      {R"({"error":"boom","result":""})", false, "boom", 0},
      {R"({"error":"","result":{"error":""}})", true, "", 0},
      {R"({"error":"","result":{"error":null}})", true, "", 0},
      {R"({"error":"","result":{}})", false, "", 0},
      {R"({"error":"","result":{"error":"wrong password"}})", false, "wrong password", 1},
      {R"({"error":"","result":{"error":5}})", false, "unexpected reply of the password change", 1},
      {R"({"error":"","result":{"error":{"code":1}}})", false,
       "unexpected reply of the password change", 1},
      {"not json", false, nullptr, 1},
      {R"({"result":{"error":""}})", false, nullptr, 1},
      {R"({"error":"","result":"done"})", false, nullptr, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.response);
    // Both are emptied for each row, so that index 0 and the number of log lines belong to this
    // response alone.
    events.clear();
    clearConsole();
    // Calls the slot by name with the raw text, so no worker or backend takes part.
    fake().callSlot(service->vptr(), "onChangeDatabasePasswordResponse", {std::string(c.response)});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(outcome(0)->success, c.success);
    if (c.errorMsg != nullptr) {
      EXPECT_EQ(outcome(0)->errorMsg, c.errorMsg);
    } else {
      EXPECT_FALSE(outcome(0)->errorMsg.empty());
    }
    const auto lines = errorLines("procName=changePassword");
    EXPECT_EQ(lines.size(), c.logLines);
    for (const auto& line : lines)
      EXPECT_NE(line.find("privacy-service"), std::string::npos) << line;
  }
}

TEST_F(PrivacyService, TheRecoveryPhraseIsRemovedOnlyWhenSaved) {
  // Nobody is logged in: the save fails and the phrase stays.
  settingsService->settings.mnemonic = "alpha beta gamma";
  service->removeMnemonic();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(service->getMnemonic(), "alpha beta gamma");
  const auto lines = errorLines("procName=removeMnemonic");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("an error occurred removing mnemonic"), std::string::npos) << lines[0];

  logInAs(kOld);
  // The phrase is still there from the failed attempt; the login is what lets this save succeed.
  service->removeMnemonic();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, std::string_view(mnemonicRemoved));
  EXPECT_EQ(service->getMnemonic(), "");
  // Removal is an ordinary save of the setting with an empty text as its value.
  EXPECT_EQ(rpcRequests().back()["params"], JsonNode::parse(R"(["mnemonic",""])"));
}

}  // namespace
}  // namespace services::privacy
