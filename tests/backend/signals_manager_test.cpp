/*
 * Feeds JSON signal texts to `receiveSignal` and checks its two visible results: the lines written
 * to the captured console log and the events that reach an `EventEmitter`. The fixture turns the
 * console text back into level and message pairs and stores the names of delivered events in
 * order. The log keeps growing for the length of a test, so a test looks at the last line, at one
 * matching line, or at the lines added since a saved count. Much of the work goes into showing
 * that secrets in a signal never reach the log while harmless members beside them stay readable. A
 * small separate test covers cutting text at a byte limit.
 */
#include "backend/signals_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/signals/message_signal.h"
#include "backend/signals/node_signals.h"
#include "backend/signals/wallet_signal.h"
#include "core/logging/log_fixture.h"

namespace backend {
namespace {

using core::logging::LogLevel;

struct Line {
  std::string level;
  std::string text;  // everything after the time stamp
};

class ReceiveSignal : public logtest::LogTest {
 protected:
  void SetUp() override {
    LogTest::SetUp();
    // The first level governs the console that `lines()` reads. TRACE lets the raw signal line
    // through, and the tests about quieter logging raise the level themselves.
    core::logging::setMinLevels(LogLevel::TRACE, LogLevel::NONE);
  }

  // Parses the whole console text again on each call and returns a fresh vector, so the result
  // also holds lines from earlier signals in the same test.
  std::vector<Line> lines() {
    std::vector<Line> out;
    std::string all = consoleText();
    std::size_t from = 0;
    // A record ends at CR LF, and text after the last such pair is not returned. A bare line feed
    // does not split a record.
    for (std::size_t end = all.find("\r\n"); end != std::string::npos;
         end = all.find("\r\n", from)) {
      std::string line = all.substr(from, end - from);
      from = end + 2;
      // The layout is a three-letter level, one separator, the fixed stamp, one separator, then
      // the message. A line shorter than that offset makes `substr` throw `std::out_of_range`, so
      // a change in the log layout has to be followed here.
      out.push_back(
          {line.substr(0, 3), line.substr(4 + std::string(logtest::fixedStamp).size() + 1)});
    }
    return out;
  }

  // The one line whose message is `message` (matched with its padding cut off).
  Line only(const std::string& message) {
    std::vector<Line> found;
    // `rfind` with position 0 can match only at the start, which makes it a prefix test that does
    // not scan the rest of the line.
    for (const auto& line : lines())
      if (line.text.rfind(message, 0) == 0) found.push_back(line);
    // This expectation does not stop the test, hence the empty `Line` returned when nothing
    // matched: the caller's own checks then fail without indexing an empty vector. The count
    // covers the whole log so far, so a message written by two signals in one test fails here.
    EXPECT_EQ(found.size(), 1u) << consoleText();
    return found.empty() ? Line{} : found[0];
  }

  // Records every signal event emitted.
  void listen(std::initializer_list<const char*> names) {
    // Only the names passed in are recorded. The handler keeps the bare pointer, so a name must
    // outlive the bus registration; string literals do.
    for (const char* name : names)
      bus.on(name, newUuid(), lifetime, [this, name](const ArgsPtr&) { emitted.push_back(name); });
  }

  EventEmitter bus;
  // Declared after `bus`, so it is destroyed before it. The handlers registered with it capture
  // the fixture.
  Lifetime lifetime;
  std::vector<std::string> emitted;
};

bool has(const Line& line, const std::string& fragment) {
  return line.text.find(fragment) != std::string::npos;
}

TEST_F(ReceiveSignal, TextThatIsNotJsonLogsItsLengthAndStartOnly) {
  // The text stops after a comma with its objects still open, so it cannot be parsed, yet its
  // readable part already holds a password.
  std::string secret =
      R"({"type":"localPairing","event":{"type":"received-account","data":{"password":"hunter2", )";
  receiveSignal(bus, secret);
  Line line = only("Invalid signal received");
  EXPECT_EQ(line.level, "ERR");
  EXPECT_TRUE(has(line, "topics=\"signals-manager\""));
  EXPECT_TRUE(has(line, "length=" + std::to_string(secret.size())));
  EXPECT_FALSE(has(line, "data=")) << line.text;  // it names a secret member
  EXPECT_FALSE(has(line, "hunter2")) << line.text;
  EXPECT_FALSE(has(line, "received-account")) << line.text;

  // A lone brace names no secret, so here the start of the text is shown. The check accepts the
  // value with or without quotes.
  receiveSignal(bus, "{");
  EXPECT_TRUE(has(lines().back(), "data=\"{\"") || has(lines().back(), "data={"))
      << lines().back().text;
  EXPECT_TRUE(emitted.empty());
}

TEST_F(ReceiveSignal, DecodingFailuresWarnAndDropTheSignal) {
  // The cases are an unknown type, no type at all, which is reported as an unknown signal with an
  // empty name, and a known type whose required `event` is missing.
  struct Case {
    const char* text;
    const char* err;
  } cases[] = {
      {R"({"type":"nope","event":{}})", "err=\"Unknown signal received: nope\""},
      {R"({"event":{}})", "err=\"Unknown signal received: \""},
      {R"({"type":"message.delivered"})", "err=\"key not found: event\""},
  };
  listen({"signal:message.delivered"});
  for (const auto& c : cases) {
    receiveSignal(bus, c.text);
    // The warning has to be the last line, since at TRACE other lines may come before it.
    Line line = lines().back();
    EXPECT_EQ(line.level, "WRN");
    EXPECT_EQ(line.text.rfind("Error decoding signal", 0), 0u) << line.text;
    EXPECT_TRUE(has(line, c.err)) << line.text;
  }
  EXPECT_TRUE(emitted.empty());
}

TEST_F(ReceiveSignal, RawSignalAtTraceHidesPairingSecrets) {
  receiveSignal(
      bus,
      R"({"type":"localPairing","event":{"type":"received-account","action":2,"data":{"password":"hunter2","chatKey":"0xsecret"}}})");
  // Looks at every line, not just the raw one, because the pairing event is also logged by a line
  // of its own.
  for (const auto& line : lines()) {
    EXPECT_FALSE(has(line, "hunter2")) << line.text;
    EXPECT_FALSE(has(line, "0xsecret")) << line.text;
  }
  Line raw = only("Raw signal data");
  EXPECT_EQ(raw.level, "TRC");
  EXPECT_TRUE(has(raw, "received-account"));
  Line pairing = only("local pairing event");
  EXPECT_EQ(pairing.level, "DBG");
  // The numeric action 2 is printed as its name, and `error=` is present although the event
  // carries no error.
  EXPECT_TRUE(has(pairing, "type=EventReceivedAccount action=ActionPairingAccount error="))
      << pairing.text;

  // Other signals show whole.
  receiveSignal(bus, R"({"type":"discovery.started","event":{"x":"visible"}})");
  EXPECT_TRUE(has(lines().back(), "visible"));
}

// The raw line never carries a secret: every member that holds one, at any depth, is replaced
// before the line is written; the signal itself still reaches the bus whole.
TEST_F(ReceiveSignal, RawSignalAtTraceReplacesEverySecretMember) {
  // `secrets` may appear in no line, while `kept` must survive in the raw line. Together they show
  // that single members are replaced and not the whole signal.
  struct Case {
    const char* signal;
    std::vector<const char*> secrets;
    std::vector<const char*> kept;
  };
  // Most secrets here sit under a telling member name. In the settings list the name is itself a
  // value: `"name":"mnemonic"` marks the sibling `value` as the secret. The last two cases hide
  // the member inside escaped JSON text, once and twice deep.
  const Case cases[] = {
      {R"({"type":"node.login","event":{"error":"","settings":{"mnemonic":"alpha beta gamma",)"
       R"("display-name":"Ann"},"account":{"name":"Ann","quenlet-pairing":"pair-key"}}})",
       {"alpha beta gamma", "pair-key"},
       {"Ann", "display-name"}},
      {R"({"type":"messages.new","event":{"settings":[{"name":"mnemonic","value":"synced words"},)"
       R"({"deep":[{"privateKey":"0xpriv"},{"whisperPrivateKey":"0xwhisper"}]}],)"
       R"("keypairs":[{"password":"hunter2","name":"K"}]}})",
       {"synced words", "0xpriv", "0xwhisper", "hunter2"},
       {"keypairs", "deep"}},
      {R"({"type":"localPairing","event":{"type":"connection-success","data":{"chatKey":"0xck",)"
       R"("newPassword":"np","oldPassword":"op"}}})",
       {"0xck", "\"np\"", "\"op\""},
       {"connection-success"}},
      // JSON carried as the text of a string member, at any depth of such texts.
      {R"({"type":"discovery.started","event":{"message":"{\"password\":\"in-a-text\",)"
       R"(\"kept\":\"seen\"}"}})",
       {"in-a-text"},
       {"seen", "message"}},
      {R"({"type":"discovery.started","event":{"message":"[{\"note\":\"{\\\"mnemonic\\\":)"
       R"(\\\"two deep\\\"}\"}]"}})",
       {"two deep"},
       {"note"}},
  };
  listen({"signal:node.login", "signal:messages.new", "signal:localPairing",
          "signal:discovery.started"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal);
    core::logging::setMinLevels(LogLevel::TRACE, LogLevel::NONE);
    emitted.clear();
    receiveSignal(bus, c.signal);
    // One delivery per case shows that hiding secrets in the log does not hold the signal back.
    EXPECT_EQ(emitted.size(), 1u);
    Line raw{};
    for (const auto& line : lines()) {
      for (const char* secret : c.secrets) EXPECT_FALSE(has(line, secret)) << line.text;
      // Earlier cases are still in the log, so each match overwrites the one before and the
      // current signal's raw line is left at the end.
      if (line.text.rfind("Raw signal data", 0) == 0) raw = line;
    }
    EXPECT_TRUE(has(raw, "<redacted>")) << raw.text;
    for (const char* kept : c.kept) EXPECT_TRUE(has(raw, kept)) << raw.text;
  }
  // A wallet signal carrying its message as JSON text, whether or not it decodes.
  receiveSignal(bus, R"({"type":"wallet","event":{"message":"{\"password\":\"w-secret\"}"}})");
  Line last{};
  for (const auto& line : lines()) {
    EXPECT_FALSE(has(line, "w-secret")) << line.text;
    if (line.text.rfind("Raw signal data", 0) == 0) last = line;
  }
  EXPECT_TRUE(has(last, "<redacted>")) << last.text;
}

// A password in every form the redaction cannot read as a tree: none reaches a line.
TEST_F(ReceiveSignal, NoPasswordReachesALineInAnyForm) {
  struct Case {
    const char* form;
    std::string signal;
    const char* message;  // the line it is logged in
    std::vector<std::string> kept;
  };
  const Case cases[] = {
      {"JSON text with a tail",
       R"({"type":"discovery.started","event":{"message":"{\"password\":\"pw-1\"} trailing",)"
       R"("note":"seen"}})",
       "Raw signal data",
       {"<redacted>", "seen"}},
      {"JSON text with a lone surrogate",
       R"({"type":"discovery.started","event":{"message":"{\"password\":\"pw-1\\ud800\"}"}})",
       "Raw signal data",
       {"<redacted>"}},
      {"JSON encoded twice",
       R"({"type":"discovery.started","event":{"message":"\"{\\\"password\\\":\\\"pw-1\\\"}\""}})",
       "Raw signal data",
       {"<redacted>"}},
      {"plain text naming it",
       R"({"type":"discovery.started","event":{"m":"Password pw-1"}})",
       "Raw signal data",
       {"<redacted>"}},
      {"members with _ and - between words",
       R"({"type":"discovery.started","event":{"private_key":"pw-1","private-key":"pw-1",)"
       R"("seed_phrase":"pw-1","recoveryPhrase":"pw-1","secret":"pw-1","pass_word":"pw-1",)"
       R"("chat-key":"pw-1","name":"seen"}})",
       "Raw signal data",
       {"<redacted>", "seen"}},
      {"unreadable, the name first",
       R"({"password":"pw-1")",
       "Invalid signal received",
       {"length=18"}},
      {"unreadable, the value first",
       R"({"value":"pw-1","name":"password")",
       "Invalid signal received",
       {"length=33"}},
      {"unreadable, the name far on",
       R"({"type":"localPairing","event":{"type":"received-account","data":{"private_key":)"
       R"("pw-1")",
       "Invalid signal received",
       {"length="}},
      {"unreadable with a lone surrogate",
       R"({"type":"discovery.started","event":{"password":"pw-1\ud800"}})",
       "Invalid signal received",
       {"length="}},
  };
  listen({"signal:discovery.started"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    // Every case uses the same password and many share a message, so only the lines added by this
    // signal may be judged.
    const std::size_t before = lines().size();
    receiveSignal(bus, c.signal);
    const auto all = lines();
    // Both iterators must come from the one stored vector, as two calls to `lines()` would give
    // iterators into different vectors.
    const std::vector<Line> added(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    // Stays empty if the expected message was not logged, which makes the `kept` checks below
    // fail.
    Line line{};
    for (const auto& one : added) {
      EXPECT_FALSE(has(one, "pw-1")) << one.text;
      if (one.text.rfind(c.message, 0) == 0) line = one;
    }
    for (const auto& kept : c.kept) EXPECT_TRUE(has(line, kept)) << line.text;
    // An unreadable text that names a secret reports its length but none of its content, even when
    // the value stands before the name.
    if (std::string_view(c.message) == "Invalid signal received") {
      EXPECT_FALSE(has(line, "data=")) << line.text;
    }
  }
  // An unreadable text that names no secret shows its start.
  receiveSignal(bus, R"({"type":"discovery.started","event":[})");
  EXPECT_TRUE(has(lines().back(), "data=")) << lines().back().text;
}

TEST_F(ReceiveSignal, RawSignalIsNotBuiltAboveTrace) {
  core::logging::setMinLevels(LogLevel::INFO, LogLevel::NONE);
  // This signal has no `event`, and the empty console shows that this is no decoding failure for
  // its type, unlike `message.delivered`.
  receiveSignal(bus, R"({"type":"discovery.started"})");
  EXPECT_EQ(consoleText(), "");
}

TEST_F(ReceiveSignal, NodeLoginAndCrashAreLoggedAndStillEmitted) {
  listen({"signal:node.login", "signal:node.crashed"});
  receiveSignal(bus, R"({"type":"node.login","event":{"error":""}})");
  // Has to run before the second login is sent, since that one does write a `node.login` line. An
  // empty `error` means the login succeeded and is not logged as a failure.
  for (const auto& line : lines()) EXPECT_NE(line.text.rfind("node.login", 0), 0u);

  receiveSignal(bus, R"({"type":"node.login","event":{"error":"wrong password"}})");
  Line login = only("node.login");
  EXPECT_EQ(login.level, "ERR");
  EXPECT_TRUE(has(login, "error=\"wrong password\""));

  const std::string crash = R"({"type":"node.crashed","event":{"error":"oops"}})";
  receiveSignal(bus, crash);
  Line crashed = only("node.crashed");
  EXPECT_EQ(crashed.level, "ERR");
  // The logged error is the complete signal text, escaped as a string, and not just the inner
  // "oops".
  EXPECT_TRUE(has(crashed, "error=\"{\\\"type\\\":\\\"node.crashed\\\"")) << crashed.text;
  EXPECT_EQ(emitted, (std::vector<std::string>{"signal:node.login", "signal:node.login",
                                               "signal:node.crashed"}));
}

// A crash report carries what the node held: its secrets are hidden as the raw line hides them,
// at any level.
TEST_F(ReceiveSignal, TheCrashLineHidesSecrets) {
  // With TRACE off there is no raw line, so the hiding must take place for the crash line itself.
  core::logging::setMinLevels(LogLevel::INFO, LogLevel::NONE);
  listen({"signal:node.crashed"});
  receiveSignal(bus,
                R"({"type":"node.crashed","event":{"error":"panic","settings":{"password":"pw-1"},)"
                R"("dump":"{\"privateKey\":\"0xpk-2\",\"where\":\"db\"}"}})");
  Line crashed = only("node.crashed");
  EXPECT_EQ(crashed.level, "ERR");
  for (const char* secret : {"pw-1", "0xpk-2"}) EXPECT_FALSE(has(crashed, secret)) << crashed.text;
  // `where` and `db` come from the JSON text in `dump`, so that text is redacted member by member
  // and not dropped.
  for (const char* kept : {"panic", "<redacted>", "where", "db"})
    EXPECT_TRUE(has(crashed, kept)) << crashed.text;
  EXPECT_EQ(emitted, std::vector<std::string>{"signal:node.crashed"});
}

TEST_F(ReceiveSignal, OneInfoLinePerNewMessageBeforeTheEmit) {
  bus.on("signal:messages.new", newUuid(), lifetime, [this](const ArgsPtr& args) {
    auto record = argsAs<signals::MessageSignal>(args);
    // A failed ASSERT leaves only this handler. Nothing is then added to `emitted`, and the size
    // check at the end of the test fails too.
    ASSERT_TRUE(record);
    ASSERT_EQ(record->messages.size(), 2u);
    EXPECT_EQ(record->messages[1].id, "0xm2");
    emitted.push_back("messages.new after " + std::to_string(lines().size()) + " lines");
  });
  receiveSignal(bus,
                R"({"type":"messages.new","event":{"messages":[{"id":"0xm1"},{"id":"0xm2"}]}})");
  std::vector<Line> received;
  for (const auto& line : lines())
    if (line.text.rfind("received", 0) == 0) received.push_back(line);
  // Stops the test on a wrong count, because the lines below index both entries.
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].level, "INF");
  EXPECT_TRUE(has(received[0], "signal=messages.new messageID=0xm1"));
  EXPECT_TRUE(has(received[1], "signal=messages.new messageID=0xm2"));
  ASSERT_EQ(emitted.size(), 1u);
}

// Unlike a decoding failure, which warns and drops the signal, these faults are logged as the
// signal is read and the event still goes out, one for each of the three signals.
TEST_F(ReceiveSignal, ReaderErrorsThatStillPublish) {
  listen({"signal:wallet.suggested.routes", "signal:communityToken.communityTokenAction",
          "signal:status.updates.timedout"});
  receiveSignal(bus,
                R"({"type":"wallet.suggested.routes","event":{"Uuid":"u","UpdatedPrices":[1]}})");
  Line route = only("Error parsing best route: ");
  EXPECT_EQ(route.level, "ERR");
  EXPECT_TRUE(has(route, "err="));

  receiveSignal(bus, R"({"type":"communityToken.communityTokenAction","event":{"actionType":7}})");
  Line action = only("CommunityTokenActionSignal: can't read actionType:");
  EXPECT_TRUE(has(action, "error=\"Can't convert int to enum\""));

  receiveSignal(bus, R"({"type":"status.updates.timedout","event":{}})");
  Line timedOut = only("error from event: ");
  EXPECT_EQ(timedOut.level, "ERR");
  EXPECT_TRUE(has(timedOut, "errDescription="));

  EXPECT_EQ(emitted.size(), 3u);
}

TEST_F(ReceiveSignal, WalletStatusChangeIsRenamed) {
  // Listening to both names shows that a renamed signal is not also sent under its plain name.
  listen({"signal:wallet", "signal:wallet.transaction.status-changed"});
  receiveSignal(
      bus,
      R"({"type":"wallet","event":{"type":"pending-transaction-status-changed","accounts":[]}})");
  receiveSignal(bus, R"({"type":"wallet","event":{"type":"new-transfers","accounts":[]}})");
  EXPECT_EQ(emitted, (std::vector<std::string>{"signal:wallet.transaction.status-changed",
                                               "signal:wallet"}));
}

TEST_F(ReceiveSignal, TypeMatchingIgnoresLaterCaseAndEmitsTheCanonicalName) {
  listen({"signal:connector.Sign", "signal:node.login"});
  receiveSignal(bus, R"({"type":"connector.sign","event":{}})");
  // `LOG_IN` finds `login`, so underscores are ignored as well as case. Listeners depend on the
  // canonical spelling, which is the name emitted.
  receiveSignal(bus, R"({"type":"node.LOG_IN","event":{}})");
  EXPECT_EQ(emitted, (std::vector<std::string>{"signal:connector.Sign", "signal:node.login"}));
}

TEST_F(ReceiveSignal, HandlerFailuresReachTheCaller) {
  bus.on("signal:discovery.started", newUuid(), lifetime,
         [](const ArgsPtr&) { throw std::runtime_error("handler"); });
  // An exception thrown by a handler passes through the bus and `receiveSignal`, and is not turned
  // into a decoding warning.
  EXPECT_THROW(receiveSignal(bus, R"({"type":"discovery.started"})"), std::runtime_error);
}

TEST_F(ReceiveSignal, TheTextIsReadOnceWhateverTheOrderOfItsMembers) {
  listen({"signal:message.delivered"});
  // The type after the event, or named twice: the last one counts.
  receiveSignal(bus, R"({"event":{"chatID":"c","messageID":"m"},"type":"message.delivered"})");
  // The first `type` is unknown, so acting on it before the whole object has been read would
  // wrongly drop this signal.
  receiveSignal(
      bus, R"({"type":"nope","event":{"chatID":"c","messageID":"m"},"type":"message.delivered"})");
  EXPECT_EQ(emitted,
            (std::vector<std::string>{"signal:message.delivered", "signal:message.delivered"}));

  // A text that is not JSON is told as such, also where its record failed before the fault.
  for (const char* text : {
           R"({"type":"message.delivered","event":{"chatID":"c","messageID":"m"}} x)",
           R"({"type":"message.delivered","event":{"chatID":"c"},"x":[})",
       }) {
    SCOPED_TRACE(text);
    const std::size_t before = lines().size();
    receiveSignal(bus, text);
    const auto after = lines();
    // Exactly one new line, even at TRACE: no raw line and no decoding warning accompany the
    // report.
    ASSERT_EQ(after.size(), before + 1);
    EXPECT_EQ(after.back().text.rfind("Invalid signal received", 0), 0u) << after.back().text;
  }
  // Still the two deliveries from the start of the test, so neither malformed text was emitted,
  // although the first began with a complete signal.
  EXPECT_EQ(emitted.size(), 2u);
}

// The limit counts bytes. In `ab\xc3\xa9z` the pair c3 a9 is one character at bytes 3 and 4, so a
// limit of 3 falls back to two bytes and a limit of 4 keeps the pair whole. The `z` also ends the
// hex escape; a hex digit in its place would be read as part of it.
TEST(LogPrefix, NeverCutsInsideAUtf8Sequence) {
  EXPECT_EQ(logPrefix("abc", 5), "abc");
  EXPECT_EQ(logPrefix("abcdef", 3), "abc");
  EXPECT_EQ(logPrefix("ab\xc3\xa9z", 3), "ab");
  EXPECT_EQ(logPrefix("ab\xc3\xa9z", 4), "ab\xc3\xa9");
}

}  // namespace
}  // namespace backend
