// The accounts service over the stand-in backend: the requests it sends, how each reply and
// failure comes back, the profile cache, and the keys and derivations.
#include "services/accounts/service.h"

#include <gtest/gtest.h>

#include <regex>

#include "backend/lib_bindings.h"
#include "global/local_account_settings.h"
#include "global/text_helpers.h"
#include "service_fixture.h"
#include "services/accounts/event_args.h"
#include "support/standin_session.h"

namespace services::accounts {
namespace {

using test_support::secretFingerprint;
using testing::fake;

class AccountsService : public testing::ServiceTest {
 protected:
  void SetUp() override {
    declare(Service::staticClassInfo());
    ServiceTest::SetUp();
    record({errorWhileLogin, derivedAddressesFromNotImportedMnemonicFetched});
    service = newService(bus, pool);
  }
  // Released before the base TearDown, while the bus and the pool it was given still exist.
  void TearDown() override {
    service->release();
    ServiceTest::TearDown();
  }

  // Creates a profile through the service and waits for the stand-in's login.
  std::string createProfile(const std::string& password = "pw") {
    // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT. If no
    // signal came, at(0) raises and ends the test anyway.
    EXPECT_EQ(service->createAccountAndLogin(password, {}, false), "");
    const auto received = signals();
    EXPECT_EQ(received.size(), 1u);
    return received.at(0)["event"]["account"]["key-uid"].get<std::string>();
  }

  // Collects the errors since events was last cleared, in the order they were published.
  std::vector<std::string> loginErrors() {
    std::vector<std::string> out;
    for (const auto& [name, args] : events)
      if (name == std::string_view(errorWhileLogin))
        out.push_back(backend::argsAs<LoginErrorArgs>(args)->error);
    return out;
  }

  // Searches from the newest event back, so after several fetches it gives the latest answer, and
  // null if there was none.
  std::shared_ptr<DerivedAddressesArgs> lastDerivedAddresses() {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->first == std::string_view(derivedAddressesFromNotImportedMnemonicFetched))
        return backend::argsAs<DerivedAddressesArgs>(it->second);
    return nullptr;
  }

  std::shared_ptr<Service> service;
};

// regex_match wants the whole text to fit: "0x" and 64 lower-case hex digits, 66 characters in
// all.
bool isHashedPassword(const std::string& text) {
  return std::regex_match(text, std::regex("0x[0-9a-f]{64}"));
}

TEST_F(AccountsService, CreateRequestIsTheDefaultRequestWithTheHashedPassword) {
  // The local API servers off, so that no port is probed.
  configure({"--MARKET_DATA_FULL_REFRESH_INTERVAL=5m", "--MARKET_DATA_PRICES_REFRESH_INTERVAL=300",
             "--HTTP_API=false", "--WS_API=false", "--INFURA_TOKEN=tok"});
  // The four numbers become the crop rectangle ax, ay, bx and by, in that order.
  service->createAccountAndLogin("pw", {1, 2, 3, 4}, true);
  const auto requests = requestsTo("CreateAccountAndLogin");
  ASSERT_EQ(requests.size(), 1u);
  // A copy, because the two secret members are overwritten below once they have been checked.
  JsonNode request = requests[0];
  // The backend gets the hash, never the typed text; the recorder keeps its fingerprint.
  const std::string hashed = global::hashPassword("pw");
  EXPECT_TRUE(isHashedPassword(hashed));
  EXPECT_EQ(request["password"], secretFingerprint(hashed));
  EXPECT_NE(request["password"], secretFingerprint("pw"));

  // The credentials are copied from the options.
  EXPECT_EQ(request["infuraToken"], secretFingerprint("tok"));
  const std::string data = dataDirectory.string();
  // Both values were compared above, so fixed words take their place and the whole request can be
  // compared as one text.
  request["password"] = "<hash>";
  request["infuraToken"] = "sha256:<token>";
  // Comparing the dump pins each member's name, order and default, so a new or moved member has to
  // be entered here too. The options show how intervals are read: "300" arrives as 300, while "5m"
  // is no plain number and arrives as 0.
  EXPECT_EQ(request.dump(),
            R"({"rootDataDir":")" + data +
                R"(/data/","kdfIterations":256000,"deviceName":"","displayName":"",)"
                R"("password":"<hash>","imagePath":"",)"
                R"("imageCropRectangle":{"ax":1,"ay":2,"bx":3,"by":4},)"
                R"("customizationColor":"primary","emoji":"","tevuV2Fleet":"",)"
                R"("tevuV2LightClient":false,"logFilePath":"","logEnabled":false,)"
                R"("previewPrivacy":true,"autoRefreshTokensEnabled":true,)"
                R"("upstreamConfig":"","quenletInstanceUID":"",)"
                R"("quenletPairingDataFile":")" +
                data +
                R"(/data/quenlet/pairings.json","apiConfig":{"apiModules":)"
                R"("connector","connectorEnabled":true,"httpEnabled":false,)"
                R"("httpHost":"127.0.0.1","httpPort":8545,"wsEnabled":false,)"
                R"("wsHost":"127.0.0.1","wsPort":8586},)"
                R"("tevuV2EnableStoreConfirmationForMessagesSent":true,)"
                R"("tevuV2EnableMissingMessageVerification":true,)"
                R"("thirdpartyServicesEnabled":true,"logLevel":"INFO",)"
                R"("torrentConfigEnabled":false,"torrentConfigPort":0,)"
                R"("poktToken":"","infuraToken":"sha256:<token>","infuraSecret":"",)"
                R"("openseaApiKey":"","raribleMainnetApiKey":"",)"
                R"("raribleTestnetApiKey":"","alchemyApiKey":"",)"
                R"("mirvokProxyStageName":"test","marketDataProxyUrl":"",)"
                R"("marketDataProxyUser":"","marketDataProxyPassword":"",)"
                R"("ethRpcProxyUser":"","ethRpcProxyPassword":"",)"
                R"("ethRpcProxyUrl":"","ethRpcProxyUsePuzzleAuth":true,)"
                R"("nftProxyUrl":"","nftProxyStageName":"","nftProxyUser":"",)"
                R"("nftProxyPassword":"","nftProxyUsePuzzleAuth":true,)"
                R"("tokensListsAutoRefreshInterval":0,)"
                R"("tokensListsAutoRefreshCheckInterval":0,)"
                R"("marketDataFullDataRefreshInterval":0,)"
                R"("marketDataPriceRefreshInterval":300})");
}

// Upper-case TRACE is sent as DEBUG, from the command line and from the environment alike, but
// lower-case "trace" goes through untouched. With no level set, creation falls back to INFO while
// login sends an empty runtime level.
TEST_F(AccountsService, LogLevelsOfTheCreateAndLoginRequests) {
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    const char* createLevel;
    const char* runtimeLevel;
  } cases[] = {
      {{}, {}, "INFO", ""},
      {{"--LOG_LEVEL=TRACE"}, {}, "DEBUG", "DEBUG"},
      {{"--log-level=trace"}, {}, "trace", "trace"},
      {{}, {{"MIRVOK_RUNTIME_LOG_LEVEL", "TRACE"}}, "DEBUG", "DEBUG"},
      {{}, {{"MIRVOK_RUNTIME_LOG_LEVEL", "WARN"}}, "WARN", "WARN"},
  };
  AccountDto account;
  account.keyUid = "0xk";
  account.kdfIterations = 3200;
  for (const auto& c : cases) {
    // Each row replaces the options and the environment of the row before.
    configure(c.args, c.env);
    service->createAccountAndLogin("pw", {}, false);
    // Unlike createAccountAndLogin, login takes a password that is already hashed and sends it as
    // given, which the fingerprint below confirms.
    service->login(account, "0xhashed");
    // Requests pile up over the rows, so only the last one belongs to the current row.
    EXPECT_EQ(requestsTo("CreateAccountAndLogin").back()["logLevel"], c.createLevel);
    const JsonNode login = requestsTo("LoginAccount").back();
    EXPECT_EQ(login["runtimeLogLevel"], c.runtimeLevel);
    EXPECT_EQ(login["keyUid"], "0xk");
    EXPECT_EQ(login["kdfIterations"], 3200);
    EXPECT_EQ(login["password"], secretFingerprint("0xhashed"));
  }
}

// An error that is empty or null means success, but one that is missing is a failure of its own. A
// number is turned into text, so 3 gives "failed: 3". The two calls differ only in the name they
// put in front.
TEST_F(AccountsService, RepliesOfCreateAndRestore) {
  struct Case {
    const char* reply;
    std::string created;
    std::string restored;
    const char* log;
  } cases[] = {
      {R"({"error":""})", "", "", nullptr},
      {R"({"error":null})", "", "", nullptr},
      {"{}", "invalid response: no error field found", "invalid response: no error field found",
       "invalid mirvok-core response"},
      {R"({"error":"x"})", "createAccountAndLogin failed: x", "restoreAccountAndLogin failed: x",
       "mirvok-core error: "},
      {R"({"error":3})", "createAccountAndLogin failed: 3", "restoreAccountAndLogin failed: 3",
       "mirvok-core error: "},
      {"[1]", "the reply is not a JSON object", "the reply is not a JSON object", "procName="},
  };
  backend::RestoreAccountRequest restore;
  restore.mnemonic = "one two";
  for (const auto& c : cases) {
    standin_script_reply("CreateAccountAndLogin", c.reply);
    standin_script_reply("RestoreAccountAndLogin", c.reply);
    EXPECT_EQ(service->createAccountAndLogin("pw", {}, false), c.created) << c.reply;
    EXPECT_EQ(service->restoreAccountAndLogin(restore), c.restored) << c.reply;
    if (c.log != nullptr) {
      // One line from creating and one from restoring.
      EXPECT_EQ(errorLines(c.log).size(), 2u) << c.reply;
    }
    // Without this the lines of earlier rows would add up in the count of two.
    clearConsole();
  }
}

// Here the reply cannot be read at all. The message comes from the reader, so the test asks only
// that there is one and that the log names the procedure.
TEST_F(AccountsService, RaisedFailuresOfCreateAndRestoreGiveTheirMessage) {
  standin_script_reply("CreateAccountAndLogin", "not json");
  const std::string created = service->createAccountAndLogin("pw", {}, false);
  EXPECT_FALSE(created.empty());
  auto lines = errorLines("failed to create account or login");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("procName=createAccountAndLogin"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("errName="), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("errDesription="), std::string::npos) << lines[0];

  // A null reply from the backend must end as a message too, not as a crash or as the empty text
  // that means success.
  standin_script_reply("RestoreAccountAndLogin", nullptr);
  EXPECT_FALSE(service->restoreAccountAndLogin({}).empty());
  lines = errorLines("restore account failed");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("procName=restoreAccountAndLogin"), std::string::npos) << lines[0];
}

// An unexpected reply may carry keys or other secrets, so the log shows which members came and
// leaves out their values.
TEST_F(AccountsService, AnInvalidReplyLogsItsMemberNamesOnly) {
  standin_script_reply("CreateAccountAndLogin", R"({"keyUid":"0xsecretvalue","status":"ok"})");
  EXPECT_EQ(service->createAccountAndLogin("pw", {}, false),
            "invalid response: no error field found");
  const auto lines = errorLines("invalid mirvok-core response");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("keyUid"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("status"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[0].find("0xsecretvalue"), std::string::npos) << lines[0];
}

// Login is more lenient than creation: "{}" without an error member passes here, while
// createAccountAndLogin reports it as invalid. A failure is not returned but published as
// errorWhileLogin.
TEST_F(AccountsService, LoginRepliesAndFailures) {
  AccountDto account;
  account.keyUid = "0xk";
  struct Case {
    const char* reply;
    std::vector<std::string> errors;
  } cases[] = {
      {R"({"error":""})", {}},
      {"{}", {}},
      {R"({"error":"file is not a database"})", {"file is not a database"}},
  };
  for (const auto& c : cases) {
    events.clear();
    standin_script_reply("LoginAccount", c.reply);
    service->login(account, "0xhashed");
    EXPECT_EQ(loginErrors(), c.errors) << c.reply;
  }
  // Two of the three rows carry no error, and each leaves one such line. The console is not
  // cleared between rows.
  EXPECT_EQ(consoleLinesWith("account logged in").size(), 2u);

  events.clear();
  standin_script_reply("LoginAccount", "not json");
  service->login(account, "0xhashed");
  // An unreadable reply takes the same road as a refusal, one event with a text that is not empty,
  // and is logged as well.
  ASSERT_EQ(loginErrors().size(), 1u);
  EXPECT_FALSE(loginErrors()[0].empty());
  const auto lines = errorLines("login failed");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("errDesription="), std::string::npos) << lines[0];
}

TEST_F(AccountsService, TheLoggedInAccountAndItsSettingsFile) {
  auto settings = global::localAccountSettingsInstance();
  AccountDto halfKnown;
  halfKnown.name = "Alice";
  service->setLoggedInAccount(halfKnown);
  EXPECT_EQ(service->loggedInAccount().name, "Alice");
  // A name alone is not enough: without a key uid the account is kept, but no settings file is
  // bound to it.
  EXPECT_EQ(settings->currentFileName(), "");

  AccountDto alice;
  alice.name = "Alice";
  alice.keyUid = "0xa11ce";
  service->setLoggedInAccount(alice);
  EXPECT_EQ(settings->currentFileName(), "Alice");
  // Changes the name and the images and keeps the key uid. The images come as thumbnail first,
  // then large. The settings file follows the new name.
  service->updateLoggedInAccount("Alicia", {"thumb", "large"});
  EXPECT_EQ(service->loggedInAccount().name, "Alicia");
  EXPECT_EQ(service->loggedInAccount().keyUid, "0xa11ce");
  EXPECT_EQ(service->loggedInAccount().images.large, "large");
  EXPECT_EQ(settings->currentFileName(), "Alicia");

  // A login that worked binds the file of the account the service already knows.
  service->login(alice, "0xhashed");
  EXPECT_EQ(settings->currentFileName(), "Alicia");
}

TEST_F(AccountsService, StoredProfilesAreCachedUntilOneIsCreatedOrDeleted) {
  // This empty answer must not stick: the profile created next has to appear in the following
  // listing.
  EXPECT_TRUE(service->openedAccounts().empty());
  const std::string first = createProfile();
  auto listed = service->openedAccounts();
  // One signal and one listing agree on the key uid, so the list was read anew after the creation.
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].keyUid, first);
  EXPECT_EQ(listed[0].kdfIterations, 256000);

  // A listing that fails leaves the cache as it was, and the cache answers without a call.
  const std::size_t initialisations = countOf("InitializeApplication");
  EXPECT_EQ(service->openedAccounts().size(), 1u);
  // Stored profiles are listed through InitializeApplication, so an unchanged count shows that the
  // cache gave the answer.
  EXPECT_EQ(countOf("InitializeApplication"), initialisations);

  const std::string second = createProfile();
  EXPECT_EQ(service->openedAccounts().size(), 2u);
  // Deleting also drops the cached list; otherwise the next listing would still show the second
  // profile.
  EXPECT_EQ(service->deleteMultiaccount(second), "");
  listed = service->openedAccounts();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].keyUid, first);
  const JsonNode deletion = requestsTo("DeleteMultiaccount").back();
  EXPECT_EQ(deletion["keyUID"], second);
  // The key store directory ends in the key uid. The uid thus becomes part of a path that is
  // deleted, which is why its form is checked first.
  EXPECT_EQ(deletion["keyStoreDir"], dataDirectory.string() + "/data/keystore/" + second);
}

TEST_F(AccountsService, FailuresOfDeleteAndOfTheListing) {
  // The smallest text that passes the form check, "0x" and 64 hex digits, so that these rows reach
  // the scripted replies.
  const std::string keyUid = "0x" + std::string(64, 'a');
  struct Case {
    const char* reply;
    std::string result;
  } cases[] = {
      {"{}", "deleteMultiaccount failed: invalid response: no error field found"},
      {R"({"error":"account not found"})", "deleteMultiaccount failed: account not found"},
      {"[]", "deleteMultiaccount failed: the reply is not a JSON object"},
  };
  // Each result carries the same prefix, whether the backend refused, left out the error member or
  // sent something other than an object.
  for (const auto& c : cases) {
    standin_script_reply("DeleteMultiaccount", c.reply);
    EXPECT_EQ(service->deleteMultiaccount(keyUid), c.result) << c.reply;
  }
  EXPECT_EQ(errorLines("deleteMultiaccount failed").size(), 3u);
  // Only "{}" is logged as invalid: it is an object without an error member. The array is turned
  // down for its kind.
  EXPECT_EQ(errorLines("invalid mirvok-core response").size(), 1u);

  // A key uid that is not one never reaches the backend nor the path.
  const std::size_t sent = countOf("DeleteMultiaccount");
  // Besides the empty and climbing paths, three come close to a real uid: 63 digits and a slash,
  // 64 letters beyond f, and one digit too many.
  for (const std::string& bad :
       std::vector<std::string>{"", "0x", "../../etc", "0x" + std::string(63, 'a') + "/",
                                "0x" + std::string(64, 'g'), keyUid + "0"}) {
    EXPECT_EQ(service->deleteMultiaccount(bad), "deleteMultiaccount failed: invalid key uid");
    // The path helper applies the same check by itself and answers with an empty path, so a bad
    // uid cannot name a directory.
    EXPECT_EQ(profileKeyStorePath(bad), "");
  }
  EXPECT_EQ(countOf("DeleteMultiaccount"), sent);

  standin_script_reply("InitializeApplication", R"({"error":"disk full"})");
  // A listing that fails gives an empty list and a log line; nothing is raised to the caller.
  EXPECT_TRUE(service->openedAccounts().empty());
  EXPECT_EQ(errorLines("procName=openedAccounts").size(), 1u);
}

// The typed password is hashed before it is sent, and only the JSON value true counts as a match.
TEST_F(AccountsService, VerifyPasswordHashesAndWantsABoolean) {
  createProfile("pw");
  EXPECT_TRUE(service->verifyPassword("pw"));
  EXPECT_FALSE(service->verifyPassword("other"));
  // The last recorded call is the check of "other", whose hash is expected as the single
  // parameter.
  const JsonNode request = JsonNode::parse(arguments("CallPrivateRPC").back());
  EXPECT_EQ(request["params"], JsonNode::array({secretFingerprint(global::hashPassword("other"))}));

  // A text, a number and null must all mean no, even where they look like a yes. They leave no
  // error line, as the count of one at the end shows.
  for (const char* result : {R"("true")", "1", "null"}) {
    const std::string reply = std::string(R"({"jsonrpc":"2.0","id":0,"result":)") + result + "}";
    standin_script_reply("accounts_verifyPassword", reply.c_str());
    EXPECT_FALSE(service->verifyPassword("pw")) << result;
  }
  standin_script_error("accounts_verifyPassword", -32000, "no account is logged in");
  EXPECT_FALSE(service->verifyPassword("pw"));
  EXPECT_EQ(errorLines("procName=verifyPassword").size(), 1u);
}

TEST_F(AccountsService, FetchLoggedInAccount) {
  // Before a login there is no active account, and the answer is an empty record instead of an
  // exception.
  EXPECT_EQ(service->fetchLoggedInAccount().keyUid, "");
  const std::string keyUid = createProfile();
  EXPECT_EQ(service->fetchLoggedInAccount().keyUid, keyUid);
  // It leaves the service's own account alone.
  EXPECT_EQ(service->loggedInAccount().keyUid, "");
  // An unreadable answer also gives the empty record, so callers tell the cases apart only by the
  // log.
  standin_script_reply("GetActiveAccount", "not json");
  EXPECT_EQ(service->fetchLoggedInAccount().keyUid, "");
  EXPECT_EQ(errorLines("fetchLoggedInAccount failed").size(), 1u);
}

// Follows one phrase through all the calls, so that results can be compared with each other and no
// fixed key is needed.
TEST_F(AccountsService, PhrasesAndTheFiveFixedPaths) {
  const std::string phrase = service->getRandomMnemonic();
  // Eleven spaces separate twelve words.
  EXPECT_EQ(std::count(phrase.begin(), phrase.end(), ' '), 11);
  const auto check = service->validateMnemonic(phrase);
  EXPECT_TRUE(check.error.empty());
  // A key uid is "0x" and 64 hex digits.
  EXPECT_EQ(check.keyUID.size(), 66u);
  EXPECT_FALSE(service->validateMnemonic("not a phrase").error.empty());
  EXPECT_EQ(service->validateMnemonic("not a phrase").keyUID, "");

  const std::vector<std::string> paths = {std::string(kPathWhisper), std::string(kPathWalletRoot),
                                          std::string(kPathDefaultWallet),
                                          std::string(kPathEip1581), std::string(kPathEncryption)};
  // Both ways of handling the phrase must give the same key uid.
  auto account = service->createAccountFromMnemonicAndDeriveAccountsForPaths(phrase, paths);
  EXPECT_EQ(account.keyUid, check.keyUID);
  const auto& derived = account.derivedAccounts;
  for (const auto* details : {&derived.whisper, &derived.walletRoot, &derived.defaultWallet,
                              &derived.eip1581, &derived.encryption}) {
    // An address is "0x" and 40 hex digits, a private key "0x" and 64. The path is printed on
    // failure, because the loop covers five accounts.
    EXPECT_EQ(details->address.size(), 42u) << details->derivationPath;
    EXPECT_EQ(details->privateKey.size(), 66u) << details->derivationPath;
  }
  EXPECT_EQ(derived.encryption.derivationPath, kPathEncryption);
  // Exactly the paths asked for are in the table, with nothing added by the backend.
  EXPECT_EQ(derived.derivations.size(), 5u);

  // The extended public key gives the same wallet branch, without private keys.
  const std::string xpub = service->deriveExtendedPublicKeyAtPath(phrase);
  ASSERT_EQ(xpub.substr(0, 4), "xpub");
  // An extended public key can yield public keys and addresses but no private ones, so the address
  // has to match while the private key stays empty.
  auto fromXpub = service->deriveAccountsPublicInfoFromExtendedPublicKeyForPaths(
      xpub, {std::string(kPathDefaultWallet)});
  EXPECT_EQ(fromXpub.defaultWallet.address, derived.defaultWallet.address);
  EXPECT_EQ(fromXpub.defaultWallet.privateKey, "");

  // None of it reaches the log.
  const std::string log = consoleText();
  EXPECT_EQ(log.find(phrase), std::string::npos);
  EXPECT_EQ(log.find(derived.whisper.privateKey), std::string::npos);
}

// The flag chooses between the encryption path alone and no path. In the second case the request
// still holds an empty list.
TEST_F(AccountsService, EncryptionPathOrNone) {
  const std::string phrase = service->getRandomMnemonic();
  service->createAccountFromMnemonic(phrase, true);
  service->createAccountFromMnemonic(phrase, false);
  const auto requests = requestsTo("CreateAccountFromMnemonicAndDeriveAccountsForPaths");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0]["paths"], JsonNode::array({"m/43'/60'/1581'/1'/0"}));
  EXPECT_EQ(requests[1]["paths"], JsonNode::array());
}

// An empty secret is answered with an empty record and an error line, so callers must test the
// result: nothing is raised.
TEST_F(AccountsService, EmptyInputsNeverReachTheBackend) {
  EXPECT_EQ(service->createAccountFromMnemonicAndDeriveAccountsForPaths("", {"m/1"}).keyUid, "");
  EXPECT_EQ(service->createAccountFromMnemonic("", true).keyUid, "");
  EXPECT_EQ(service->createAccountFromPrivateKey("").keyUid, "");
  EXPECT_TRUE(service->deriveAccountsPublicInfoFromExtendedPublicKeyForPaths("", {"m/1"})
                  .derivations.empty());
  EXPECT_EQ(service->deriveExtendedPublicKeyAtPath(""), "");
  // Counted over the whole test: none of the four exports was called.
  for (const char* name :
       {"CreateAccountFromMnemonicAndDeriveAccountsForPaths", "CreateAccountFromPrivateKey",
        "DeriveAccountsPublicInfoFromExtendedPublicKeyForPaths", "DeriveExtendedPublicKeyAtPath"})
    EXPECT_EQ(countOf(name), 0u) << name;
  // Three of the calls take a phrase: the one with paths, the one with the flag, and the extended
  // public key.
  EXPECT_EQ(errorLines("empty mnemonic").size(), 3u);
  EXPECT_EQ(errorLines("empty private key").size(), 1u);
  EXPECT_EQ(errorLines("empty extended public key").size(), 1u);
}

TEST_F(AccountsService, RepliesOfTheDerivations) {
  standin_script_reply("CreateAccountFromMnemonicAndDeriveAccountsForPaths",
                       R"({"keyUid":"0xk","derived":{"m/44'/60'/0'/0/0/":{"address":"0xs"},)"
                       R"("m/44'/60'/0'/0":{"address":12}}})");
  // The slash at the end keeps 0xs out of the default wallet, and the number 12 leaves the wallet
  // root's address empty. Neither counts as an error.
  auto account = service->createAccountFromMnemonicAndDeriveAccountsForPaths("a b", {});
  EXPECT_EQ(account.keyUid, "0xk");
  EXPECT_EQ(account.derivedAccounts.defaultWallet.address, "");
  EXPECT_EQ(account.derivedAccounts.derivations.at("m/44'/60'/0'/0/0/").address, "0xs");
  EXPECT_EQ(account.derivedAccounts.walletRoot.address, "");
  EXPECT_TRUE(errorLines("error: ").empty());

  standin_script_reply("CreateAccountFromMnemonicAndDeriveAccountsForPaths",
                       R"({"keyUid":"0xk","derived":[]})");
  // A derived member of the wrong kind discards the whole reply: the key uid it held does not
  // survive.
  EXPECT_EQ(service->createAccountFromMnemonicAndDeriveAccountsForPaths("a b", {}).keyUid, "");
  EXPECT_EQ(errorLines("procName=createAccountFromMnemonicAndDeriveAccountsForPaths").size(), 1u);

  // Here the error is an object with a code and a message. The message is taken out and logged
  // both as the name and as the description.
  standin_script_reply("DeriveExtendedPublicKeyAtPath",
                       R"({"error":{"code":-32602,"message":"bad path"}})");
  EXPECT_EQ(service->deriveExtendedPublicKeyAtPath("a b"), "");
  auto lines = errorLines("procName=deriveExtendedPublicKeyAtPath");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("errName=\"bad path\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("errDesription=\"bad path\""), std::string::npos) << lines[0];

  standin_script_reply("GetRandomMnemonic", R"({"error":"no entropy"})");
  // The error must not be handed on as if it were a phrase.
  EXPECT_EQ(service->getRandomMnemonic(), "");
  EXPECT_EQ(errorLines("procName=getRandomMnemonic").size(), 2u);

  standin_script_reply("ValidateMnemonic", R"({"keyUID":"0xk","error":"checksum"})");
  const auto check = service->validateMnemonic("a b");
  // With an error present the key uid is dropped, so a caller that looks only at the uid does not
  // take the phrase for a valid one.
  EXPECT_EQ(check.keyUID, "");
  EXPECT_EQ(check.error, "checksum");
}

// The fetch runs as a task, so nothing is published until deliverTaskResults hands the result to
// the service's slot.
TEST_F(AccountsService, AddressesOfAPhraseThatIsNotImported) {
  const std::string phrase = service->getRandomMnemonic();
  service->fetchAddressesFromNotImportedMnemonic(phrase, {"m/44'/60'/0'/0/3"});
  deliverTaskResults();
  auto args = lastDerivedAddresses();
  ASSERT_NE(args, nullptr);
  // Success and failure use the same event; an empty error is what tells them apart.
  EXPECT_EQ(args->error, "");
  ASSERT_EQ(args->derivations.size(), 1u);
  EXPECT_EQ(args->derivations.begin()->second.address.size(), 42u);

  // A failing derivation still reports, with the backend's message.
  standin_script_reply("CreateAccountFromMnemonicAndDeriveAccountsForPaths", "not json");
  // The scripted reply breaks the derivation inside the task, so the failure has to travel back
  // through the result.
  service->fetchAddressesFromNotImportedMnemonic(phrase, {"m/1"});
  deliverTaskResults();
  args = lastDerivedAddresses();
  ASSERT_NE(args, nullptr);
  EXPECT_TRUE(args->error.starts_with("Error fetching address from not imported mnemonic: "))
      << args->error;
  EXPECT_TRUE(args->derivations.empty());

  // So does a result that is not JSON, with the reader's message.
  fake().callSlot(service->vptr(), "onAddressesFromNotImportedMnemonicFetched",
                  {std::string("{oops")});
  // Three events of the same name exist by now, and the helper takes the newest, which is the one
  // under test.
  args = lastDerivedAddresses();
  ASSERT_NE(args, nullptr);
  EXPECT_FALSE(args->error.empty());
  EXPECT_EQ(errorLines("procName=fetchAddressesFromNotImportedMnemonic").size(), 1u);
  // One event for each outcome: the success, the failed derivation and the unreadable result. A
  // screen that waits for an answer gets one each time.
  EXPECT_EQ(events.size(), 3u);
  // The phrase went through a task and two failures, and none of them may have written it to the
  // log.
  EXPECT_EQ(consoleText().find(phrase), std::string::npos);
}

// Slots are called by name, so a name the service does not know has to pass without raising and
// without publishing a login error or derived addresses.
TEST_F(AccountsService, UnknownSlotsAndTheConversionSlotsDoNothing) {
  fake().callSlot(service->vptr(), "onConvertRegularProfileKeypairToQuenlet", {std::string("{}")});
  fake().callSlot(service->vptr(), "onConvertQuenletProfileKeypairToRegular", {std::string("{}")});
  fake().callSlot(service->vptr(), "onSomethingElse", {std::string("{}")});
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace services::accounts
