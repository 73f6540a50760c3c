// The composite card flows, the stops and the cancel, against the card stand-in.
#include <functional>

#include "core/config/runtime_values.h"
#include "libmirvok.h"
#include "service_fixture.h"
#include "services/quenlet_v2/event_args.h"

namespace services::quenlet_v2::testing {
namespace {

using Json = test_support::CardSession::Json;
using Strings = std::vector<std::string>;

constexpr const char* kPin = "123456";
constexpr const char* kPuk = "123456789012";
constexpr const char* kUid = "0a1b2c3d";

std::string randomPhrase() {
  return test_support::takeText(GetRandomMnemonic());
}

// One row per flow, holding the wording that flow must use. The failure texts are compared
// literally and are not regular across flows, so a new row has to copy them from the flow itself
// rather than follow a neighbour's pattern.
struct FlowCase {
  std::string action;
  std::string event;
  std::function<void(Service&)> run;
  // A prefix: "invalid card reply: " and a detail follow it when the reply cannot be parsed.
  std::string transport;    // A
  // A prefix too: the card's own message is appended, so for Sign and the message "M" the error
  // reads "sign action quenlet response error: M".
  std::string withMessage;  // B
  // The whole text, used when the error object has no message; nothing from the card is added to
  // it.
  std::string unknown;      // C
  std::string missingKeys;  // D, empty when the flow reads no keys
  // The text of the flow's ERROR record, without the space that runScripted appends when it
  // searches the log.
  std::string log;
};

// The table is built on the first call and outlives each test, which is why the lambdas take the
// service as an argument instead of capturing one. Load and Recover share the same missing-keys
// text, while their other texts differ.
const std::vector<FlowCase>& flowCases() {
  static const std::vector<FlowCase> cases = {
      {"GetQuenletMetadata", "quenletGetQuenletMetadataFinished",
       [](Service& s) { s.getQuenletMetadata(kPin); },
       "get quenlet metadata parsing response error: ", "get quenlet metadata response error: ",
       "get quenlet metadata response unknown error", "", "get quenlet metadata error"},
      {"FactoryResetQuenlet", "quenletFactoryResetQuenletFinished",
       [](Service& s) { s.factoryResetQuenlet(kUid); }, "factory reset parsing response error: ",
       "factory reset response error: ", "factory reset response unknown error", "",
       "factory reset error"},
      {"Load", "quenletLoadFinished",
       [](Service& s) { s.loadQuenlet(kPin, kPuk, "phrase", "name", {"m/0"}); },
       "load key pair parsing response error: ", "load key pair response error: ",
       "load key pair response unknown error", "recover action quenlet response missing keys",
       "load key pair error"},
      {"Recover", "quenletRecoverFinished",
       [](Service& s) { s.recoverQuenlet(kUid, kPin, kPuk, "phrase", "name", {"m/0"}); },
       "recover action parsing response error: ", "recover action quenlet response error: ",
       "recover action quenlet response unknown error",
       "recover action quenlet response missing keys", "recover action error"},
      {"Login", "quenletLoginFinished",
       [](Service& s) { s.loginWithQuenlet("0xk", kPin, "m/44'/60'/0'", true); },
       "login action parsing response error: ", "login action quenlet response error: ",
       "login action quenlet response unknown error", "login action quenlet response missing keys",
       "login action error"},
      {"ChangeQuenletPIN", "quenletChangePinFinished",
       [](Service& s) { s.changeQuenletPin("0xk", kUid, kPin, "654321"); },
       "change quenlet PIN parsing response error: ", "change quenlet PIN response error: ",
       "change quenlet PIN response unknown error", "", "change quenlet PIN error"},
      {"ChangeQuenletPUK", "quenletChangePukFinished",
       [](Service& s) { s.changeQuenletPuk("0xk", kUid, kPin, "210987654321"); },
       "change quenlet PUK parsing response error: ", "change quenlet PUK response error: ",
       "change quenlet PUK response unknown error", "", "change quenlet PUK error"},
      {"UnblockUsingPUK", "quenletUnblockFinished",
       [](Service& s) { s.unblockQuenletPin("0xk", kUid, kPuk, "654321"); },
       "unblock using PUK parsing response error: ", "unblock using PUK response error: ",
       "unblock using PUK response unknown error", "", "unblock using PUK error"},
      {"StoreQuenletMetadata", "quenletStoreQuenletMetadataFinished",
       [](Service& s) { s.storeQuenletMetadata(kPin, "name", {"m/0"}); },
       "store quenlet metadata parsing response error: ", "store quenlet metadata response error: ",
       "store quenlet metadata response unknown error", "", "store quenlet metadata error"},
      {"ExportExtendedPublicKey", "quenletExportExtendedPublicKeysFinished",
       [](Service& s) { s.exportQuenletExtendedPublicKey("0xk", kPin); },
       "exporting extended public keys parsing response error: ",
       "exporting extended public keys quenlet response error: ",
       "exporting extended public keys quenlet response unknown error", "",
       "exporting extended public keys error"},
      {"ExportPublicKey", "quenletExportPublicKeysFinished",
       [](Service& s) { s.exportQuenletPublicKeys("0xk", {"m/0"}, kPin); },
       "exporting public keys parsing response error: ",
       "exporting public keys quenlet response error: ",
       "exporting public keys quenlet response unknown error", "", "exporting public keys error"},
      {"Sign", "quenletSignFinished",
       [](Service& s) { s.signWithQuenlet("0xk", kPin, "0xhash", "m/0"); },
       "sign action parsing response error: ", "sign action quenlet response error: ",
       "sign action quenlet response unknown error", "", "sign action error"},
  };
  return cases;
}

class CardFlows : public ServiceTest {
 protected:
  // Runs the flow against one scripted reply; the payload's error and the ERROR records
  // the flow logged meanwhile.
  struct Outcome {
    // Stays empty when no event arrived or the payload had another type. An empty error therefore
    // means success only together with the expectations inside runScripted.
    std::string error;
    // Counts the records of this run alone, not those of earlier runs in the same test.
    std::size_t errorRecords = 0;
    // Held by its base type; a test that needs the result casts it down to the flow's own payload
    // type.
    std::shared_ptr<QuenletActionArgs> payload;
  };

  // Takes the log count, scripts the reply, empties the recorded events, runs the flow and
  // delivers, then reads the outcome from what was recorded. It can be called many times in one
  // test, since each call starts from cleared events and a fresh log count.
  Outcome runScripted(const FlowCase& flow, const char* reply) {
    // The log keeps growing through a test, so the earlier matches are counted here and subtracted
    // below. With 2 matches before and 3 after, the run logged 1 record.
    const std::size_t before = linesWith("ERR", flow.log + " ").size();
    // Scripted under the action's name before the flow runs, so the request finds its reply
    // waiting. A null reply plays the part of a card answer that cannot be read.
    standin_card_script_reply(flow.action.c_str(), reply);
    events.clear();
    eventArgs.clear();
    flow.run(*service);
    deliver();
    Outcome outcome;
    EXPECT_EQ(events, Strings{flow.event}) << flow.action;
    // The expectation above does not stop the function, and an ASSERT cannot be used in one that
    // returns a value. Without this return, back() would be called on an empty vector.
    if (eventArgs.empty()) return outcome;
    outcome.payload = backend::argsAs<QuenletActionArgs>(eventArgs.back());
    EXPECT_TRUE(outcome.payload) << flow.action;
    if (outcome.payload) outcome.error = outcome.payload->error;
    const auto lines = linesWith("ERR", flow.log + " ");
    outcome.errorRecords = lines.size() - before;
    // Only when this run added a record is the last line its own; otherwise it could belong to an
    // earlier run, or there might be no line at all.
    if (outcome.errorRecords > 0) {
      EXPECT_NE(lines.back().find("err="), std::string::npos) << lines.back();
    }
    return outcome;
  }
};

// Each flow is sent the same series of replies: success, an error object with a message, a bare
// error text, an error object without a message, an unreadable reply and a reply that is no
// object. Flows that read keys get one more, with the keys left out. The exact event list checked
// in runScripted makes sure that a failure raises the flow's one event, just as success does.
TEST_F(CardFlows, EachFlowReportsSuccessAndEveryKindOfFailureInItsOneEvent) {
  for (const auto& flow : flowCases()) {
    SCOPED_TRACE(flow.action);
    // A flow that reads keys needs a "keys" member even to succeed, though it may be empty. A bare
    // {} as its result would end in the missing-keys error instead.
    const char* success = flow.missingKeys.empty() ? R"({"result":{},"error":null})"
                                                   : R"({"result":{"keys":{}},"error":null})";
    Outcome ok = runScripted(flow, success);
    EXPECT_EQ(ok.error, "");
    EXPECT_EQ(ok.errorRecords, 0u);

    // The message alone reaches the text: code 7 is dropped, and Login gives "login action quenlet
    // response error: M".
    Outcome message = runScripted(flow, R"({"result":null,"error":{"code":7,"message":"M"}})");
    EXPECT_EQ(message.error, flow.withMessage + "M");
    EXPECT_EQ(message.errorRecords, 1u);

    // An error may also be a plain string, which is then treated like a message and gets the same
    // prefix.
    Outcome text = runScripted(flow, R"({"error":"boom"})");
    EXPECT_EQ(text.error, flow.withMessage + "boom");

    // With no message to show, the fixed text is used, and the code is not reported in it.
    Outcome unknown = runScripted(flow, R"({"result":null,"error":{"code":7}})");
    EXPECT_EQ(unknown.error, flow.unknown);
    EXPECT_EQ(unknown.errorRecords, 1u);

    // rfind with position 0 is a starts-with test. The rest of the text is the detail of the parse
    // failure, which is left open here and shown when the check fails.
    Outcome transport = runScripted(flow, nullptr);
    EXPECT_EQ(transport.error.rfind(flow.transport + "invalid card reply: ", 0), 0u)
        << transport.error;
    EXPECT_EQ(transport.errorRecords, 1u);

    // Valid JSON, but an array. Just the presence of an error and its single log record are
    // required, not the wording.
    Outcome notObject = runScripted(flow, "[1]");
    EXPECT_FALSE(notObject.error.empty());
    EXPECT_EQ(notObject.errorRecords, 1u);

    if (!flow.missingKeys.empty()) {
      // The result is an object and the error is null, so the absence of "keys" is all that can
      // make this reply fail.
      Outcome noKeys = runScripted(flow, R"({"result":{"other":1},"error":null})");
      EXPECT_EQ(noKeys.error, flow.missingKeys);
      EXPECT_EQ(noKeys.errorRecords, 1u);
    }
  }
}

TEST_F(CardFlows, ResultsAreReadIntoTheirPayloads) {
  const auto& flows = flowCases();
  // Returns a copy of the row, since the lambda's return type is deduced without the reference.
  // The exception turns a misspelled action into a failed test instead of running some other flow.
  auto flowOf = [&](const std::string& action) {
    for (const auto& flow : flows)
      if (flow.action == action) return flow;
    throw std::runtime_error("no flow " + action);
  };

  // A null result with no error member still counts as success, and the payload's fields stay
  // empty. A reply with no result member at all is an error, as the metadata case further down
  // shows.
  auto extended = runScripted(flowOf("ExportExtendedPublicKey"), R"({"result":null})");
  EXPECT_EQ(extended.error, "");
  auto result = std::dynamic_pointer_cast<QuenletExportResultArgs>(extended.payload);
  // ASSERT, because the lines below dereference the pointer.
  ASSERT_TRUE(result);
  EXPECT_EQ(result->exportResult.extendedPublicKey.xpub, "");
  extended =
      runScripted(flowOf("ExportExtendedPublicKey"),
                  R"({"result":{"extendedPublicKey":{"xpub":"xpubX"},"masterKeyAddress":"0xm"}})");
  result = std::dynamic_pointer_cast<QuenletExportResultArgs>(extended.payload);
  EXPECT_EQ(result->exportResult.extendedPublicKey.xpub, "xpubX");
  EXPECT_EQ(result->exportResult.masterKeyAddress, "0xm");

  // Three shapes of key: "04a" gains the prefix and becomes "0x04a", "0x04b" already has it and is
  // kept, and an entry without a publicKey stays "" instead of turning into a bare "0x". The empty
  // entry still takes its place, so the positions match those of the reply.
  auto exported = runScripted(
      flowOf("ExportPublicKey"),
      R"({"result":{"masterKeyAddress":"0xm","exportedKeys":[{"publicKey":"04a"},{"publicKey":"0x04b"},{}]}})");
  auto keys = std::dynamic_pointer_cast<QuenletExportedPublicKeysArgs>(exported.payload);
  ASSERT_TRUE(keys);
  ASSERT_EQ(keys->exportedPublicKeys.keys.size(), 3u);
  EXPECT_EQ(keys->exportedPublicKeys.keys[0].publicKey, "0x04a");
  EXPECT_EQ(keys->exportedPublicKeys.keys[1].publicKey, "0x04b");
  EXPECT_EQ(keys->exportedPublicKeys.keys[2].publicKey, "");
  EXPECT_EQ(keys->exportedPublicKeys.masterKeyAddress, "0xm");

  auto signed_ = runScripted(flowOf("Sign"), R"({"result":{"r":"aa","s":"bb","v":"1"}})");
  auto signature = std::dynamic_pointer_cast<QuenletSignatureArgs>(signed_.payload);
  ASSERT_TRUE(signature);
  EXPECT_EQ(signature->signature.r, "aa");
  EXPECT_EQ(signature->signature.s, "bb");
  // The reply gives v as the string "1", and a string is not converted to a number, so the field
  // reads 0.
  EXPECT_EQ(signature->signature.v, 0);

  auto metadata = runScripted(flowOf("GetQuenletMetadata"), R"({"result":{"name":"Mine"}})");
  EXPECT_EQ(std::dynamic_pointer_cast<QuenletMetadataArgs>(metadata.payload)->metadata.name,
            "Mine");
  // Here the result member is missing, not null. The error is the bare lookup failure, without the
  // flow's own prefix in front.
  auto noResult = runScripted(flowOf("GetQuenletMetadata"), R"({"error":null})");
  EXPECT_EQ(noResult.error, "key not found: result");

  // Only one of the possible keys is present, and its address must still be read.
  auto partial =
      runScripted(flowOf("Login"), R"({"result":{"keys":{"whisperKey":{"address":"0xw"}}}})");
  EXPECT_EQ(std::dynamic_pointer_cast<QuenletExportedKeysArgs>(partial.payload)
                ->exportedKeys.whisperKey.address,
            "0xw");
}

// One card goes through all the flows in turn, so each step starts from what the steps before it
// left on the card. The log is then searched for every PIN, PUK and phrase that was used.
TEST_F(CardFlows, EveryFlowWorksOnASimulatedCardAndNoSecretReachesTheLog) {
  const std::string phrase = randomPhrase();
  // The card is inserted already holding this phrase and these codes, so the first steps can use
  // it without loading it.
  Json description = {{"instanceUID", kUid}, {"mnemonic", phrase}, {"pin", kPin}, {"puk", kPuk}};
  ASSERT_EQ(standin_card_insert(description.dump().c_str()), 0);
  // Derived from the same phrase that is on the card, so it names the key pair the card holds. A
  // key UID of another phrase would not match.
  const std::string keyUid = test_support::takeJson(ValidateMnemonic(phrase.c_str()))["keyUID"];

  struct Step {
    std::function<void()> run;
    std::string event;
  };
  // The order matters. The PIN goes from 123456 to 654321, the PUK change then has to use 654321,
  // and the unblock uses the new PUK 210987654321 to set the PIN back to 123456. The first reset
  // empties the card so that it can be loaded, and the second so that it can be recovered. Moving
  // or removing a step means adjusting the codes of those after it.
  const std::vector<Step> steps = {
      {[&] { service->getQuenletMetadata(kPin); }, "quenletGetQuenletMetadataFinished"},
      {[&] { service->storeQuenletMetadata(kPin, "Card", {"m/44'/60'/0'/0/0"}); },
       "quenletStoreQuenletMetadataFinished"},
      {[&] { service->exportQuenletExtendedPublicKey(keyUid, kPin); },
       "quenletExportExtendedPublicKeysFinished"},
      {[&] {
         // Three paths of different depth; the payload check below expects one key for each.
         service->exportQuenletPublicKeys(keyUid, {"m/44'/60'/0'/0/1", "m/1", "m/2"}, kPin);
       },
       "quenletExportPublicKeysFinished"},
      {[&] {
         // A hash of 32 bytes written as hex: 64 digits after the "0x".
         service->signWithQuenlet(keyUid, kPin, "0x" + std::string(64, '1'), "m/44'/60'/0'/0/0");
       },
       "quenletSignFinished"},
      {[&] { service->loginWithQuenlet(keyUid, kPin, "m/44'/60'/0'", true); },
       "quenletLoginFinished"},
      {[&] { service->changeQuenletPin(keyUid, kUid, kPin, "654321"); },
       "quenletChangePinFinished"},
      {[&] { service->changeQuenletPuk(keyUid, kUid, "654321", "210987654321"); },
       "quenletChangePukFinished"},
      {[&] { service->unblockQuenletPin(keyUid, kUid, "210987654321", kPin); },
       "quenletUnblockFinished"},
      {[&] { service->factoryResetQuenlet(kUid); }, "quenletFactoryResetQuenletFinished"},
      {[&] { service->loadQuenlet(kPin, kPuk, phrase, "Card", {"m/44'/60'/0'/0/0"}); },
       "quenletLoadFinished"},
      {[&] { service->factoryResetQuenlet(kUid); }, "quenletFactoryResetQuenletFinished"},
      {[&] { service->recoverQuenlet(kUid, kPin, kPuk, phrase, "Card", {}); },
       "quenletRecoverFinished"},
  };
  for (const auto& step : steps) {
    events.clear();
    eventArgs.clear();
    step.run();
    deliver();
    // Stops at the first step that goes wrong: the later ones build on its effect, and back()
    // below needs an event to read.
    ASSERT_EQ(events, Strings{step.event});
    auto payload = backend::argsAs<QuenletActionArgs>(eventArgs.back());
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->error, "") << step.event;
    // The payload's type selects the check, so steps with other payloads pass by. The prefix 0x04
    // marks an uncompressed public key, and finding it at position 0 also shows that "0x" was
    // added just once.
    if (auto keys = std::dynamic_pointer_cast<QuenletExportedPublicKeysArgs>(payload)) {
      ASSERT_EQ(keys->exportedPublicKeys.keys.size(), 3u);
      for (const auto& key : keys->exportedPublicKeys.keys)
        EXPECT_EQ(key.publicKey.rfind("0x04", 0), 0u) << key.publicKey;
    }
    if (auto keys = std::dynamic_pointer_cast<QuenletExportedKeysArgs>(payload)) {
      EXPECT_FALSE(keys->exportedKeys.whisperKey.publicKey.empty()) << step.event;
    }
  }
  EXPECT_TRUE(std::filesystem::exists(pairingsFile()));

  // Parameter objects carry their members in order, the card files last (first for the login).
  Strings loadKeys, loginKeys;
  for (const auto& request : cardRequests()) {
    Strings* keys = request["method"] == "quenlet.Load"    ? &loadKeys
                    : request["method"] == "quenlet.Login" ? &loginKeys
                                                           : nullptr;
    // Only the first request of each method is recorded. Without the second test, a further Load
    // or Login would append its names to a list that is already complete.
    if (keys == nullptr || !keys->empty()) continue;
    for (const auto& [key, value] : request["params"][0].items()) keys->push_back(key);
  }
  EXPECT_EQ(loadKeys, (Strings{"pin", "puk", "pairingPassword", "mnemonic", "metadataName",
                               "metadataPaths", "storageFilePath", "logEnabled", "logFilePath"}));
  EXPECT_EQ(loginKeys, (Strings{"storageFilePath", "logEnabled", "logFilePath", "keyUid", "pin",
                                "xPubPath", "extendedResponse"}));

  // Read after the last step, so the text covers all the flows, including both the old and the new
  // PIN and PUK.
  const std::string log = consoleText();
  for (const std::string& secret : {std::string(kPin), std::string(kPuk), std::string("654321"),
                                    std::string("210987654321"), phrase})
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  // No run of the phrase either: its first two words. One word alone is no proof, since the
  // word list holds words such as "card", "key" and "error" that log texts use too.
  const auto secondSpace = phrase.find(' ', phrase.find(' ') + 1);
  // The search text ends with the space after the second word. For a phrase starting "a b c", the
  // spaces are at 1 and 3, so the first four characters, "a b ", are searched for.
  EXPECT_EQ(log.find(phrase.substr(0, secondSpace + 1)), std::string::npos);
}

// This stop is checked without a deliver(): its log record must be there as soon as the call
// returns.
TEST_F(CardFlows, TheSynchronousStopLogsOnlyAnErrorText) {
  struct Case {
    const char* reply;
    // Searched for as a part of the line, so a bare "err=" asks for a record but leaves its value
    // open.
    std::string logged;  // the err of "error stop", or "" for none
  };
  // Only a non-empty string in "error" is logged; null, an empty string and an object all pass
  // silently. The string is itself read as JSON, so the fourth row yields its inner message,
  // "busy". A string that is not JSON, or an unreadable reply, still has to leave one record.
  const std::vector<Case> cases = {
      {R"({"error":null})", ""},
      {R"({"error":""})", ""},
      {R"({"error":{"code":1,"message":"an object counts as success"}})", ""},
      {R"({"error":"{\"code\":3,\"message\":\"busy\"}"})", "err=busy"},
      {R"({"error":"not json"})", "err="},
      {nullptr, "err="},
  };
  for (const auto& c : cases) {
    const std::size_t before = linesWith("ERR", "error stop").size();
    standin_card_script_reply("Stop", c.reply);
    service->stop();
    const auto lines = linesWith("ERR", "error stop");
    ASSERT_EQ(lines.size() - before, c.logged.empty() ? 0u : 1u) << (c.reply ? c.reply : "null");
    if (!c.logged.empty()) {
      EXPECT_NE(lines.back().find(c.logged), std::string::npos) << lines.back();
    }
  }
  // Six stops have run and the counter has not moved, since the synchronous stop does not go
  // through the counted requests.
  EXPECT_EQ(service->requestCounter(), 0);
}

// These two calls are queued, so deliver() is needed before the log is read. Their outcome shows
// in the log alone.
TEST_F(CardFlows, TheQueuedStopAndTheCancelOnlyLog) {
  struct Case {
    std::function<void()> run;
    const char* action;
    const char* reply;
    // Also the level searched in, so a line logged at another level does not satisfy the row.
    std::string level;
    std::string line;  // "" : nothing logged
  };
  // A stop that works leaves a debug line, while a cancel that works leaves no error. For a failed
  // cancel, the reason is the message if there is one ("nope"). Otherwise it is the whole error
  // object as text, quoted and escaped because it contains quotes.
  const std::vector<Case> cases = {
      {[&] { service->stopQuenletAction(); }, "Stop", R"({"error":null})", "DBG",
       "quenlet stopped"},
      {[&] { service->stopQuenletAction(); }, "Stop", nullptr, "ERR", "error stopping quenlet"},
      {[&] { service->cancelCurrentQuenletOperation(); }, "CancelCurrentOperation",
       R"({"error":null})", "ERR", ""},
      {[&] { service->cancelCurrentQuenletOperation(); }, "CancelCurrentOperation",
       R"({"error":{"code":5}})", "ERR", R"(reason="{\"code\":5}")"},
      {[&] { service->cancelCurrentQuenletOperation(); }, "CancelCurrentOperation",
       R"({"error":{"code":5,"message":"nope"}})", "ERR", "reason=nope"},
      {[&] { service->cancelCurrentQuenletOperation(); }, "CancelCurrentOperation", nullptr, "ERR",
       "reason=\"invalid card reply: "},
  };
  for (const auto& c : cases) {
    // The search word is broad on purpose of the silent row: any new line at that level which
    // mentions it makes the count differ.
    const std::size_t before = linesWith(c.level, "quenlet").size();
    standin_card_script_reply(c.action, c.reply);
    c.run();
    deliver();
    const auto lines = linesWith(c.level, "quenlet");
    if (c.line.empty()) {
      EXPECT_EQ(lines.size(), before);
      continue;
    }
    ASSERT_GT(lines.size(), before) << c.line;
    EXPECT_NE(lines.back().find(c.line), std::string::npos) << lines.back();
  }
  // Checked once for all six rows, since the events are not cleared between them.
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace services::quenlet_v2::testing
