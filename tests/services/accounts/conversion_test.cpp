// Moving the profile key pair onto the card and back, over the stand-in backend. These raise the
// process-wide profile-migration flag, so they live in a binary of their own; each test starts
// and ends with the flag down.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "backend/lib_bindings.h"
#include "backend/rpc.h"
#include "core/config/runtime_values.h"
#include "global/text_helpers.h"
#include "service_fixture.h"
#include "services/accounts/event_args.h"
#include "services/accounts/service.h"
#include "support/library_text.h"
#include "support/standin_session.h"

namespace services::accounts {
namespace {

using Strings = std::vector<std::string>;

// Also the key under which writePairings stores the card's entry. The lookup is by exact case.
constexpr const char* kUid = "c0ffee";
constexpr const char* kEncryptionKey = "0x04encryptionpublickey";

// A conversion runs in two steps: the call raises the migration flag and starts a task, and
// outcome() then delivers the task's result to the service's slot, which publishes the one event.
// Tests check the flag both between the steps and after them, because success leaves it up and
// failure lowers it.
class ProfileConversion : public testing::ServiceTest {
 protected:
  void SetUp() override {
    declare(Service::staticClassInfo());
    ServiceTest::SetUp();
    backend::profileMigrationInProgress = false;
    record({convertingProfileKeypair});
    service = newService(bus, pool);
  }
  // The flag belongs to the process and not to the service, so a successful conversion would leave
  // it raised for the next test.
  void TearDown() override {
    service->release();
    backend::profileMigrationInProgress = false;
    ServiceTest::TearDown();
  }

  // A profile restored from `phrase` with the password "pw", logged in and known to the service.
  void logIn(const std::string& phrase) {
    // Restoring logs the backend in, but the service learns its account only through
    // setLoggedInAccount, fed here from the login signal. An ASSERT that fails in this helper ends
    // the helper alone; the calling test goes on.
    backend::RestoreAccountRequest request;
    request.mnemonic = phrase;
    request.createAccountRequest = service->buildCreateAccountRequest("pw", {}, false);
    ASSERT_EQ(service->restoreAccountAndLogin(request), "");
    const auto received = signals();
    ASSERT_EQ(received.size(), 1u);
    service->setLoggedInAccount(toAccountDto(received[0]["event"]["account"]));
  }

  // The directory may not exist yet, and an ofstream does not create one. The stream is a
  // temporary, so the file is written and closed before the function returns.
  void writePairings(const std::string& content) {
    const std::filesystem::path file = core::config::published().quenletPairingsFile;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << content;
  }

  // Delivers the conversion's result; the success of the one event it gives.
  bool outcome() {
    // Wants exactly one event in the list, so a test that converts more than once must clear
    // events before each run. With no event it reports a failure and returns false instead of
    // calling back() on an empty list.
    deliverTaskResults();
    EXPECT_EQ(events.size(), 1u);
    if (events.empty()) return false;
    EXPECT_EQ(events.back().first, std::string_view(convertingProfileKeypair));
    return backend::argsAs<ResultArgs>(events.back().second)->success;
  }

  // True only for the exact message of a closed database. An RpcException with another text gives
  // false, so an unrelated failure is not taken for the migration block.
  static bool rpcRefused() {
    try {
      backend::callPrivateRPC("settings_getSettings");
      return false;
    } catch (const backend::RpcException& error) {
      return std::string(error.what()) == "db closed due to profile migration";
    }
  }

  std::shared_ptr<Service> service;
};

TEST_F(ProfileConversion, OntoTheCardKeepsThePairingAndRefusesEveryCallAfterwards) {
  logIn(test_support::takeText(GetRandomMnemonic()));
  // Two cards are stored, so that taking the first entry instead of the one for kUid would send
  // "otherkey" and fail.
  writePairings(
      R"({"other":{"key":"otherkey","index":1},"c0ffee":{"key":"pairingkey","index":0}})");
  service->convertRegularProfileKeypairToQuenlet(kUid, "pw", kEncryptionKey);
  // Raised before the result is delivered, so calls made while the conversion is still under way
  // are already covered.
  EXPECT_TRUE(backend::profileMigrationInProgress);
  EXPECT_TRUE(outcome());

  const auto requests = calls();
  // Points into requests, which therefore has to stay alive and unchanged for the checks below.
  const JsonNode* convert = nullptr;
  for (const auto& call : requests)
    if (call["export"] == "ConvertToQuenletAccount") convert = &call;
  ASSERT_NE(convert, nullptr);
  // The first argument is itself JSON text inside the recorded call, so it is parsed a second
  // time.
  const JsonNode accountData = JsonNode::parse((*convert)["args"][0].get<std::string>());
  Strings keys;
  for (const auto& [key, value] : accountData.items()) keys.push_back(key);
  // The list pins the members and their order. Sorted by name, kdfIterations would come first, so
  // the order seen is the one in which they were inserted.
  EXPECT_EQ(keys, (Strings{"key-uid", "kdfIterations", "quenlet-pairing"}));
  EXPECT_EQ(accountData["key-uid"], service->loggedInAccount().keyUid);
  EXPECT_EQ(accountData["kdfIterations"], 256000);
  EXPECT_EQ((*convert)["args"][1], "{}");
  EXPECT_EQ((*convert)["args"][2], kUid);
  // The recorder keeps fingerprints of the pairing key and the passwords only.
  EXPECT_EQ(requests.dump().find("pairingkey"), std::string::npos);
  EXPECT_EQ(accountData["quenlet-pairing"], test_support::secretFingerprint("pairingkey"));
  EXPECT_EQ((*convert)["args"][3], test_support::secretFingerprint(global::hashPassword("pw")));

  // The pairing must also have arrived in the backend's active account, not only in the request.
  EXPECT_EQ(JsonNode::parse(backend::libGetActiveAccount())["quenlet-pairing"],
            test_support::secretFingerprint("pairingkey"));
  // Success does not lower the flag: the profile stays closed to RPC calls from here on.
  EXPECT_TRUE(backend::profileMigrationInProgress);
  EXPECT_TRUE(rpcRefused());
}

TEST_F(ProfileConversion, WithoutAPairingForTheCardOnlyTheKeyUidAndIterationsGo) {
  logIn(test_support::takeText(GetRandomMnemonic()));
  // "C0FFEE" differs from kUid only in case and must not match. The member is then left out
  // altogether, not sent as an empty text.
  writePairings(R"({"C0FFEE":{"key":"k","index":0},"beef":{"key":"k2","index":1}})");
  service->convertRegularProfileKeypairToQuenlet(kUid, "pw", kEncryptionKey);
  EXPECT_TRUE(outcome());
  const auto requests = requestsTo("ConvertToQuenletAccount");
  ASSERT_EQ(requests.size(), 1u);
  Strings keys;
  for (const auto& [key, value] : requests[0].items()) keys.push_back(key);
  EXPECT_EQ(keys, (Strings{"key-uid", "kdfIterations"}));
}

// An empty argument does not raise to the caller. It ends like a refused conversion: an event with
// success false, the flag down and RPC calls working again.
TEST_F(ProfileConversion, ChecksFailBeforeTheBackendAndLowerTheFlagAgain) {
  logIn(test_support::takeText(GetRandomMnemonic()));
  writePairings("{}");
  struct Case {
    std::function<void()> run;
    std::string check;
  };
  // Each row empties one argument and leaves the others filled, so the logged check can only come
  // from that argument.
  const std::vector<Case> cases = {
      {[&] { service->convertRegularProfileKeypairToQuenlet("", "pw", kEncryptionKey); },
       "provided quenletUid must not be empty"},
      {[&] { service->convertRegularProfileKeypairToQuenlet(kUid, "pw", ""); },
       "provided new password must not be empty"},
      {[&] { service->convertQuenletProfileKeypairToRegular("", kEncryptionKey, "new"); },
       "provided mnemonic must not be empty"},
      {[&] { service->convertQuenletProfileKeypairToRegular("a phrase", "", "new"); },
       "provided password must not be empty"},
  };
  for (const auto& c : cases) {
    events.clear();
    c.run();
    EXPECT_FALSE(outcome()) << c.check;
    EXPECT_FALSE(backend::profileMigrationInProgress) << c.check;
    EXPECT_FALSE(rpcRefused()) << c.check;
    EXPECT_EQ(errorLines("errDescription=\"" + c.check + "\"").size(), 1u) << c.check;
  }
  // Counted over all four rows: neither conversion export was reached.
  EXPECT_EQ(countOf("ConvertToQuenletAccount"), 0u);
  EXPECT_EQ(countOf("ConvertToRegularAccount"), 0u);
  // The responses of failed checks are not read for their error: they end as unreadable.
  EXPECT_EQ(errorLines("error handilng migrated keypair response").size(), 4u);
}

TEST_F(ProfileConversion, TheSlotsTellSuccessFromTheReplysError) {
  logIn(test_support::takeText(GetRandomMnemonic()));
  writePairings("{}");
  struct Case {
    const char* reply;  // the backend's reply to ConvertToQuenletAccount
    bool success;
    std::string logged;  // "" : no ERROR record from the slot
  };
  // Only an error member that is present and empty means success. "{}" fails without a log line, a
  // filled error is logged with its text, and "[1]" is valid JSON of the wrong kind, so the slot
  // finds it unreadable.
  const std::vector<Case> cases = {
      {R"({"error":""})", true, ""},
      {R"({})", false, ""},
      {R"({"error":"refused"})", false, "errDesription=refused"},
      {"[1]", false, "error handilng migrated keypair response"},
      {"not json", false, "error handilng migrated keypair response"},
  };
  for (const auto& c : cases) {
    events.clear();
    // Cleared for each row, so the count after the loop covers just the last one, "not json".
    clearConsole();
    // The first row succeeds and leaves the flag raised; without the reset the next conversion
    // would start from that state.
    backend::profileMigrationInProgress = false;
    standin_script_reply("ConvertToQuenletAccount", c.reply);
    service->convertRegularProfileKeypairToQuenlet(kUid, "pw", kEncryptionKey);
    EXPECT_EQ(outcome(), c.success) << c.reply;
    EXPECT_EQ(backend::profileMigrationInProgress.load(), c.success) << c.reply;
    const auto lines = errorLines("procName=onConvertRegularProfileKeypairToQuenlet");
    if (c.logged.empty()) {
      EXPECT_TRUE(lines.empty()) << c.reply;
    } else {
      ASSERT_EQ(lines.size(), 1u) << c.reply;
      EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
    }
  }
  // A reply that cannot be read fails the task, which delivers the empty text.
  EXPECT_EQ(errorLines("error converting profile keypair to quenlet keypair: ").size(), 1u);
}

// The file is read before any task starts, so the exception reaches the caller directly and there
// is neither an event nor a raised flag to undo.
TEST_F(ProfileConversion, APairingsFileThatCannotBeReadFailsTheCallItself) {
  logIn(test_support::takeText(GetRandomMnemonic()));
  // The cast gives the list one element type, as a bare nullptr beside string literals cannot be
  // deduced. The null row stands for a file that does not exist.
  for (const char* content : {static_cast<const char*>(nullptr), "not json", "[1]"}) {
    // Removes what logIn or the row before may have left, so that the null row really finds no
    // file.
    std::filesystem::remove_all(
        std::filesystem::path(core::config::published().quenletPairingsFile).parent_path());
    if (content != nullptr) writePairings(content);
    EXPECT_ANY_THROW(service->convertRegularProfileKeypairToQuenlet(kUid, "pw", kEncryptionKey));
    EXPECT_FALSE(backend::profileMigrationInProgress);
  }
  EXPECT_TRUE(testing::fake().queuedSignals().empty());
  EXPECT_TRUE(events.empty());
}

TEST_F(ProfileConversion, BackFromTheCardWithThePhrase) {
  const std::string phrase = test_support::takeText(GetRandomMnemonic());
  logIn(phrase);
  // Another valid phrase, which belongs to a different key. The current password is passed already
  // hashed, while the new one is plain and hashed by the service.
  service->convertQuenletProfileKeypairToRegular(test_support::takeText(GetRandomMnemonic()),
                                                 global::hashPassword("pw"), "new");
  EXPECT_FALSE(outcome());
  const auto lines = errorLines("failed to convert quenlet account");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("procName=onConvertQuenletProfileKeypairToRegular"), std::string::npos);
  EXPECT_FALSE(backend::profileMigrationInProgress);

  events.clear();
  service->convertQuenletProfileKeypairToRegular(phrase, global::hashPassword("pw"), "new");
  EXPECT_TRUE(outcome());
  EXPECT_TRUE(rpcRefused());
  const auto requests = calls();
  // rpcRefused made a call just before this list was read, yet the last entry is still the
  // conversion: a refused call does not reach the recorder.
  EXPECT_EQ(requests.dump().find(phrase), std::string::npos);
  EXPECT_EQ(requests.back()["args"][2],
            test_support::secretFingerprint(global::hashPassword("new")));
}

}  // namespace
}  // namespace services::accounts
