// What the user asked for just before the client quits is carried out before the log-out, on
// every way out. From QML over the real bridge offscreen, each case does something in B's chat, the
// address book or the profile and quits at once in the same block (Qt.quit(), SIGTERM, a change of
// the messaging fleet, sign-out-and-quit), while the backend is slow to answer; after the next
// login it is as the user left it, and the quit logged no ERROR. A send the backend holds makes the
// shutdown give up at its bound, with one WARN naming what was left.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

#include "app/write_drain.h"
#include "chat_content_road.h"
#include "services/wallet_account/service.h"

namespace {

using namespace chat_road;
using Clock = std::chrono::steady_clock;

const Json kGreeting = Json::array({{{"id", "0xm1"},
                                     {"from", "bee"},
                                     {"text", "hello"},
                                     {"contentType", 1},
                                     {"seen", true},
                                     {"clock", 1000},
                                     {"timestamp", 1000}}});

const char* const kThreeSends = R"(
      for (const text of ["first text", "second text", "third text"])
        roadChat.inputAreaModule.sendMessage(text, "", 1))";
// The profile's own wallet account, shown to everyone.
const char* const kShowcase = R"(
      profileSectionModule.profileModule.saveProfileShowcasePreferences(JSON.stringify({
          communities: [], collectibles: [], assets: [], socialLinks: [],
          accounts: [{showcaseKey: roadAddress, showcaseVisibility: 3, showcasePosition: 0}]})))";
const char* const kSavedAddress = R"(
      walletSectionSavedAddresses.createOrUpdateSavedAddress("Bob",
          "0x00000000000000000000000000000000000000b0", "", "blue"))";

// A document whose timer, once the event loop runs, does `what` and then `then`, in one block.
std::string doThen(const std::string& what, const std::string& then) {
  return "import QtQml\nQtObject {\n  property Timer timer: Timer {\n    interval: 0\n"
         "    running: true\n    onTriggered: {" +
         what + "\n      " + then + "\n    }\n  }\n}";
}

class ShutdownWrites : public ChatContentRoad {
 public:
  // For the cases' steps.
  using ChatContentRoad::pumpUntil;
  using ChatContentRoad::runQml;
  using ChatContentRoad::watch;

  // My texts of B's chat as the backend stores them, oldest first.
  Lines storedTexts() {
    const auto page = backend::callPrivateRPC("tevuext_chatMessages", Json::array({bee, "", 40}));
    Lines texts;
    for (const auto& message : page.result["messages"])
      if (message.value("from", "") != bee) texts.insert(texts.begin(), message.value("text", ""));
    return texts;
  }
  // The emojis of the reactions the backend holds on B's greeting.
  Lines storedReactions() {
    const auto reactions = backend::callPrivateRPC("tevuext_emojiReactionsByChatIDMessageID",
                                                   Json::array({bee, "0xm1"}));
    Lines emojis;
    for (const auto& reaction : reactions.result)
      if (!reaction.value("retracted", false)) emojis.push_back(reaction.value("emoji", ""));
    return emojis;
  }
  // The log's lines from `from` on that hold `text`.
  Lines linesFrom(std::size_t from, const std::string& text) {
    const std::string log = logText();
    Lines out;
    std::size_t at = from;
    while ((at = log.find(text, at)) != std::string::npos) {
      const std::size_t begin = log.rfind('\n', at) + 1;
      const std::size_t end = log.find('\n', at);
      out.push_back(log.substr(begin, end - begin));
      at = end;
    }
    return out;
  }

  std::string walletAddress;
};

// How the user leaves, right after doing it.
enum class Quit { QtQuit, Sigterm, FleetChange, SignOutAndQuit };

struct WriteCase {
  const char* name;
  const char* slowMethod;  // the backend answers its first call late
  const char* action;      // QML statements
  Quit quit;
  // After the next login: as the user left it.
  std::function<void(ShutdownWrites&)> check;
  // What the user did earlier, and the backend took, if anything.
  std::function<void(ShutdownWrites&)> before = nullptr;
};

void PrintTo(const WriteCase& write, std::ostream* out) {
  *out << write.name;
}

void threeTextsStored(ShutdownWrites& test);
void oneReactionStored(ShutdownWrites& test);
void noReactionStored(ShutdownWrites& test);
void showcaseStored(ShutdownWrites& test);
void savedAddressStored(ShutdownWrites& test);
void reactionAdded(ShutdownWrites& test);

const WriteCase kCases[] = {
    {"ThreeSendsQtQuit", "tevuext_sendChatMessage", kThreeSends, Quit::QtQuit, threeTextsStored},
    {"ThreeSendsSigterm", "tevuext_sendChatMessage", kThreeSends, Quit::Sigterm, threeTextsStored},
    {"ThreeSendsFleetChange", "tevuext_sendChatMessage", kThreeSends, Quit::FleetChange,
     threeTextsStored},
    {"ThreeSendsSignOutAndQuit", "tevuext_sendChatMessage", kThreeSends, Quit::SignOutAndQuit,
     threeTextsStored},
    {"ReactionQtQuit", "tevuext_sendEmojiReaction",
     R"(roadChat.messagesModule.toggleReaction("0xm1", "+1"))", Quit::QtQuit, oneReactionStored},
    {"ReactionSigterm", "tevuext_sendEmojiReaction",
     R"(roadChat.messagesModule.toggleReaction("0xm1", "+1"))", Quit::Sigterm, oneReactionStored},
    {"ReactionTakenBackQtQuit", "tevuext_sendEmojiReactionRetraction",
     R"(roadChat.messagesModule.toggleReaction("0xm1", "+1"))", Quit::QtQuit, noReactionStored,
     reactionAdded},
    {"ReactionTakenBackSigterm", "tevuext_sendEmojiReactionRetraction",
     R"(roadChat.messagesModule.toggleReaction("0xm1", "+1"))", Quit::Sigterm, noReactionStored,
     reactionAdded},
    // Taken back before the backend answered the add: the retraction goes out with the id the
    // add's answer brings, which the shutdown delivers.
    {"ReactionAddedAndTakenBackAtOnceQtQuit", "tevuext_sendEmojiReaction",
     R"(roadChat.messagesModule.toggleReaction("0xm1", "+1")
      roadChat.messagesModule.toggleReaction("0xm1", "+1"))",
     Quit::QtQuit, noReactionStored},
    {"ShowcaseQtQuit", "tevuext_setProfileShowcasePreferences", kShowcase, Quit::QtQuit,
     showcaseStored},
    {"ShowcaseSigterm", "tevuext_setProfileShowcasePreferences", kShowcase, Quit::Sigterm,
     showcaseStored},
    {"SavedAddressQtQuit", "tevuext_upsertSavedAddress", kSavedAddress, Quit::QtQuit,
     savedAddressStored},
    {"SavedAddressSigterm", "tevuext_upsertSavedAddress", kSavedAddress, Quit::Sigterm,
     savedAddressStored},
};

void threeTextsStored(ShutdownWrites& test) {
  EXPECT_EQ(test.storedTexts(), (Lines{"first text", "second text", "third text"}));
}
void oneReactionStored(ShutdownWrites& test) {
  EXPECT_EQ(test.storedReactions(), Lines{"+1"});
}
void noReactionStored(ShutdownWrites& test) {
  EXPECT_EQ(test.storedReactions(), Lines{});
}
void reactionAdded(ShutdownWrites& test) {
  const auto& added = test.watch(services::message::messageReactionAdded.name);
  test.runQml(
      R"(import QtQml
QtObject { Component.onCompleted: roadChat.messagesModule.toggleReaction("0xm1", "+1") })");
  ASSERT_TRUE(test.pumpUntil([&] { return !added.empty(); }));
  ASSERT_EQ(test.storedReactions(), Lines{"+1"});
}
void showcaseStored(ShutdownWrites& test) {
  const auto stored = backend::callPrivateRPC("tevuext_getProfileShowcasePreferences");
  ASSERT_EQ(stored.result.value("accounts", Json::array()).size(), 1u) << stored.result.dump();
  EXPECT_EQ(stored.result["accounts"][0].value("address", ""), test.walletAddress);
}

void savedAddressStored(ShutdownWrites&) {
  const auto stored = backend::callPrivateRPC("tevuext_getSavedAddresses");
  Lines names;
  for (const auto& entry : stored.result) names.push_back(entry.value("name", ""));
  EXPECT_EQ(names, Lines{"Bob"}) << stored.result.dump();
}

std::string quitStatement(Quit quit) {
  switch (quit) {
    case Quit::QtQuit:
      return "Qt.quit()";
    case Quit::Sigterm:
      return R"(console.log("road done"))";
    case Quit::FleetChange:
      return R"(profileSectionModule.advancedModule.setFleet("tevu.other"))";
    case Quit::SignOutAndQuit:
      return "mainModule.signOutAndQuit()";
  }
  return "";
}

class QuitAtOnce : public ShutdownWrites, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(QuitAtOnce, WhatTheUserDidIsStoredAfterTheNextLoginAndTheQuitLogsNoError) {
  const WriteCase& write = GetParam();
  seedAndOpen(kGreeting, 3);
  walletAddress = controller().walletAccountService()->getWalletAddresses().at(0);
  global::engineInstance()->setRootContextProperty("roadAddress",
                                                   dispatch::QVariant(walletAddress));
  if (write.before) write.before(*this);
  // Answered late enough that the quit comes while the write is pending.
  standin_delay_next(write.slowMethod, 1000);
  const std::size_t from = logText().size();
  runQml(doThen(write.action, quitStatement(write.quit)));
  bool signalled = false;
  // The loop ends at the quit, long before the pump's own end.
  EXPECT_FALSE(pumpUntil(
      [&] {
        if (write.quit == Quit::Sigterm && !signalled && !consoleLinesFrom("road done").empty()) {
          signalled = true;
          ::kill(::getpid(), SIGTERM);
        }
        return false;
      },
      std::chrono::seconds(30)));
  EXPECT_EQ(signalled, write.quit == Quit::Sigterm);

  stopClient();
  EXPECT_EQ(lastDrain(), app::WriteDrain::Done);
  EXPECT_EQ(linesFrom(from, "ERR "), Lines{});
  EXPECT_EQ(linesFrom(from, "sends not done"), Lines{});

  logInAgain();
  write.check(*this);
}

INSTANTIATE_TEST_SUITE_P(Quits, QuitAtOnce, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Three sends quit at once are stored once each and in order, and QML shows them so.
TEST_F(ShutdownWrites, ThreeSendsQuitAtOnceAreShownInTheOrderSent) {
  seedAndOpen(kGreeting, 3);
  standin_delay_next("tevuext_sendChatMessage", 1000);
  runQml(doThen(kThreeSends, "Qt.quit()"));
  EXPECT_FALSE(pumpUntil([] { return false; }, std::chrono::seconds(30)));
  // Quit at once: the first send is out, the other two wait behind it.
  EXPECT_EQ(controller().chatService()->pendingSends(bee), 3u);
  stopClient();

  logInAgain();
  openChat(4);
  Lines shown;
  for (const auto& line : rowsAsQmlSeesThem(R"((model.data(at, 273) ? model.data(at, 278) : "x"))"))
    if (line != "road row x") shown.push_back(line);
  EXPECT_EQ(shown, (Lines{"road row third text", "road row second text", "road row first text"}));
}

// The backend holds the first send for good: the shutdown waits no longer than its bound, says
// once what it leaves (B's chat with its three sends, the one task a worker is inside), and
// goes on without that worker.
TEST_F(ShutdownWrites, AQuitWhileASendIsHeldEndsWithinTheBoundWithOneWarn) {
  seedAndOpen(kGreeting, 3);
  standin_hold_calls("tevuext_sendChatMessage");
  runQml(doThen(kThreeSends, "Qt.quit()"));
  EXPECT_FALSE(pumpUntil([] { return false; }, std::chrono::seconds(30)));
  ASSERT_EQ(standin_wait_held(1, 10000), 1);

  const std::size_t shutdownFrom = logText().size();
  const auto began = Clock::now();
  stopClient();
  const auto took = Clock::now() - began;
  EXPECT_GE(took, app::kWriteDrainBound);
  EXPECT_LT(took, app::kWriteDrainBound + std::chrono::seconds(10));
  EXPECT_EQ(lastDrain(), app::WriteDrain::BoundReached);
  const auto warned = linesFrom(shutdownFrom, "sends not done at the shutdown");
  ASSERT_EQ(warned.size(), 1u);
  EXPECT_NE(warned[0].find("WRN "), std::string::npos) << warned[0];
  EXPECT_NE(warned[0].find("chats=\"" + bee + " (3)\""), std::string::npos) << warned[0];
  EXPECT_NE(warned[0].find("writes=\"AsyncSendMessageTaskArg"), std::string::npos) << warned[0];
  EXPECT_NE(warned[0].find("tasksQueued="), std::string::npos) << warned[0];
  EXPECT_NE(warned[0].find("tasksRunning=1"), std::string::npos) << warned[0];
}

// A read is not waited for: one the backend answers only after the logout fails for want of an
// account, and that is no error of the run. The shutdown logs no ERROR.
TEST_F(ShutdownWrites, AReadStillRunningAtTheLogoutEndsWithoutAnError) {
  seedAndOpen(kGreeting, 3);
  standin_delay_next("tevuext_emojiReactionsByChatIDMessageID", 1500);
  const std::size_t from = logText().size();
  const std::size_t reads = callCount("tevuext_emojiReactionsByChatIDMessageID");
  controller().messageService()->asyncLoadReactionsForMessage(bee, "0xm1");
  // In the backend, waiting to answer, when the quit comes.
  ASSERT_TRUE(
      pumpUntil([&] { return callCount("tevuext_emojiReactionsByChatIDMessageID") == reads + 1; }));
  runQml(doThen("", "Qt.quit()"));
  EXPECT_FALSE(pumpUntil([] { return false; }, std::chrono::seconds(30)));

  const auto began = Clock::now();
  stopClient();
  EXPECT_LT(Clock::now() - began, app::kWriteDrainBound);
  EXPECT_EQ(lastDrain(), app::WriteDrain::Done);
  EXPECT_EQ(callCount("tevuext_emojiReactionsByChatIDMessageID"), reads + 1);
  EXPECT_EQ(linesFrom(from, "ERR "), Lines{});
  EXPECT_FALSE(linesFrom(from, "no account is logged in").empty());
}

}  // namespace
