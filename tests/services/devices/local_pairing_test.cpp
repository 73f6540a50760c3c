// Local pairing without a second device: the four configurations, the status and its states,
// the replies of the two pairing inputs, and the checks made before anything is sent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "backend/signals_manager.h"
#include "core/config/runtime_values.h"
#include "devices_fixture.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "services/devices/pairing_config.h"

namespace services::devices {
namespace {

using testing::DevicesTest;
using testing::fake;
using testing::JsonNode;
using Type = LocalPairingEventType;
using Action = LocalPairingAction;
using State = LocalPairingState;

// Builds pairing events by hand for bare status objects, then drives the service with injected
// signals and scripted library replies, so the rules are checked without a real transfer. The
// configuration test compares serialized text exactly; the status tests call update() directly.
// The fixture tests start a pairing first, because a signal needs an existing status to act on. A
// signal takes effect at once, while the reply of a task waits for deliverTaskResults(), so the
// order of these calls decides which one the status sees first. Results are read from the recorded
// events, the seen states, the console and the current status.
LocalPairingEventArgs step(Type type, Action action = Action::ActionUnknown,
                           std::string error = {}) {
  LocalPairingEventArgs event;
  event.eventType = type;
  event.action = action;
  event.error = std::move(error);
  return event;
}

// Compares dump() text, not parsed values, so a renamed key, a changed order or a dropped default
// fails. The shapes are easy to mix up: the bootstrap sender writes keyUID, both key-pair
// configurations write loggedInKeyUid; senders carry a serverConfig with a timeout of 300000,
// receivers an empty clientConfig.
TEST(PairingConfig, TheFourConfigurations) {
  EXPECT_EQ(bootstrapSenderConfig("/k/0xabc", "0xabc", "0xpw", "0xchat", true).dump(),
            R"({"senderConfig":{"keystorePath":"/k/0xabc","deviceType":"linux","keyUID":"0xabc",)"
            R"("password":"0xpw","chatKey":"0xchat","messageSyncingEnabled":true},)"
            R"("serverConfig":{"timeout":300000}})");
  EXPECT_EQ(keypairsSenderConfig("/k/0xabc", "0xabc", "0xpw", {"0x1", "0x2"}).dump(),
            R"({"senderConfig":{"keystorePath":"/k/0xabc","loggedInKeyUid":"0xabc",)"
            R"("password":"0xpw","keypairsToExport":["0x1","0x2"]},)"
            R"("serverConfig":{"timeout":300000}})");
  // An empty import list has to appear as an empty array, not as null or a missing key.
  EXPECT_EQ(keypairsReceiverConfig("/k", "0xabc", "0xpw", {}).dump(),
            R"({"receiverConfig":{"keystorePath":"/k","loggedInKeyUid":"0xabc",)"
            R"("password":"0xpw","keypairsToImport":[]},"clientConfig":{}})");

  // Sets a handful of fields, with one in each of walletSecretsConfig, walletConfig and apiConfig,
  // to show that values land in the right nested object. The rest shows the defaults: unset
  // strings become "", booleans false and numbers 0, while fields such as networkID and
  // verifyENSURL become null, so an absent value stays distinct from an empty one.
  backend::CreateAccountRequest request;
  request.rootDataDir = "/d/data/";
  request.kdfIterations = 256000;
  request.customizationColor = "primary";
  request.logLevel = "INFO";
  request.torrentConfigEnabled = false;
  request.torrentConfigPort = 0;
  request.walletSecretsConfig.infuraToken = "t";
  request.walletConfig.marketDataPriceRefreshInterval = 60;
  request.apiConfig.apiModules = "connector";
  EXPECT_EQ(
      bootstrapReceiverConfig(request).dump(),
      R"({"receiverConfig":{"createAccount":{"rootDataDir":"/d/data/","kdfIterations":256000,)"
      R"("deviceName":"","displayName":"","password":"","imagePath":"",)"
      R"("imageCropRectangle":{"ax":0,"ay":0,"bx":0,"by":0},"customizationColor":"primary",)"
      R"("emoji":"","tevuV2Fleet":"","tevuV2Nameserver":null,"tevuV2LightClient":false,)"
      R"("tevuV2EnableStoreConfirmationForMessagesSent":false,)"
      R"("tevuV2EnableMissingMessageVerification":false,"logLevel":"INFO","logFilePath":"",)"
      R"("logEnabled":false,"previewPrivacy":false,"autoRefreshTokensEnabled":false,)"
      R"("verifyTransactionURL":null,"verifyENSURL":null,"verifyENSContractAddress":null,)"
      R"("verifyTransactionChainID":null,"upstreamConfig":"","networkID":null,)"
      R"("walletSecretsConfig":{"poktToken":"","infuraToken":"t","infuraSecret":"",)"
      R"("openseaApiKey":"","raribleMainnetApiKey":"","raribleTestnetApiKey":"",)"
      R"("alchemyApiKey":"","mirvokProxyStageName":"","marketDataProxyUrl":"",)"
      R"("marketDataProxyUser":"","marketDataProxyPassword":"","ethRpcProxyUser":"",)"
      R"("ethRpcProxyPassword":"","ethRpcProxyUrl":"","ethRpcProxyUsePuzzleAuth":false,)"
      R"("nftProxyUrl":"","nftProxyStageName":"","nftProxyUser":"","nftProxyPassword":"",)"
      R"("nftProxyUsePuzzleAuth":false},"walletConfig":{"tokensListsAutoRefreshInterval":0,)"
      R"("tokensListsAutoRefreshCheckInterval":0,"marketDataFullDataRefreshInterval":0,)"
      R"("marketDataPriceRefreshInterval":60},"torrentConfigEnabled":false,)"
      R"("torrentConfigPort":0,"quenletInstanceUID":"","quenletPairingDataFile":"",)"
      R"("thirdpartyServicesEnabled":false,"apiConfig":{"apiModules":"connector",)"
      R"("connectorEnabled":false,"httpEnabled":false,"httpHost":"","httpPort":0,)"
      R"("wsEnabled":false,"wsHost":"","wsPort":0}}},"clientConfig":{}})");
}

// Each row puts a fresh app-sync status into from, applies one event and compares the state. The
// result depends on side, event type, action and earlier state together: a sender in Transferring
// that gets EventProcessSuccess with ActionPairingInstallation goes to Finished, but with
// ActionSyncDevice it stays in Transferring.
TEST(LocalPairingStatus, TheStateTable) {
  // Starting states for the loop after the table. It adds the start in Error, which the three
  // error rows of the table leave out.
  const State any[] = {State::Idle, State::Transferring, State::Error, State::Finished};
  const struct {
    LocalPairingMode mode;
    LocalPairingEventArgs event;
    State from;
    State to;
  } cases[] = {
      // Every error step gives Error, from any state.
      {LocalPairingMode::Sender, step(Type::EventConnectionError), State::Finished, State::Error},
      {LocalPairingMode::Receiver, step(Type::EventTransferError), State::Idle, State::Error},
      {LocalPairingMode::Sender, step(Type::EventProcessError), State::Transferring, State::Error},
      // Error stays.
      {LocalPairingMode::Sender, step(Type::EventProcessSuccess, Action::ActionPairingInstallation),
       State::Error, State::Error},
      // Finishing steps of an app sync.
      {LocalPairingMode::Sender, step(Type::EventProcessSuccess, Action::ActionPairingInstallation),
       State::Transferring, State::Finished},
      {LocalPairingMode::Receiver,
       step(Type::EventCompletedAndNodeReady, Action::ActionPairingInstallation), State::Idle,
       State::Finished},
      // Not finishing: the wrong side, or not the installation.
      {LocalPairingMode::Sender, step(Type::EventProcessSuccess, Action::ActionSyncDevice),
       State::Transferring, State::Transferring},
      {LocalPairingMode::Receiver,
       step(Type::EventProcessSuccess, Action::ActionPairingInstallation), State::Transferring,
       State::Transferring},
      {LocalPairingMode::Sender, step(Type::EventUnknown), State::Idle, State::Transferring},
      // Finished stays.
      {LocalPairingMode::Sender, step(Type::EventTransferSuccess), State::Finished,
       State::Finished},
  };
  for (const auto& c : cases) {
    // Several rows share an event type, so this number narrows a failure down but does not name
    // the row by itself.
    SCOPED_TRACE(static_cast<int>(c.event.eventType));
    LocalPairingStatus status(PairingType::AppSync, c.mode);
    // Assigned directly, so that a row can start in Finished or Error without replaying the events
    // that lead there.
    status.state = c.from;
    status.update(c.event);
    EXPECT_EQ(status.state, c.to);
  }
  // An error step always wins.
  for (State from : any) {
    // A new object for each pass, because in a shared one the text "gone" from the first pass
    // would still be there and hide a later pass that failed to store it.
    LocalPairingStatus status(PairingType::KeypairSync, LocalPairingMode::Receiver);
    status.state = from;
    status.update(step(Type::EventConnectionError, Action::ActionConnect, "gone"));
    EXPECT_EQ(status.state, State::Error);
    EXPECT_EQ(status.error, "gone");
  }
  // A key-pair sender finishes on any action.
  LocalPairingStatus keypairs(PairingType::KeypairSync, LocalPairingMode::Sender);
  // For a key-pair sender the process success alone decides, so even the default action of step()
  // finishes it. The app-sync rows above need ActionPairingInstallation with the same event type.
  keypairs.update(step(Type::EventProcessSuccess, Action::ActionUnknown));
  EXPECT_EQ(keypairs.state, State::Finished);
}

// Sends the same account and installation events to two receivers that differ in pairing type
// alone. The app-sync one takes the data over, the key-pair one must keep its own fields empty.
TEST(LocalPairingStatus, WhatEachStepKeeps) {
  LocalPairingStatus status(PairingType::AppSync, LocalPairingMode::Receiver);
  auto account = step(Type::EventReceivedAccount, Action::ActionPairingAccount);
  // step() does not touch accountData, so the object has to be created before its fields can be
  // filled.
  account.accountData = std::make_shared<LocalPairingAccountData>();
  account.accountData->account.name = "alice";
  account.accountData->password = "0xpw";
  account.accountData->chatKey = "0xchat";
  status.update(account);
  EXPECT_EQ(status.account.name, "alice");
  EXPECT_EQ(status.password, "0xpw");
  EXPECT_EQ(status.chatKey, "0xchat");

  auto installation = step(Type::EventReceivedInstallation, Action::ActionPairingInstallation);
  installation.installation = std::make_shared<InstallationDto>();
  installation.installation->id = "other";
  status.update(installation);
  EXPECT_EQ(status.installation->id, "other");
  EXPECT_EQ(status.error, "");

  // An unknown step changes nothing but the error.
  status.update(step(Type::EventUnknown, Action::ActionUnknown, "odd"));
  EXPECT_EQ(status.error, "odd");
  EXPECT_EQ(status.password, "0xpw");
  EXPECT_EQ(status.installation->id, "other");

  // In a key-pair sync, account and installation steps keep nothing.
  LocalPairingStatus keypairs(PairingType::KeypairSync, LocalPairingMode::Receiver);
  keypairs.update(account);
  keypairs.update(installation);
  EXPECT_EQ(keypairs.account.name, "");
  EXPECT_EQ(keypairs.password, "");
  // Reads through installation although nothing was kept, which relies on a new status owning an
  // empty InstallationDto and not a null pointer.
  EXPECT_EQ(keypairs.installation->id, "");
  auto files = step(Type::EventReceivedKeystoreFiles, Action::ActionKeystoreFilesTransfer);
  // The key uids travel in a field of their own. Receiving them is not the end of the sync: the
  // state afterwards is Transferring, not Finished.
  files.transferredKeypairs = {"0x1"};
  keypairs.update(files);
  EXPECT_EQ(keypairs.transferredKeypairs, std::vector<std::string>{"0x1"});
  EXPECT_EQ(keypairs.state, State::Transferring);
}

// Adds two shortcuts to the devices fixture: injecting a pairing signal and filling the wallet
// store. Both act on objects that live for the whole test, so a test looping over cases has to
// reset operable values and clear the records itself.
class LocalPairing : public DevicesTest {
 protected:
  // Sends the event as text inside its type and event envelope, so parsing and dispatch are
  // exercised along with the status update. Tests may look at the status as soon as this returns.
  void receive(const JsonNode& event) {
    backend::receiveSignal(*bus, JsonNode{{"type", "localPairing"}, {"event", event}}.dump());
  }

  // A key pair of the wallet store with one account of this operability.
  void storeKeypair(const std::string& keyUid, const std::string& operable,
                    const std::string& type = "seed", const std::string& coldWallet = "") {
    // The default arguments describe an ordinary seed key pair without a cold wallet, which is
    // eligible for transfer. The type "profile" or a cold wallet name makes it ineligible,
    // whatever its operability.
    auto keypair = std::make_shared<accounts::KeypairDto>();
    keypair->keyUid = keyUid;
    keypair->keypairType = type;
    keypair->coldWalletType = coldWallet;
    auto account = std::make_shared<wallet_account::WalletAccountDto>();
    // Derived from the key uid, 0xseed giving 0xseed-0, so key pairs with different uids get
    // different account addresses.
    account->address = keyUid + "-0";
    account->operable = operable;
    // Operability belongs to the account, not to the key pair. With a single account, its value
    // decides for the whole key pair.
    keypair->accounts.push_back(account);
    walletAccountService->storeKeypair(keypair);
  }
};

TEST_F(LocalPairing, AStepBeforeAnyPairingIsIgnored) {
  // The event itself is well formed, so the missing status is the reason to ignore it. The service
  // must neither create a status for it nor follow a null pointer.
  receive({{"type", "connection-success"}, {"action", 1}});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(service->localPairingStatus(), nullptr);
}

// Success needs both a null error and an installation id. A missing key, a value that is not a
// string and even an empty string count as failures: a reply holding just a null error passes the
// error check and still ends in Error with "key not found: installationId".
TEST_F(LocalPairing, TheBootstrappingReply) {
  const struct {
    const char* reply;
    State state;
    const char* error;
    // Expected log lines about a non-string error. The empty string gives one just as the number 5
    // does, and both get the substitute text "error occurred". A missing error key gives none, as
    // it is reported as a key not found.
    std::size_t nonStringLines;
  } cases[] = {
      {R"({"error":null,"installationId":"inst-9"})", State::Finished, "", 0},
      {R"({"error":"","installationId":"inst-9"})", State::Error, "error occurred", 1},
      {R"({"error":5})", State::Error, "error occurred", 1},
      {R"({"error":"no device offers this connection string"})", State::Error,
       "no device offers this connection string", 0},
      {R"({"installationId":"inst-9"})", State::Error, "key not found: error", 0},
      {R"({"error":null})", State::Error, "key not found: installationId", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    // These records outlive a pass of the loop. Uncleared, the states and the counts of log lines
    // would include the earlier cases.
    events.clear();
    statesSeen.clear();
    clearConsole();
    // Scripted ahead of the service call, so the reply is in place whenever the task runs.
    standin_script_reply("InputConnectionStringForBootstrapping", c.reply);
    service->inputConnectionStringForBootstrapping("cs2:00000000000000000000000000000000");
    deliverTaskResults();
    // One state exactly: without signals the reply takes the status straight to its end, with no
    // Transferring before it.
    ASSERT_EQ(statesSeen, std::vector<State>{c.state});
    // Fetched anew in each pass, because starting a pairing replaces the status object.
    const auto& status = *service->localPairingStatus();
    EXPECT_EQ(status.error, c.error);
    EXPECT_EQ(status.pairingType, PairingType::AppSync);
    EXPECT_EQ(status.mode, LocalPairingMode::Receiver);
    // Checked on success alone. The case with the empty error carries inst-9 too, and whether that
    // id is kept is left open here.
    if (c.state == State::Finished) {
      EXPECT_EQ(status.installation->id, "inst-9");
    }
    EXPECT_EQ(
        errorLines("non-string error during inputConnectionStringForBootstrappingFinished").size(),
        c.nonStringLines);
    EXPECT_EQ(errorLines("failed to start bootstrapping device").size(),
              c.state == State::Error ? 1u : 0u);
  }
}

TEST_F(LocalPairing, AReplyAfterAnErrorStepKeepsThatError) {
  standin_script_reply("InputConnectionStringForBootstrapping",
                       R"({"error":null,"installationId":"inst-9"})");
  service->inputConnectionStringForBootstrapping("cs2:00000000000000000000000000000000");
  // Arrives between the request and its reply, so the status is already in Error when the
  // successful reply is delivered. That reply must not turn it into Finished or clear the text, or
  // the cause of the failure would be lost.
  receive({{"type", "transfer-error"}, {"action", 2}, {"error", "peer went away"}});
  deliverTaskResults();
  EXPECT_EQ(service->localPairingStatus()->state, State::Error);
  EXPECT_EQ(service->localPairingStatus()->error, "peer went away");
}

TEST_F(LocalPairing, ANewPairingWipesTheSecretsOfTheLastOne) {
  service->inputConnectionStringForBootstrapping("cs2:00000000000000000000000000000000");
  receive({{"type", "received-account"},
           {"action", 2},
           {"data", {{"account", {{"name", "alice"}}}, {"password", "0xpw"}, {"chatKey", "0xk"}}}});
  // Keeps hold of the first status across the second call, so the same object can be examined
  // after it has been replaced.
  const auto first = service->localPairingStatus();
  EXPECT_EQ(first->password, "0xpw");
  EXPECT_EQ(first->chatKey, "0xk");
  EXPECT_EQ(first->account.name, "alice");
  service->inputConnectionStringForBootstrapping("cs2:00000000000000000000000000000000");
  // The second call has to do two things: install a new status, and empty the password and chat
  // key of the old one. Emptying matters because a holder of the old object, like this test, can
  // still read it.
  EXPECT_NE(service->localPairingStatus(), first);
  EXPECT_EQ(first->password, "");
  EXPECT_EQ(first->chatKey, "");
  // Both inputs fail (nobody offers the string): the replies reach the new status.
  deliverTaskResults();
  EXPECT_EQ(service->localPairingStatus()->state, State::Error);
  EXPECT_EQ(service->localPairingStatus()->password, "");
  // Neither reached the log.
  EXPECT_EQ(consoleText().find("0xpw"), std::string::npos);
  // The closing quote is part of the search text, so it matches a quoted value ending in 0xk and
  // not a longer value that merely begins that way.
  EXPECT_EQ(consoleText().find("0xk\""), std::string::npos);
}

TEST_F(LocalPairing, ChecksMadeBeforeAnythingIsSent) {
  // The return value is an error text, so "" means accepted. The prefix cs2: followed by 32
  // hexadecimal digits passes, while cs2:xyz has the right prefix and is refused for the rest. The
  // empty string has a message of its own, logged once.
  EXPECT_EQ(service->validateConnectionString(""), "an empty connection string provided");
  EXPECT_EQ(errorLines(R"(msg="an empty connection string provided")").size(), 1u);
  EXPECT_EQ(service->validateConnectionString("cs2:0123456789abcdef0123456789abcdef"), "");
  EXPECT_EQ(service->validateConnectionString("cs2:xyz"), "invalid connection string");

  // The empty password is refused before any key pair is looked up.
  EXPECT_EQ(service->generateConnectionStringForExportingKeypairsKeystores({"0xnone"}, "").error,
            "emtpy password provided");
  EXPECT_EQ(service->inputConnectionStringForImportingKeystore({"0xnone"}, "cs2:", ""),
            "emtpy password provided");

  // Three ordinary key pairs cover the three operabilities. 0xprofile and 0xcard have
  // operabilities that would fit, "fully" for export and "no" for import, so their type or cold
  // wallet alone must keep them out.
  storeKeypair("0xseed", "fully");
  storeKeypair("0xpart", "partially");
  storeKeypair("0xnot", "no");
  storeKeypair("0xprofile", "fully", "profile");
  storeKeypair("0xcard", "no", "seed", "mirvok-quenlet");
  const struct {
    std::vector<std::string> keyUids;
    // Export needs a fully or partially operable key pair, import one that is not operable. That
    // is why 0xnot is refused in one direction and accepted in the other.
    bool exporting;
    // Empty in the refused cases, since one bad key uid rejects the whole list: with 0xseed and
    // 0xnone, the valid 0xseed is not accepted either.
    std::vector<std::string> accepted;
    const char* error;
  } cases[] = {
      {{"0xseed", "0xpart"}, true, {"0xseed", "0xpart"}, ""},
      {{"0xseed", "0xnone"}, true, {}, "cannot resolve keypair for provided keyUid"},
      {{"0xprofile"}, true, {}, "keypair is migrated to a quenlet or refers to a profile keypair"},
      {{"0xcard"}, false, {}, "keypair is migrated to a quenlet or refers to a profile keypair"},
      {{"0xnot"}, true, {}, "cannot export non operable keypair"},
      {{"0xpart"}, false, {}, "keypair is already fully or partially operable"},
      {{"0xnot"}, false, {"0xnot"}, ""},
      // An empty list takes every eligible key pair of the right operability.
      {{}, true, {"0xpart", "0xseed"}, ""},
      {{}, false, {"0xnot"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    const auto check = service->validateKeypairsForKeystoreTransfer(c.keyUids, c.exporting);
    // The store's order is nobody's to rely on.
    EXPECT_THAT(check.keyUids, ::testing::UnorderedElementsAreArray(c.accepted));
    EXPECT_EQ(check.error, c.error);
  }
  // Takes away the last import candidate, as 0xcard is ruled out by its cold wallet. An empty list
  // that matches nothing is an error, not an empty success.
  walletAccountService->getKeypairByKeyUidFromLocalStore("0xnot")->accounts[0]->operable = "fully";
  EXPECT_EQ(service->validateKeypairsForKeystoreTransfer({}, false).error,
            "there is no valid keypair");
  EXPECT_EQ(service->inputConnectionStringForImportingKeystore({}, "cs2:", "pw"),
            "there is no valid keypair");
  // Past the checks, the backend answers (nobody is logged in here).
  const auto offered =
      service->generateConnectionStringForExportingKeypairsKeystores({"0xnot"}, "pw");
  // 0xnot became fully operable above, so it passes the export check and the request goes through.
  // The refusal of the backend comes back in the same error field that the checks use.
  EXPECT_EQ(offered.connectionString, "");
  EXPECT_EQ(offered.error, "the profile to pair is not logged in");
  EXPECT_EQ(service->localPairingStatus()->pairingType, PairingType::KeypairSync);
}

// The reply says only whether the import worked; which key pairs arrived is known from the earlier
// signal. The service joins the two: with 0xb and 0xc received and no error, 0xb becomes fully
// operable and is announced, while 0xc, neither stored nor asked for, is left out.
TEST_F(LocalPairing, TheKeystoreImportReply) {
  storeKeypair("0xa", "no");
  storeKeypair("0xb", "no");
  const struct {
    // Null and the empty string both mean success here, whereas the bootstrapping reply treats an
    // empty string as a failure. A number is reported as its text, so 7 becomes "7".
    const char* reply;
    std::vector<std::string> received;  // by the "received-keystore-files" step
    std::vector<std::string> operable;  // key pairs now fully operable
    const char* error;                  // of "importedKeypairs"; nullptr: any text
  } cases[] = {
      {R"({"error":""})", {"0xa"}, {"0xa"}, ""},
      {R"({"error":null})", {"0xb", "0xc"}, {"0xb"}, ""},
      {R"({"error":""})", {"0xc"}, {}, "no keystore file was received"},
      {R"({"error":"wrong password"})", {"0xa"}, {}, "wrong password"},
      {R"({"error":7})", {"0xa"}, {}, "7"},
      {R"({})", {"0xa"}, {}, nullptr},
      {"not json", {"0xa"}, {}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    // A successful case leaves a key pair fully operable, and the import check would then refuse
    // it in the next pass.
    for (const char* keyUid : {"0xa", "0xb"})
      walletAccountService->getKeypairByKeyUidFromLocalStore(keyUid)->accounts[0]->operable = "no";
    events.clear();
    clearConsole();
    standin_script_reply("InputConnectionStringForImportingKeypairsKeystores", c.reply);
    ASSERT_EQ(service->inputConnectionStringForImportingKeystore({"0xa", "0xb"}, "cs2:", "pw"), "");
    // Has to come after the call that creates the status and before the reply is delivered,
    // because the reply is judged by the key uids kept from this signal.
    receive({{"type", "received-keystore-files"}, {"action", 5}, {"data", c.received}});
    // Counted before the clearing below, which separates the one event of this step from what the
    // reply causes.
    const auto steps = events.size();
    EXPECT_EQ(steps, 1u);
    events.clear();
    deliverTaskResults();
    // Success and failure both end in exactly one importedKeypairs event, so a listener learns of
    // the end either way.
    ASSERT_EQ(names(), std::vector<std::string>{std::string(wallet_account::importedKeypairs)});
    const auto imported = argsOf<wallet_account::KeypairsArgs>(0);
    std::vector<std::string> keyUids;
    for (const auto& keypair : imported->keypairs) keyUids.push_back(keypair->keyUid);
    // An ordered comparison is enough, as no case imports more than one key pair.
    EXPECT_EQ(keyUids, c.operable);
    for (const auto& keyUid : c.operable)
      EXPECT_EQ(
          walletAccountService->getKeypairByKeyUidFromLocalStore(keyUid)->accounts[0]->operable,
          "fully");
    if (c.error != nullptr) {
      EXPECT_EQ(imported->error, c.error);
    } else {
      // The wording is left open; what counts is that the listener gets some text and that the
      // failure is logged once.
      EXPECT_FALSE(imported->error.empty());
      EXPECT_EQ(errorLines("unexpected error").size(), 1u);
    }
  }
}

}  // namespace
}  // namespace services::devices
