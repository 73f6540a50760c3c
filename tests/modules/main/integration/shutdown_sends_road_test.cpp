// The sends the user made just before the client quits are carried out before the log-out. From
// QML over the real bridge offscreen: three texts sent in B's chat and the client quit at once
// (Qt.quit(), or SIGTERM) are all in the chat after the next login, once each and in the order
// sent, and the quit logs no ERROR. A sign-out-and-quit does not wait for the sends; a send the
// backend holds makes the shutdown give up at its bound, with one WARN naming what was left.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "app/send_drain.h"
#include "chat_content_road.h"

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

// A document whose timer, once the event loop runs, sends three texts in B's chat and then runs
// `then`.
std::string sendThreeThen(const std::string& then) {
  return R"(import QtQml
QtObject {
  property Timer timer: Timer {
    interval: 0
    running: true
    onTriggered: {
      const composer = roadChat.inputAreaModule
      for (const text of ["first text", "second text", "third text"])
        composer.sendMessage(text, "", 1)
      )" +
         then +
         R"(
    }
  }
})";
}

class ShutdownSends : public ChatContentRoad {
 protected:
  // My texts of B's chat as the backend stores them, oldest first.
  Lines storedTexts() {
    const auto page = backend::callPrivateRPC("tevuext_chatMessages", Json::array({bee, "", 40}));
    Lines texts;
    for (const auto& message : page.result["messages"])
      if (message.value("from", "") != bee) texts.insert(texts.begin(), message.value("text", ""));
    return texts;
  }
  // The log's lines from the shutdown on that hold `text`.
  Lines shutdownLines(const std::string& log, std::size_t from, const std::string& text) {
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
};

enum class Quit { QtQuit, Sigterm };

class QuitAtOnce : public ShutdownSends, public ::testing::WithParamInterface<Quit> {};

TEST_P(QuitAtOnce, TheThreeSendsAreInTheChatAfterTheNextLoginOnceEachInOrder) {
  seedAndOpen(kGreeting, 3);
  // The first send answers late enough that the quit comes while all three are pending.
  standin_delay_next("tevuext_sendChatMessage", 1000);
  if (GetParam() == Quit::QtQuit) {
    runQml(sendThreeThen("Qt.quit()"));
    // The loop ends at QML's quit, long before the pump's own end.
    EXPECT_FALSE(pumpUntil([] { return false; }, std::chrono::seconds(30)));
  } else {
    runQml(sendThreeThen(R"(console.log("road sent"))"));
    bool signalled = false;
    EXPECT_FALSE(pumpUntil(
        [&] {
          if (!signalled && !consoleLinesFrom("road sent").empty()) {
            signalled = true;
            ::kill(::getpid(), SIGTERM);
          }
          return false;
        },
        std::chrono::seconds(30)));
    EXPECT_TRUE(signalled);
  }
  // Quit at once: the first send is out, the other two wait behind it.
  EXPECT_EQ(controller().chatService()->pendingSends(bee), 3u);

  const std::size_t shutdownFrom = logText().size();
  stopClient();
  EXPECT_EQ(lastSendDrain(), app::SendDrain::Done);
  const std::string log = logText();
  EXPECT_TRUE(shutdownLines(log, shutdownFrom, "ERR ").empty()) << log.substr(shutdownFrom);
  EXPECT_TRUE(shutdownLines(log, shutdownFrom, "sends not done").empty());

  logInAgain();
  EXPECT_EQ(storedTexts(), (Lines{"first text", "second text", "third text"}));
  openChat(4);
  Lines shown;
  for (const auto& line : rowsAsQmlSeesThem(R"((model.data(at, 273) ? model.data(at, 278) : "x"))"))
    if (line != "road row x") shown.push_back(line);
  EXPECT_EQ(shown, (Lines{"road row third text", "road row second text", "road row first text"}));
}

INSTANTIATE_TEST_SUITE_P(Quits, QuitAtOnce, ::testing::Values(Quit::QtQuit, Quit::Sigterm),
                         [](const auto& info) {
                           return std::string(info.param == Quit::QtQuit ? "QtQuit" : "Sigterm");
                         });

// Sign-out-and-quit raises the quitting flag and logs out itself: the shutdown does not wait
// for the sends (the one in flight is slow to answer).
TEST_F(ShutdownSends, SignOutAndQuitWithASendPendingEndsWithoutWaitingForTheBound) {
  seedAndOpen(kGreeting, 3);
  standin_delay_next("tevuext_sendChatMessage", 1500);
  runQml(sendThreeThen("mainModule.signOutAndQuit()"));
  EXPECT_FALSE(pumpUntil([] { return false; }, std::chrono::seconds(30)));
  EXPECT_EQ(controller().chatService()->pendingSends(bee), 3u);

  const std::size_t shutdownFrom = logText().size();
  const auto began = Clock::now();
  stopClient();
  EXPECT_LT(Clock::now() - began, app::kSendDrainBound / 2);
  EXPECT_EQ(lastSendDrain(), std::nullopt);
  EXPECT_TRUE(shutdownLines(logText(), shutdownFrom, "sends not done").empty());
}

// The backend holds the first send for good: the shutdown waits no longer than its bound, says
// once what it leaves (B's chat with its three sends, the one task a worker is inside), and
// goes on without that worker.
TEST_F(ShutdownSends, AQuitWhileASendIsHeldEndsWithinTheBoundWithOneWarn) {
  seedAndOpen(kGreeting, 3);
  standin_hold_calls("tevuext_sendChatMessage");
  runQml(sendThreeThen("Qt.quit()"));
  EXPECT_FALSE(pumpUntil([] { return false; }, std::chrono::seconds(30)));
  ASSERT_EQ(standin_wait_held(1, 10000), 1);

  const std::size_t shutdownFrom = logText().size();
  const auto began = Clock::now();
  stopClient();
  const auto took = Clock::now() - began;
  EXPECT_GE(took, app::kSendDrainBound);
  EXPECT_LT(took, app::kSendDrainBound + std::chrono::seconds(10));
  EXPECT_EQ(lastSendDrain(), app::SendDrain::BoundReached);
  const auto warned = shutdownLines(logText(), shutdownFrom, "sends not done at the shutdown");
  ASSERT_EQ(warned.size(), 1u);
  EXPECT_NE(warned[0].find("WRN "), std::string::npos) << warned[0];
  EXPECT_NE(warned[0].find("chats=\"" + bee + " (3)\""), std::string::npos) << warned[0];
  EXPECT_NE(warned[0].find("tasksQueued="), std::string::npos) << warned[0];
  EXPECT_NE(warned[0].find("tasksRunning=1"), std::string::npos) << warned[0];
}

}  // namespace
