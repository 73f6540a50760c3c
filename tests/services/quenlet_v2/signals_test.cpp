// Card signals, the pairings file and PUKs.
#include <filesystem>
#include <fstream>
#include <set>

#include "service_fixture.h"
#include "services/quenlet_v2/event_args.h"
#include "services/quenlet_v2/puk.h"

namespace services::quenlet_v2::testing {
namespace {

using Strings = std::vector<std::string>;

using CardSignals = ServiceTest;

// Three outcomes are kept apart. A known type emits its event, even if the state is unknown; an
// unknown type, or one in other letter case such as "Status-Changed", is passed over silently; and
// a signal that lacks a needed part is logged with its data and emits nothing.
TEST_F(CardSignals, StatusAndChannelSignalsBecomeTheirEvents) {
  struct Case {
    std::string signal;
    Strings events;
    std::string errorLog;  // "" : none
  };
  // For a channel signal the kind of the state does not matter but its presence does: 3 still
  // emits the event, while an empty event object is an error.
  const std::vector<Case> cases = {
      {R"({"type":"status-changed","event":{"state":"blocked-pin"}})", {"quenletStateUpdated"}, ""},
      {R"({"type":"status-changed","event":{"state":"no-such-state"}})",
       {"quenletStateUpdated"},
       ""},
      {R"({"type":"Status-Changed","event":{"state":"ready"}})", {}, ""},
      {R"({"type":"something-else","event":{}})", {}, ""},
      {R"({"type":"channel-state-changed","event":{"state":"busy"}})",
       {"quenletChannelStateUpdated"},
       ""},
      {R"({"type":"channel-state-changed","event":{"state":3}})",
       {"quenletChannelStateUpdated"},
       ""},
      {R"(not json)", {}, R"(data="not json")"},
      {R"({"event":{}})", {}, "key not found"},
      {R"({"type":"status-changed"})", {}, "key not found"},
      {R"({"type":"channel-state-changed","event":[1]})", {}, "object expected"},
      {R"({"type":"channel-state-changed","event":{}})", {}, "key not found"},
  };
  for (const auto& c : cases) {
    events.clear();
    eventArgs.clear();
    // The captured console grows over the whole test, so each case is judged by whether it added
    // exactly one line.
    const std::size_t before = linesWith("ERR", "error receiving a quenlet signal").size();
    // Called through the slot, so that the handling of errors is tested along with the decoding.
    // An exception leaving the slot would end the loop.
    fake().callSlot(service->vptr(), "receiveQuenletSignalV2", {c.signal});
    EXPECT_EQ(events, c.events) << c.signal;
    const auto lines = linesWith("ERR", "error receiving a quenlet signal");
    if (c.errorLog.empty()) {
      EXPECT_EQ(lines.size(), before) << c.signal;
    } else {
      // Asserted, since back() on an empty list is undefined.
      ASSERT_EQ(lines.size(), before + 1) << c.signal;
      EXPECT_NE(lines.back().find(c.errorLog), std::string::npos) << lines.back();
      EXPECT_NE(lines.back().find("data="), std::string::npos) << lines.back();
    }
  }
}

// Calls the decoding function directly on the bus, without the service's slot in between. The
// payload must hold decoded values, such as the key "ab" already turned into "0xab".
TEST_F(CardSignals, EventPayloadsCarryTheDecodedStatusAndTheChannelText) {
  receiveQuenletSignal(*bus, R"({"type":"status-changed","event":{"state":"blocked-pin",
      "quenletInfo":{"instanceUID":"u1","keyUID":"ab"},"quenletStatus":{"remainingAttemptsPIN":0}}})");
  ASSERT_EQ(eventArgs.size(), 1u);
  // The bus hands over arguments of a general type, so the concrete one is asked for and checked
  // before it is used.
  auto status = backend::argsAs<QuenletEventArg>(eventArgs[0]);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->quenletEvent.state, QuenletReaderState::BlockedPIN);
  EXPECT_EQ(status->quenletEvent.stateString, QuenletLibraryState::BlockedPIN);
  EXPECT_EQ(status->quenletEvent.quenletInfo.keyUID, "0xab");

  receiveQuenletSignal(*bus, R"({"type":"channel-state-changed","event":{"state":3}})");
  receiveQuenletSignal(*bus, R"({"type":"channel-state-changed","event":{"state":"idle"}})");
  ASSERT_EQ(eventArgs.size(), 3u);
  // A state that is not a text arrives as "", so listeners get the event with an empty state and
  // not the text "3".
  EXPECT_EQ(backend::argsAs<QuenletChannelStateArg>(eventArgs[1])->state, "");
  EXPECT_EQ(backend::argsAs<QuenletChannelStateArg>(eventArgs[2])->state, "idle");
  // One line for each of the two channel signals; the status signal before them adds none.
  EXPECT_EQ(linesWith("DBG", "emitting channel state update").size(), 2u);
  EXPECT_NE(linesWith("DBG", "emitting channel state update")
                .back()
                .find("signal=quenletChannelStateUpdated"),
            std::string::npos);
}

// Whatever is wrong with the file or the entry, the answer is false and no exception. A pairing
// counts when its key is non-empty and its index is a number other than -1; index 0 is a good one.
TEST_F(CardSignals, HasPairingAnswersFromThePairingsFile) {
  struct Case {
    std::string name;
    std::optional<std::string> content;  // none: no file
    std::string uid;
    bool paired;
  };
  // An exact member name wins over one that differs in case, even if that one stands earlier.
  // Without an exact match the first loose match decides alone: for "abc", the unusable "aBc"
  // gives false although a usable "ABC" follows it.
  const std::vector<Case> cases = {
      {"exact member", R"({"abc":{"key":"k","index":0}})", "abc", true},
      {"upper-case member, lower-case UID", R"({"ABC":{"key":"k","index":0}})", "abc", true},
      {"exact member before others", R"({"ABC":{"key":"","index":0},"abc":{"key":"k","index":2}})",
       "abc", true},
      {"first case-insensitive member",
       R"({"aBc":{"key":"","index":1},"ABC":{"key":"k","index":1}})", "abc", false},
      {"index -1", R"({"abc":{"key":"k","index":-1}})", "abc", false},
      {"empty key", R"({"abc":{"key":"","index":0}})", "abc", false},
      {"no index", R"({"abc":{"key":"k"}})", "abc", false},
      {"index as text", R"({"abc":{"key":"k","index":"0"}})", "abc", false},
      {"pairing not an object", R"({"abc":"k"})", "abc", false},
      {"other card", R"({"abd":{"key":"k","index":0}})", "abc", false},
      {"null file", "null", "abc", false},
      {"empty file", "", "abc", false},
      {"not JSON", "{", "abc", false},
      {"no file", std::nullopt, "abc", false},
      {"empty UID", R"({"":{"key":"k","index":0}})", "", false},
  };
  const std::filesystem::path file = pairingsFile();
  for (const auto& c : cases) {
    // Removes the whole folder, so that no case sees the file of the one before and the "no file"
    // case has no folder either.
    std::filesystem::remove_all(file.parent_path());
    if (c.content) {
      std::filesystem::create_directories(file.parent_path());
      // The temporary stream is closed at the end of this statement, so the content is on disk
      // before hasPairing reads it.
      std::ofstream(file) << *c.content;
    }
    EXPECT_EQ(service->hasPairing(c.uid), c.paired) << c.name;
  }
  std::filesystem::remove_all(file.parent_path());
  // A folder exists at the path but can't be read as a file, which fails at another point than a
  // missing file does.
  std::filesystem::create_directories(file);  // a folder in the file's place
  EXPECT_FALSE(service->hasPairing("abc"));
}

// With 10^12 possible PUKs, 50 draws make 1225 pairs and a chance of about one in a billion that
// two are equal, so a repeat means the draws are not independent.
TEST(Puk, TwelveDigitsFromIndependentDraws) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    const std::string puk = generateRandomPUK();
    ASSERT_EQ(puk.size(), 12u);
    for (char c : puk) EXPECT_TRUE(c >= '0' && c <= '9') << puk;
    seen.insert(puk);
  }
  EXPECT_EQ(seen.size(), 50u);
}

// A scripted source: the bytes in order, a failure for each -1.
std::vector<int> script;
// Runs on across calls and wraps at the end of the script. It is shared by the tests, so each one
// resets it together with the script.
std::size_t scriptAt = 0;
// A -1 is used up when it fails, so the next attempt goes on with the entry after it. The source
// is a plain function without captures, which is why its script lives outside it.
bool scriptedSource(unsigned char* buffer, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    const int next = script.at(scriptAt++ % script.size());
    if (next < 0) return false;
    buffer[i] = static_cast<unsigned char>(next);
  }
  return true;
}

// 256 is not a multiple of 10, so taking every byte modulo 10 would favour the digits 0 to 5. The
// bytes 0 to 249 hold each digit exactly 25 times, and the rest are drawn again. One pass of the
// script gives 7, 9, 0, 3, and three passes make the twelve digits.
TEST(Puk, BytesOfTwoHundredFiftyAndAboveAreDrawnAgain) {
  script = {250, 255, 7, 249, 10, -1, -1, 3};
  scriptAt = 0;
  // 7, 249 % 10, 10 % 10, then after two failures 3; the script then repeats.
  EXPECT_EQ(generateRandomPUK(scriptedSource), "790379037903");
}

// The limit is on failures in a row, not in total. The first script fails seven times before each
// digit, 84 times over the twelve digits, and still succeeds because each good byte starts the
// count afresh.
TEST(PukDeathTest, ASourceFailingEightTimesInARowEndsTheProcess) {
  script = {-1, -1, -1, -1, -1, -1, -1, 5};
  scriptAt = 0;
  EXPECT_EQ(generateRandomPUK(scriptedSource).size(), 12u);  // seven failures are survived
  script = {-1};
  scriptAt = 0;
  // The call runs in a child process, so its exit does not end the test program. The process ends
  // rather than return a PUK that was not drawn at random.
  EXPECT_EXIT(generateRandomPUK(scriptedSource), ::testing::ExitedWithCode(1), "random source");
}

}  // namespace
}  // namespace services::quenlet_v2::testing
