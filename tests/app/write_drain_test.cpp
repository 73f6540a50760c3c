// The shutdown's wait for the user's writes, over the recording fake bridge and the stand-in:
// every chat's sends are carried out in their order and every write task posted before the quit
// is run; a write the backend holds ends the wait at its bound with one WARN naming what is left;
// a read is not waited for.
#include "app/write_drain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "chat_fixture.h"
#include "libmirvok.h"

namespace services::chat::testing {
namespace {

using Clock = std::chrono::steady_clock;

class ShutdownWriteDrain : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    initAndLoad();
    mark();
  }
  // The texts sent to one chat, in the order the backend got them.
  Strings sentTo(const std::string& chatId) {
    Strings texts;
    for (const auto& params : paramsOf("tevuext_sendChatMessage"))
      if (params[0]["chatId"] == chatId) texts.push_back(params[0]["text"].get<std::string>());
    return texts;
  }

  const std::string bob = keyOf('b');
  const std::string carol = keyOf('c');
};

TEST_F(ShutdownWriteDrain, EveryChatsSendsAreCarriedOutInTheirOrder) {
  // The first answer comes late: the rest wait behind it when the drain begins.
  standin_delay_next("tevuext_sendChatMessage", 100);
  for (const char* text : {"one", "two", "three"})
    chatService->sendChatMessage(bob, text, "", 1, "", {}, {});
  chatService->sendChatMessage(carol, "hello", "", 1, "", {}, {});
  ASSERT_EQ(chatService->chatsWithSends().size(), 2u);

  EXPECT_EQ(app::drainPendingWrites(*chatService, *pool, app::kWriteDrainBound),
            app::WriteDrain::Done);
  EXPECT_TRUE(chatService->chatsWithSends().empty());
  EXPECT_EQ(sentTo(bob), (Strings{"one", "two", "three"}));
  EXPECT_EQ(sentTo(carol), Strings{"hello"});
  EXPECT_TRUE(linesAt("WRN", "sends not done").empty());
}

TEST_F(ShutdownWriteDrain, TheWriteTasksPostedBeforeItAreRunAndTheirResultsDelivered) {
  // Slow enough that both are still queued or running when the drain begins.
  standin_delay_next("tevuext_sendEmojiReaction", 150);
  messageService->addReactionAsync(bob, "0xm1", "+1");
  messageService->markAllMessagesRead(bob);
  ASSERT_EQ(pool->writes->count(), 2);

  EXPECT_EQ(app::drainPendingWrites(*chatService, *pool, app::kWriteDrainBound),
            app::WriteDrain::Done);
  EXPECT_EQ(pool->writes->count(), 0);
  EXPECT_EQ(paramsOf("tevuext_sendEmojiReaction").size(), 1u);
  EXPECT_EQ(paramsOf("tevuext_markAllRead").size(), 1u);
  // Their answers reached the service before the drain returned (the stand-in knows no such
  // message, so the reaction's answer is a failure).
  const auto names = eventNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "messageReactionActionFailed"), 1)
      << ::testing::PrintToString(names);
  EXPECT_TRUE(linesAt("WRN", "sends not done").empty());
}

TEST_F(ShutdownWriteDrain, AReadStillRunningIsNotWaitedFor) {
  standin_hold_calls("tevuext_chatMessages");
  ASSERT_TRUE(messageService->asyncLoadMoreMessagesForChat(bob, 40));
  ASSERT_EQ(standin_wait_held(1, 10000), 1);

  const auto began = Clock::now();
  EXPECT_EQ(app::drainPendingWrites(*chatService, *pool, std::chrono::seconds(5)),
            app::WriteDrain::Done);
  EXPECT_LT(Clock::now() - began, std::chrono::seconds(2));
  EXPECT_TRUE(linesAt("WRN", "sends not done").empty());
  standin_release_held();
  deliverResults(1);
}

TEST_F(ShutdownWriteDrain, AHeldWriteEndsTheWaitAtTheBoundWithOneWarnNamingWhatIsLeft) {
  standin_hold_calls("tevuext_sendChatMessage");
  chatService->sendChatMessage(bob, "held", "", 1, "", {}, {});
  chatService->sendChatMessage(bob, "behind", "", 1, "", {}, {});
  ASSERT_EQ(standin_wait_held(1, 10000), 1);
  messageService->addReactionAsync(bob, "0xm1", "+1");

  const auto bound = std::chrono::milliseconds(300);
  const auto began = Clock::now();
  EXPECT_EQ(app::drainPendingWrites(*chatService, *pool, bound), app::WriteDrain::BoundReached);
  const auto took = Clock::now() - began;
  EXPECT_GE(took, bound);
  EXPECT_LT(took, std::chrono::seconds(5));
  const auto warned = linesAt("WRN", "sends not done at the shutdown");
  ASSERT_EQ(warned.size(), 1u);
  EXPECT_NE(warned[0].find("chats=\"" + bob + " (2)\""), std::string::npos) << warned[0];
  // The one worker is inside the held send; the reaction waits behind it.
  EXPECT_NE(warned[0].find("writes=\"AsyncAddReactionTaskArg"), std::string::npos) << warned[0];
  EXPECT_NE(warned[0].find("AsyncSendMessageTaskArg"), std::string::npos) << warned[0];
  EXPECT_NE(warned[0].find("tasksQueued=1"), std::string::npos) << warned[0];
  EXPECT_NE(warned[0].find("tasksRunning=1"), std::string::npos) << warned[0];

  // Let go, the held send and the one behind it still go out in order.
  standin_release_held();
  deliverResults(3);
  EXPECT_EQ(chatService->pendingSends(bob), 0u);
  EXPECT_EQ(pool->writes->count(), 0);
}

}  // namespace
}  // namespace services::chat::testing
