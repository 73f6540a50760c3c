// The card stand-in's simulated reader and card, through its C exports.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "libmirvok.h"
#include "mirvok_quenlet.h"
#include "support/card_session.h"
#include "support/standin_session.h"

namespace {

using Json = test_support::CardSession::Json;
using Strings = std::vector<std::string>;

// A PIN has six digits and a PUK twelve. Both are only what insertLoaded() gives the card, and
// several tests change them on the way.
constexpr const char* kPin = "123456";
constexpr const char* kPuk = "123456789012";
constexpr const char* kUid = "0a1b2c3d4e5f60718293a4b5c6d7e8f9";

using test_support::takeJson;
const auto take = test_support::takeText;

std::string randomPhrase() {
  return take(GetRandomMnemonic());
}

// Starts a session before each test and stops it afterwards. Tests act on two sides: the
// standin_card_ functions play the person at the reader, and call() or failure() play the client
// sending requests. The effect is read from the reply, from the signals or from the pairings file.
class StandinCard : public ::testing::Test {
 protected:
  void SetUp() override { session.start(); }
  void TearDown() override { session.stop(); }

  // The closing members every flow sends.
  Json withFile(Json params) {
    // Works on its own copy and sets these three last, so they win over members of the same name
    // in the argument.
    params["storageFilePath"] = session.pairingsFile();
    params["logEnabled"] = false;
    params["logFilePath"] = (session.folder() / "quenlet" / "quenlet.log").string();
    return params;
  }

  Json call(const std::string& action, const Json& params, int id = 1) {
    // The request's params are a list holding one object, and the action's name gets the
    // "quenlet." prefix.
    Json request = {{"id", id}, {"method", "quenlet." + action}, {"params", Json::array({params})}};
    return takeJson(QuenletCallRPC(request.dump().c_str()));
  }

  // Calls with the pairings file; the error message, or "" on success.
  std::string failure(const std::string& action, const Json& params) {
    // Not const on purpose: on a mutable Json, reading a missing "error" gives null, so a reply
    // without that member counts as a success just like one with a null error.
    Json reply = call(action, withFile(params));
    return reply["error"].is_null() ? std::string() : reply["error"]["message"].get<std::string>();
  }

  void insertLoaded(const std::string& phrase, Json extra = Json::object()) {
    Json card = {{"instanceUID", kUid}, {"mnemonic", phrase}, {"pin", kPin}, {"puk", kPuk}};
    // Members of extra overwrite the defaults or add to them, so {"pinAttempts", 0} yields a card
    // that is already blocked but has the usual PIN, PUK and phrase.
    card.update(extra);
    ASSERT_EQ(standin_card_insert(card.dump().c_str()), 0);
  }

  Json pairingsFile() {
    std::ifstream in(session.pairingsFile());
    // With exceptions turned off, a missing or broken file gives a discarded value instead of a
    // throw, and is_object() is false for it.
    return Json::parse(in, nullptr, false);
  }

  test_support::CardSession session;
};

TEST_F(StandinCard, ReaderAndCardStatesAreSignalledOnEveryChange) {
  const std::string phrase = randomPhrase();
  struct Case {
    std::string name;
    std::function<void()> change;
    std::string state;
  };
  // The cases build on each other, as each change starts from the state the previous one left.
  // Clearing the forced state gives "ready", for example, only because the loaded card is still in
  // the reader. Reordering them would change the expected states.
  const std::vector<Case> cases = {
      {"no PC/SC", [] { standin_card_set_pcsc(0); }, "no-pcsc"},
      {"PC/SC back, no reader",
       [] {
         standin_card_set_pcsc(1);
         standin_card_set_reader(0);
       },
       "waiting-for-reader"},
      {"reader without card", [] { standin_card_set_reader(1); }, "waiting-for-card"},
      {"not a card of ours", [] { standin_card_insert(R"({"quenlet":false})"); }, "not-quenlet"},
      {"empty card", [] { standin_card_insert(R"({"instanceUID":"aa"})"); }, "empty-quenlet"},
      {"card with a key", [&] { insertLoaded(phrase); }, "ready"},
      {"forced connection error", [] { standin_card_force_state("connection-error"); },
       "connection-error"},
      {"forced internal error", [] { standin_card_force_state("internal-error"); },
       "internal-error"},
      {"cleared", [] { standin_card_force_state(nullptr); }, "ready"},
      {"removed", [] { standin_card_remove(); }, "waiting-for-card"},
  };
  // Drops what starting the session signalled, so the first case sees only its own signals.
  session.takeSignals();
  for (const auto& c : cases) {
    c.change();
    auto states = test_support::CardSession::statesOf(session.takeSignals());
    ASSERT_FALSE(states.empty()) << c.name;
    // A single change can signal several states, such as "connecting-card" before "ready", so only
    // the last is compared. It must agree with the status that is asked for directly.
    EXPECT_EQ(states.back(), c.state) << c.name;
    EXPECT_EQ(test_support::CardSession::status()["state"], c.state) << c.name;
  }
  // Input that cannot be used is answered with -1: an unknown state name, a phrase that is none,
  // and JSON that is not an object.
  EXPECT_EQ(standin_card_force_state("no-such-state"), -1);
  EXPECT_EQ(standin_card_insert(R"({"mnemonic":"not a phrase","pin":"123456","puk":"1"})"), -1);
  EXPECT_EQ(standin_card_insert("[]"), -1);
}

TEST_F(StandinCard, InsertingACardSignalsConnectingThenItsStatusWithInfoAndCounters) {
  const std::string phrase = randomPhrase();
  session.takeSignals();
  insertLoaded(phrase, {{"pinAttempts", 2}, {"name", "Mine"}, {"paths", {"m/44'/60'/0'/0/1"}}});
  auto signals = session.takeSignals();
  EXPECT_EQ(test_support::CardSession::statesOf(signals), (Strings{"connecting-card", "ready"}));
  const Json& event = signals.back()["event"];
  EXPECT_EQ(event["quenletInfo"]["instanceUID"], kUid);
  EXPECT_EQ(event["quenletInfo"]["initialized"], true);
  EXPECT_EQ(event["quenletInfo"]["availableSlots"], 5);
  EXPECT_EQ(event["quenletInfo"]["keyUID"], takeJson(ValidateMnemonic(phrase.c_str()))["keyUID"]);
  // The card was inserted with two PIN attempts left. The PUK counter was not given and shows its
  // full count of 5.
  EXPECT_EQ(event["quenletStatus"]["remainingAttemptsPIN"], 2);
  EXPECT_EQ(event["quenletStatus"]["remainingAttemptsPUK"], 5);
  EXPECT_EQ(event["quenletStatus"]["keyInitialized"], true);
  EXPECT_EQ(event["metadata"]["name"], "Mine");
  ASSERT_EQ(event["metadata"]["wallets"].size(), 1u);
  EXPECT_EQ(event["metadata"]["wallets"][0]["path"], "m/44'/60'/0'/0/1");
}

TEST_F(StandinCard, AnActionWithoutACardWaitsUntilCancelledFromAnotherThread) {
  standin_card_remove();
  session.takeSignals();
  Json waited;
  // The call does not return while no card is there, so it runs in its own thread and the test
  // thread is free to cancel it.
  std::thread action([&] { waited = call("Login", withFile({{"pin", kPin}}), 7); });
  // Makes sure the action is already waiting. A cancel sent earlier would find nothing to cancel,
  // and the join below would never return.
  ASSERT_TRUE(test_support::CardSession::waitUntilWaiting(1));
  Json cancel = call("CancelCurrentOperation", Json::object(), 8);
  // Joining first ensures that the other thread has finished writing the reply before it is read
  // here.
  action.join();
  EXPECT_TRUE(cancel["error"].is_null()) << cancel.dump();
  // The two requests use ids 7 and 8, which shows that the waiting call gets its own reply and not
  // that of the cancel.
  EXPECT_EQ(waited["id"], 7);
  EXPECT_EQ(waited["error"]["message"], "cancelled");
  auto signals = session.takeSignals();
  Strings channel;
  for (const auto& s : signals)
    if (s["type"] == "channel-state-changed") channel.push_back(s["event"]["state"]);
  EXPECT_EQ(channel, (Strings{"waiting-for-quenlet", "idle"}));
  auto states = test_support::CardSession::statesOf(signals);
  // The cancellation is signalled as a state of its own, after which the real state of the reader
  // follows again.
  EXPECT_EQ(states, (Strings{"cancelled", "waiting-for-card"}));
}

TEST_F(StandinCard, StopEndsTheWaitAndAnswersANullError) {
  standin_card_set_reader(0);
  Json waited;
  std::thread action([&] { waited = call("GetQuenletMetadata", withFile({{"pin", ""}})); });
  ASSERT_TRUE(test_support::CardSession::waitUntilWaiting(1));
  // Compared as raw text, because the reply to Stop is exactly this and does not repeat the
  // request's id.
  EXPECT_EQ(take(QuenletCallRPC(R"({"id":2,"method":"quenlet.Stop","params":[{}]})")),
            R"({"error":null})");
  action.join();
  EXPECT_EQ(waited["error"]["message"], "stopped");
}

TEST_F(StandinCard, AWaitingActionGoesOnOnceACardIsInserted) {
  Json waited;
  std::thread action([&] { waited = call("GetQuenletMetadata", withFile({{"pin", ""}})); });
  ASSERT_TRUE(test_support::CardSession::waitUntilWaiting(1));
  ASSERT_EQ(standin_card_insert(R"({"instanceUID":"bb"})"), 0);
  action.join();
  EXPECT_TRUE(waited["error"].is_null()) << waited.dump();
  // A card without a key answers with an empty name and no wallets instead of an error, even
  // though the PIN sent is empty.
  EXPECT_EQ(waited["result"], Json::parse(R"({"name":"","wallets":[]})"));
}

TEST_F(StandinCard, PairingKeepsAnEntryOrWritesOneKeepingTheOtherMembers) {
  struct Case {
    std::string name;
    std::string content;  // "" : no file
  };
  const std::vector<Case> cases = {
      {"no file", ""},
      {"empty file", " "},
      {"not an object", "[1,2]"},
      {"other cards", R"({"ffff":{"key":"k","index":0}})"},
  };
  for (const auto& c : cases) {
    // Removes the whole folder, so neither a file nor a pairing entry from the previous case can
    // influence this one.
    std::filesystem::remove_all(session.folder() / "quenlet");
    if (!c.content.empty() || c.name == "empty file") {
      std::filesystem::create_directories(session.folder() / "quenlet");
      std::ofstream(session.pairingsFile()) << c.content;
    }
    // The uid in this text must match kUid, under which the entry is looked up. Three slots with
    // two free means one is taken, so the new pairing gets index 1 and leaves 2 - 1 = 1 slot
    // available.
    ASSERT_EQ(standin_card_insert(R"({"instanceUID":"0a1b2c3d4e5f60718293a4b5c6d7e8f9",
                                     "pairingSlots":3,"freeSlots":2})"),
              0);
    EXPECT_EQ(failure("GetQuenletMetadata", {{"pin", ""}}), "") << c.name;
    Json file = pairingsFile();
    ASSERT_TRUE(file.is_object()) << c.name;
    // A copy, to be compared with the file as read again after the second action. Equality shows
    // that the same key and index were kept and no further slot was used.
    const Json entry = file[kUid];
    EXPECT_EQ(entry["key"].get<std::string>().size(), 64u) << c.name;
    EXPECT_EQ(entry["index"], 1) << c.name;  // slot 0 is another computer's
    if (c.name == "other cards") {
      EXPECT_EQ(file["ffff"]["key"], "k");
    }
    EXPECT_EQ(test_support::CardSession::status()["quenletInfo"]["availableSlots"], 1);
    // The next action keeps the pairing it finds.
    EXPECT_EQ(failure("GetQuenletMetadata", {{"pin", ""}}), "") << c.name;
    EXPECT_EQ(pairingsFile()[kUid], entry) << c.name;
    std::error_code ignored;
    std::filesystem::remove(session.pairingsFile(), ignored);
  }
}

TEST_F(StandinCard, NoFreeSlotAndAStalePairingAreRefusedUntilAFactoryReset) {
  // The card has no entry in the file and no free slot to make one, so the action cannot pair.
  ASSERT_EQ(standin_card_insert(R"({"instanceUID":"cc","freeSlots":0})"), 0);
  EXPECT_EQ(failure("GetQuenletMetadata", {{"pin", ""}}), "no available pairing slots");
  EXPECT_EQ(test_support::CardSession::status()["state"], "no-available-pairing-slots");

  std::filesystem::create_directories(session.folder() / "quenlet");
  // The opposite case: there is an entry for the card, but its key is not one the card knows. The
  // action reports that and does not quietly pair again.
  std::ofstream(session.pairingsFile()) << R"({"dd":{"key":"forgotten","index":0}})";
  ASSERT_EQ(standin_card_insert(R"({"instanceUID":"dd"})"), 0);
  EXPECT_EQ(failure("GetQuenletMetadata", {{"pin", ""}}), "pairing error");
  EXPECT_EQ(test_support::CardSession::status()["state"], "pairing-error");

  session.takeSignals();
  // The reset also drops the card's entry from the pairings file. That lets the next action pair
  // afresh and write a new entry, as the last two checks show.
  EXPECT_EQ(failure("FactoryResetQuenlet", {{"quenletUid", "dd"}}), "");
  EXPECT_EQ(test_support::CardSession::statesOf(session.takeSignals()),
            (Strings{"factory-resetting", "empty-quenlet"}));
  EXPECT_FALSE(pairingsFile().contains("dd"));
  EXPECT_EQ(failure("GetQuenletMetadata", {{"pin", ""}}), "");
  EXPECT_TRUE(pairingsFile().contains("dd"));
}

TEST_F(StandinCard, LoadDerivesTheBackendsKeysFromThePhrase) {
  const std::string phrase = randomPhrase();
  ASSERT_EQ(standin_card_insert(R"({"instanceUID":"ee"})"), 0);
  Json reply = call("Load", withFile({{"pin", kPin},
                                      {"puk", kPuk},
                                      {"pairingPassword", ""},
                                      {"mnemonic", phrase},
                                      {"metadataName", "Card"},
                                      {"metadataPaths", {"m/44'/60'/0'/0/0"}}}));
  ASSERT_TRUE(reply["error"].is_null()) << reply.dump();
  const Json& keys = reply["result"]["keys"];

  // The same phrase goes to the backend with the paths the card uses, so each key in the Load
  // reply has a counterpart computed elsewhere.
  Json request = {{"mnemonicPhrase", phrase},
                  {"paths", {"m/43'/60'/1581'/1'/0", "m/43'/60'/1581'/0'/0", "m/44'/60'/0'/0/0"}},
                  {"Bip39Passphrase", ""}};
  Json backend =
      takeJson(CreateAccountFromMnemonicAndDeriveAccountsForPaths(request.dump().c_str()));
  EXPECT_EQ(keys["encryptionPrivateKey"]["publicKey"],
            backend["derived"]["m/43'/60'/1581'/1'/0"]["publicKey"]);
  // This key is the profile's chat key: the backend gives the same public key for the phrase and
  // for the path ending in 0'/0, as the next line confirms.
  EXPECT_EQ(keys["whisperPrivateKey"]["publicKey"], backend["publicKey"]);
  EXPECT_EQ(backend["derived"]["m/43'/60'/1581'/0'/0"]["publicKey"], backend["publicKey"]);
  EXPECT_EQ(keys["walletKey"]["address"], backend["derived"]["m/44'/60'/0'/0/0"]["address"]);
  EXPECT_EQ(keys["masterKey"]["address"], backend["address"]);
  // "0x" and 64 hexadecimal digits make 66 characters.
  EXPECT_EQ(keys["encryptionPrivateKey"]["privateKey"].get<std::string>().size(), 66u);
  // The extended key is taken at the level above the wallet addresses, so the path stops after the
  // third component.
  Json xpubRequest = {{"mnemonic", phrase}, {"passphrase", ""}, {"path", "m/44'/60'/0'"}};
  EXPECT_EQ(keys["extendedPublicKey"]["xpub"],
            takeJson(DeriveExtendedPublicKeyAtPath(xpubRequest.dump().c_str()))["result"]);

  const Json status = test_support::CardSession::status();
  // Loading sets the PIN and leaves the card authorized, so no separate Login is needed to reach
  // this state.
  EXPECT_EQ(status["state"], "authorized");
  EXPECT_EQ(status["quenletInfo"]["keyUID"], backend["keyUid"]);
  EXPECT_EQ(status["metadata"]["name"], "Card");
  // A card with a key takes no second one.
  EXPECT_EQ(failure("Load", {{"pin", kPin}, {"puk", kPuk}, {"mnemonic", phrase}}),
            "the quenlet is not empty");
}

TEST_F(StandinCard, AWrongPinCountsDownToBlockedAndThePukUnblocks) {
  const std::string phrase = randomPhrase();
  insertLoaded(phrase);
  const std::string keyUid = takeJson(ValidateMnemonic(phrase.c_str()))["keyUID"];
  const Json login = {{"keyUid", keyUid}, {"xPubPath", ""}, {"extendedResponse", false}};
  // Adds the PIN to the same login each time, so the attempts differ in nothing else.
  auto loginWith = [&](const std::string& pin) {
    Json params = login;
    params["pin"] = pin;
    return failure("Login", params);
  };
  // A card starts with three attempts. Each wrong PIN takes one, and even the last is still
  // answered with "wrong pin".
  for (int remaining : {2, 1, 0}) {
    EXPECT_EQ(loginWith("000000"), "wrong pin");
    EXPECT_EQ(test_support::CardSession::status()["quenletStatus"]["remainingAttemptsPIN"],
              remaining);
  }
  EXPECT_EQ(test_support::CardSession::statesOf(session.takeSignals()).back(), "blocked-pin");
  // Once blocked, the right PIN is refused too, and with a different message.
  EXPECT_EQ(loginWith(kPin), "blocked pin");

  const Json unblock = {{"keyUid", keyUid}, {"quenletUid", kUid}, {"newPin", "654321"}};
  Json wrongPuk = unblock;
  wrongPuk["puk"] = "000000000000";
  EXPECT_EQ(failure("UnblockUsingPUK", wrongPuk), "wrong puk");
  // PIN and PUK have separate counters: the wrong PUK takes this one from 5 to 4, and the right
  // one below puts it back to 5.
  EXPECT_EQ(test_support::CardSession::status()["quenletStatus"]["remainingAttemptsPUK"], 4);
  Json rightPuk = unblock;
  rightPuk["puk"] = kPuk;
  EXPECT_EQ(failure("UnblockUsingPUK", rightPuk), "");
  EXPECT_EQ(test_support::CardSession::status()["state"], "authorized");
  EXPECT_EQ(test_support::CardSession::status()["quenletStatus"]["remainingAttemptsPUK"], 5);
  // Unblocking replaced the PIN, so the old one is now simply a wrong one. It costs an attempt but
  // does not block the card, and the new PIN still works afterwards.
  EXPECT_EQ(loginWith(kPin), "wrong pin");
  EXPECT_EQ(loginWith("654321"), "");

  Json other = login;
  other["keyUid"] = "0xother";
  other["pin"] = "654321";
  // The PIN is right here. The login is refused because the card holds a different key from the
  // one asked for.
  EXPECT_EQ(failure("Login", other), "wrong key uid");
}

TEST_F(StandinCard, ASpentPukBlocksTheCardUntilAFactoryReset) {
  // Starts where the previous test would take many steps to get: the PIN is already blocked and
  // one wrong PUK uses up the last attempt.
  insertLoaded(randomPhrase(), {{"pinAttempts", 0}, {"pukAttempts", 1}});
  EXPECT_EQ(test_support::CardSession::status()["state"], "blocked-pin");
  EXPECT_EQ(failure("UnblockUsingPUK", {{"puk", "000000000000"}, {"newPin", "111111"}}),
            "wrong puk");
  EXPECT_EQ(test_support::CardSession::status()["state"], "blocked-puk");
  // The right PUK comes too late, and other actions are refused with the same message. Only the
  // reset below gets the card out of this state.
  EXPECT_EQ(failure("UnblockUsingPUK", {{"puk", kPuk}, {"newPin", "111111"}}), "blocked puk");
  EXPECT_EQ(failure("GetQuenletMetadata", {{"pin", kPin}}), "blocked puk");
  // A reset wipes the card, so the request has to name the card that is really in the reader.
  // Another uid is refused.
  EXPECT_EQ(failure("FactoryResetQuenlet", {{"quenletUid", "other"}}), "wrong quenlet");
  EXPECT_EQ(failure("FactoryResetQuenlet", {{"quenletUid", kUid}}), "");
  EXPECT_EQ(test_support::CardSession::status()["state"], "empty-quenlet");
}

TEST_F(StandinCard, EveryActionAnswersTheShapeItsFlowReads) {
  const std::string phrase = randomPhrase();
  insertLoaded(phrase, {{"name", "Old"}});
  const std::string keyUid = takeJson(ValidateMnemonic(phrase.c_str()))["keyUID"];

  Json stored = call("StoreQuenletMetadata",
                     withFile({{"pin", kPin}, {"name", "New"}, {"paths", {"m/44'/60'/0'/0/3"}}}));
  EXPECT_TRUE(stored["error"].is_null()) << stored.dump();
  Json metadata = call("GetQuenletMetadata", withFile({{"pin", kPin}}))["result"];
  EXPECT_EQ(metadata["name"], "New");
  // The path list sent replaced the wallets on the card. The reply adds a public key that the
  // request did not contain.
  EXPECT_EQ(metadata["wallets"][0]["path"], "m/44'/60'/0'/0/3");
  EXPECT_TRUE(metadata["wallets"][0]["publicKey"].is_string());

  Json extended = call("ExportExtendedPublicKey", withFile({{"keyUid", keyUid},
                                                            {"path", "m/44'/60'/0'"},
                                                            {"exportMasterAddr", true},
                                                            {"pin", kPin}}))["result"];
  // rfind with position 0 can only match at the start, so this asks whether the text begins with
  // "xpub".
  EXPECT_EQ(extended["extendedPublicKey"]["xpub"].get<std::string>().rfind("xpub", 0), 0u);
  EXPECT_EQ(extended["masterKeyAddress"].get<std::string>().size(), 42u);

  Json exported =
      call("ExportPublicKey", withFile({{"keyUid", keyUid},
                                        {"paths", {"m/44'/60'/0'/0/0", "m/44'/60'/0'/0/1", "m/1"}},
                                        {"exportPrivate", true},
                                        {"exportMasterAddr", false},
                                        {"pin", kPin}}))["result"];
  // One key comes back for each requested path, the short "m/1" included.
  EXPECT_EQ(exported["exportedKeys"].size(), 3u);
  // The member is present but empty when the master address was not asked for.
  EXPECT_EQ(exported["masterKeyAddress"], "");

  Json signature = call("Sign", withFile({{"keyUid", keyUid},
                                          {"pin", kPin},
                                          {"txHash", "0x" + std::string(64, 'a')},
                                          {"path", "m/44'/60'/0'/0/0"}}))["result"];
  // r is 64 hexadecimal digits without a prefix, and v is the bare 0 or 1, not a value with an
  // offset added.
  EXPECT_EQ(signature["r"].get<std::string>().size(), 64u);
  EXPECT_TRUE(signature["v"] == 0 || signature["v"] == 1);
  EXPECT_EQ(failure("Sign", {{"keyUid", keyUid}, {"pin", kPin}, {"txHash", "zz"}}),
            "invalid transaction hash");

  Json login = call("Login", withFile({{"keyUid", keyUid},
                                       {"pin", kPin},
                                       {"xPubPath", "m/44'/60'/0'"},
                                       {"extendedResponse", true}}))["result"]["keys"];
  // Only a request with the extended response and an xpub path gets all seven. With an empty path
  // the extended public key is missing, and without extendedResponse just two keys are left.
  for (const char* member : {"eip1581", "encryptionPrivateKey", "masterKey", "walletKey",
                             "walletRootKey", "whisperPrivateKey", "extendedPublicKey"})
    EXPECT_TRUE(login.contains(member)) << member;
  Json noPath = call("Login", withFile({{"keyUid", keyUid},
                                        {"pin", kPin},
                                        {"xPubPath", ""},
                                        {"extendedResponse", true}}))["result"]["keys"];
  EXPECT_FALSE(noPath.contains("extendedPublicKey"));
  EXPECT_TRUE(noPath.contains("walletKey"));
  Json shortLogin = call("Login", withFile({{"keyUid", keyUid}, {"pin", kPin}}))["result"]["keys"];
  EXPECT_EQ(shortLogin.size(), 2u) << shortLogin.dump();

  EXPECT_EQ(failure("ChangeQuenletPIN",
                    {{"keyUid", keyUid}, {"quenletUid", kUid}, {"pin", kPin}, {"newPin", "12"}}),
            "invalid pin: six digits expected");
  // The short PIN above changed nothing, since the old PIN is still accepted here. From here on
  // the card's PIN is "222222", which the PUK change below has to use.
  EXPECT_EQ(
      failure("ChangeQuenletPIN",
              {{"keyUid", keyUid}, {"quenletUid", kUid}, {"pin", kPin}, {"newPin", "222222"}}),
      "");
  EXPECT_EQ(failure("ChangeQuenletPUK", {{"keyUid", keyUid},
                                         {"quenletUid", kUid},
                                         {"pin", "222222"},
                                         {"newPuk", "222222222222"}}),
            "");
  EXPECT_EQ(failure("Start", Json::object()), "method not found: quenlet.Start");
}

TEST_F(StandinCard, ScriptedRepliesAndDelaysComeFirst) {
  // Scripted replies are used up one per call in the order given: first a null pointer, then text
  // that is not JSON. The calls below therefore go to the library directly, as call() would try to
  // parse them.
  standin_card_script_reply("GetQuenletMetadata", nullptr);
  standin_card_script_reply("GetQuenletMetadata", "not json");
  EXPECT_EQ(QuenletCallRPC(R"({"id":1,"method":"quenlet.GetQuenletMetadata","params":[{}]})"),
            nullptr);
  EXPECT_EQ(take(QuenletCallRPC(R"({"id":1,"method":"quenlet.GetQuenletMetadata","params":[{}]})")),
            "not json");

  ASSERT_EQ(standin_card_insert(R"({"instanceUID":"ab"})"), 0);
  standin_card_delay_reply("FactoryResetQuenlet", 300);
  std::vector<int> order;
  std::mutex mutex;
  // Notes the order in which the calls return. Two threads append to the same vector, so the mutex
  // is needed.
  auto run = [&](const std::string& action, int id) {
    call(action, withFile({{"quenletUid", ""}, {"pin", ""}}), id);
    std::lock_guard lock(mutex);
    order.push_back(id);
  };
  std::thread slow(run, "FactoryResetQuenlet", 1);
  // Gives the slow call time to start first. It is held back for 300 ms and the quick one starts
  // after about 50, so the quick one returns first unless a delayed reply also holds up the
  // others.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::thread quick(run, "GetQuenletMetadata", 2);
  slow.join();
  quick.join();
  EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

TEST_F(StandinCard, TheRecorderKeepsPinsPuksAndPhrasesAsFingerprints) {
  const std::string phrase = randomPhrase();
  ASSERT_EQ(standin_card_insert(R"({"instanceUID":"ab"})"), 0);
  call("FactoryResetQuenlet", {{"quenletUid", "ab"}});  // not recorded: recording is off
  standin_card_record_calls(1);
  const std::string reset =
      R"({"id":3,"method":"quenlet.FactoryResetQuenlet","params":[{"quenletUid":"ab"}]})";
  // Sent as raw text and not through call(), so the recording can be compared with it character by
  // character. It holds no secret, so nothing in it is replaced.
  take(QuenletCallRPC(reset.c_str()));
  const std::string loadPuk = "987098709870";  // shares no digits run with the PIN
  call("Load",
       withFile({{"pin", kPin}, {"puk", loadPuk}, {"pairingPassword", ""}, {"mnemonic", phrase}}));
  call("ChangeQuenletPIN", withFile({{"pin", kPin}, {"newPin", "999999"}}));
  // Contains the PIN in a request that cannot be parsed. As its members cannot be told apart, the
  // recorder keeps a fixed text in place of the whole request, and the search for the PIN below
  // covers this case too.
  take(QuenletCallRPC("{not json 123456"));
  Json calls = takeJson(standin_card_calls());
  // The reset, the Load, the PIN change and the unreadable request make four. The reset sent
  // before recording was switched on is not among them.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0], reset);
  const std::string all = calls.dump();
  // The phrase's first two words with their space: a single short word can occur in a
  // fingerprint's hexadecimal digits by chance ("add", "face").
  const std::string firstWords = phrase.substr(0, phrase.find(' ', phrase.find(' ') + 1));
  for (const std::string& secret : {std::string(kPin), std::string("999999"), firstWords})
    EXPECT_EQ(all.find(secret), std::string::npos) << secret;
  EXPECT_NE(calls[1].get<std::string>().find(R"("pairingPassword":"")"), std::string::npos);
  // Each secret is kept as its fingerprint, as the backend's recorder keeps them, so a test can
  // still tell which value was sent; the PUK a Load writes too.
  const Json load = Json::parse(calls[1].get<std::string>())["params"][0];
  EXPECT_EQ(all.find(loadPuk), std::string::npos);
  EXPECT_EQ(load["puk"], test_support::secretFingerprint(loadPuk));
  EXPECT_EQ(load["pin"], test_support::secretFingerprint(kPin));
  EXPECT_EQ(load["mnemonic"], test_support::secretFingerprint(phrase));
  EXPECT_EQ(Json::parse(calls[2].get<std::string>())["params"][0]["newPin"],
            test_support::secretFingerprint("999999"));
  EXPECT_EQ(calls[3], "<unreadable request>");
}

// A test that had the client load a card (with a PUK it never sees) gives the card a PUK it
// knows, to unblock it.
TEST_F(StandinCard, ATestGivesALoadedCardAPukItKnows) {
  EXPECT_EQ(standin_card_set_puk("111122223333"), -1);  // no card
  ASSERT_EQ(standin_card_insert(R"({"instanceUID":"ab"})"), 0);
  EXPECT_EQ(standin_card_set_puk("111122223333"), -1);  // no key on it
  const std::string phrase = randomPhrase();
  // Inserting replaces the empty card. With no PIN attempts left this one starts out blocked, so
  // the unblocking below is meaningful.
  insertLoaded(phrase, {{"pinAttempts", 0}});
  EXPECT_EQ(standin_card_set_puk("1111"), -1);
  EXPECT_EQ(standin_card_set_puk(nullptr), -1);
  // After the refusals for no card, an empty card, a short PUK and a null pointer, this is the
  // first call where both the card and the value are acceptable.
  ASSERT_EQ(standin_card_set_puk("111122223333"), 0);
  const std::string keyUid = test_support::CardSession::status()["quenletInfo"]["keyUID"];
  const Json unblock = {{"keyUid", keyUid}, {"quenletUid", kUid}, {"newPin", "654321"}};
  Json oldPuk = unblock;
  oldPuk["puk"] = kPuk;
  // The new PUK took the place of the old one. This try costs one PUK attempt, which leaves enough
  // for the right one below.
  EXPECT_EQ(failure("UnblockUsingPUK", oldPuk), "wrong puk");
  Json newPuk = unblock;
  newPuk["puk"] = "111122223333";
  EXPECT_EQ(failure("UnblockUsingPUK", newPuk), "");
}

TEST_F(StandinCard, RecoverReloadsACardOnlyWithThePhraseOfItsOwnKey) {
  const std::string phrase = randomPhrase();
  insertLoaded(phrase, {{"pinAttempts", 0}});
  // PIN and PUK both differ from those the card was inserted with, so a later login with "654321"
  // proves that they were rewritten.
  const Json recover = {{"pin", "654321"},         {"puk", "210987654321"},
                        {"pairingPassword", ""},   {"mnemonic", phrase},
                        {"metadataName", "Again"}, {"metadataPaths", {"m/44'/60'/0'/0/1"}},
                        {"quenletUid", kUid}};
  Json other = recover;
  other["mnemonic"] = randomPhrase();
  // The card is blocked, but the phrase is what decides. One that gives another key is refused,
  // and the card can still be recovered by the next call.
  EXPECT_EQ(failure("Recover", other), "wrong key uid");
  EXPECT_EQ(failure("Recover", recover), "");
  const Json status = test_support::CardSession::status();
  // The attempts are back at three although the card was inserted with none.
  EXPECT_EQ(status["quenletStatus"]["remainingAttemptsPIN"], 3);
  EXPECT_EQ(status["metadata"]["name"], "Again");
  EXPECT_EQ(status["metadata"]["wallets"][0]["path"], "m/44'/60'/0'/0/1");
  EXPECT_EQ(failure("Login", {{"pin", "654321"}, {"xPubPath", ""}}), "");
}

TEST_F(StandinCard, ManyThreadsAtOnceEachGetTheirOwnReply) {
  ASSERT_EQ(standin_card_insert(R"({"instanceUID":"ab"})"), 0);
  std::atomic<int> good{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 20; ++i) {
        // Each thread has its own range of a hundred ids, and i stays below 20, so no id repeats:
        // thread 3 uses 307 for its eighth call. A reply handed to the wrong thread would show by
        // its id.
        const int id = t * 100 + i;
        Json reply = call("GetQuenletMetadata", withFile({{"pin", ""}}), id);
        // The threads only count matching replies, and the single check follows after the join.
        // All 6 x 20 = 120 must match.
        if (reply["id"] == id && reply["error"].is_null()) ++good;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(good.load(), 120);
}

}  // namespace
