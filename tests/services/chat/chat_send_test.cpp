// Sending messages and images against the stand-in's recorder: the exact requests, the replies
// announced per message, and every way a send fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "chat_fixture.h"
#include "libmirvok.h"

namespace services::chat::testing {
namespace {

// Starts each test with Bob as a loaded, mutual contact. Sends run as pool tasks, so a test has to
// deliver their results before it looks at the outcome.
class ChatSend : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    bob = keyOf('b');
    // The display name is what the mention "@Bob" in the tests is matched against.
    seed({{"contacts", JsonNode::array({{{"id", bob},
                                         {"displayName", "Bob"},
                                         {"alias", "Bold Bear"},
                                         {"added", true},
                                         {"hasAddedUs", true}}})}});
    initAndLoad();
    // Loading the contacts makes calls and events of its own, which this keeps out of the tests.
    mark();
  }

  // Checks that exactly one send failed and returns its arguments. If there was none, the check
  // has already failed and an empty object is returned, so callers can read its fields without a
  // null check.
  std::shared_ptr<MessageSendingFailureArgs> onlyFailure() {
    const auto names = eventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "messageSendingFailed"), 1);
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == "messageSendingFailed") return argsAt<MessageSendingFailureArgs>(i);
    return std::make_shared<MessageSendingFailureArgs>();
  }

  // Bob's public key. It serves as his contact id and also as the id of the one-to-one chat with
  // him.
  std::string bob;
};

// Compares the complete request for a text, then follows the reply into the events, the chat table
// and the signals.
TEST_F(ChatSend, AMessageGoesAsOneExactObjectWithItsMentionsAsKeys) {
  chatService->sendChatMessage(bob, "hi @Bob", "0xreplied", 1, "me.eth", {},
                               {initPaymentRequest("0xr", "2", "", "usds", "")});
  deliverResults(1);
  const auto sent = paramsOf("tevuext_sendChatMessage");
  ASSERT_EQ(sent.size(), 1u);
  // The name in "hi @Bob" is replaced by Bob's key before sending. Fields without a value are
  // still sent as empty strings, lists or a zero pack.
  const JsonNode expected =
      JsonNode::array({{{"chatId", bob},
                        {"text", "hi @" + bob},
                        {"responseTo", "0xreplied"},
                        {"ensName", "me.eth"},
                        {"sticker", {{"hash", ""}, {"pack", 0}}},
                        {"contentType", 1},
                        {"communityId", ""},
                        {"linkPreviews", JsonNode::array()},
                        {"mirvokLinkPreviews", JsonNode::array()},
                        {"paymentRequests", JsonNode::array({{{"receiver", "0xr"},
                                                              {"amount", "2"},
                                                              {"tokenKey", ""},
                                                              {"symbol", "usds"},
                                                              {"logoUri", ""}}})}}});
  // Comparing the dumps makes the order of the keys count as well as their values.
  EXPECT_EQ(sent[0].dump(), expected.dump());

  // The chat was new to the table: stored, announced as created, then the message.
  ASSERT_EQ(eventNames(), (Strings{"chatAddedOrUpdated", "chatCreated", "messageSendingSuccess"}));
  // Index 2 is the third event, after the two that announce the new chat.
  const auto success = argsAt<MessageSendingSuccessArgs>(2);
  EXPECT_EQ(success->chat.id, bob);
  EXPECT_FALSE(success->message.id.empty());
  EXPECT_EQ(success->message.localChatId, bob);
  EXPECT_EQ(mentionedUsersPks(success->message), Strings{bob});
  // The table's record of the chat has taken over the sent message as its last one.
  EXPECT_EQ(chatService->getChatById(bob).lastMessage.id, success->message.id);

  // The stand-in reports the envelope and, as Bob is there, the delivery.
  Strings types;
  for (const auto& signal : signals()) types.push_back(signal["type"]);
  EXPECT_EQ(types, (Strings{"envelope.sent", "message.delivered"}));

  // A second message to the known chat is not announced as a new chat.
  mark();
  chatService->sendChatMessage(bob, "again", "", 1, "", {}, {});
  deliverResults(1);
  EXPECT_EQ(eventNames(), (Strings{"chatAddedOrUpdated", "messageSendingSuccess"}));
}

// Two paths make two messages within a single backend call. Unlike a text message, the caption
// keeps "@Bob" as typed, and each image carries it.
TEST_F(ChatSend, ImagesGoOnePerPathWithTheCaptionUnchanged) {
  chatService->sendImages(bob, R"(["/tmp/a.png","/tmp/b.jpg"])", "look @Bob", "", "me.eth", {}, {});
  deliverResults(1);
  const auto sent = paramsOf("tevuext_sendChatMessages");
  ASSERT_EQ(sent.size(), 1u);
  // The first parameter of the call is the list of messages, one for each path.
  const JsonNode& images = sent[0].at(0);
  ASSERT_EQ(images.size(), 2u);
  const char* paths[] = {"/tmp/a.png", "/tmp/b.jpg"};
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(images[i]["contentType"], 7);
    EXPECT_EQ(images[i]["imagePath"], paths[i]);
    EXPECT_EQ(images[i]["text"], "look @Bob");
    EXPECT_EQ(images[i]["linkPreviews"], JsonNode::array());
  }
  Strings keys;
  // The keys are collected in the order the object holds them, so the check below fixes their
  // order too.
  for (const auto& [key, value] : images[0].items()) keys.push_back(key);
  EXPECT_EQ(keys, (Strings{"chatId", "contentType", "imagePath", "ensName", "text", "responseTo",
                           "linkPreviews", "mirvokLinkPreviews", "paymentRequests"}));
  const auto names = eventNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "messageSendingSuccess"), 2);
  // Successes are announced in the order of the paths, so the last event belongs to the second
  // image.
  const auto last = argsAt<MessageSendingSuccessArgs>(names.size() - 1);
  EXPECT_EQ(last->message.contentType, ContentType::Image);
  EXPECT_EQ(last->message.image, "/tmp/b.jpg");
}

// A data URL has to become a file before the backend can be given a path. Plain paths are passed
// on as they are.
TEST_F(ChatSend, ADataUrlIsSavedFirstAndOneThatCannotBeFailsTheWholeSend) {
  // Queues the path that the fake bridge returns for the save, so the request must contain it in
  // place of the data URL.
  fake().queueResult("dos_save_byte_image_to_file", std::string("/tmp/saved.png"));
  chatService->sendImages(bob, R"(["data:image/png;base64,iVBORw0K","/tmp/b.png"])", "", "", "", {},
                          {});
  deliverResults(1);
  const auto sent = paramsOf("tevuext_sendChatMessages");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][0][0]["imagePath"], "/tmp/saved.png");
  EXPECT_EQ(sent[0][0][1]["imagePath"], "/tmp/b.png");
  const auto saved = fake().callsTo("dos_save_byte_image_to_file");
  // One save for two images shows that the plain path didn't go through the bridge.
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(std::get<std::string>(saved[0].args[0]), "data:image/png;base64,iVBORw0K");

  // The bridge writes nothing (an empty path): nothing is sent.
  mark();
  // The upper-case form is recognised as a data URL too. The first path is usable, but it isn't
  // sent either: one image that can't be saved stops the whole list.
  chatService->sendImages(bob, R"(["/tmp/b.png","DATA:image/png;BASE64,AAAA"])", "", "", "", {},
                          {});
  deliverResults(1);
  EXPECT_TRUE(paramsOf("tevuext_sendChatMessages").empty());
  const auto failed = onlyFailure();
  EXPECT_EQ(failed->chatId, bob);
  EXPECT_EQ(failed->error, "the image of a data URL could not be saved");
  EXPECT_EQ(logLines("Error sending images").size(), 1u);
}

// The backend gives a message its clock when it stores it: a send that overtook an earlier one
// of its chat would show above it. One chat's sends go one after another, other chats' alongside.
TEST_F(ChatSend, OneChatsSendsGoInTheirOrderAndOtherChatsAlongside) {
  const std::string carol = keyOf('c');
  const std::string longText(4000, 'l');
  // Were the second of Bob's sends posted at once, it would be stored first.
  standin_delay_next("tevuext_sendChatMessage", 200);
  // Bob's two sends and Carol's one are requested before any result is delivered, so the queues of
  // both chats fill side by side.
  chatService->sendChatMessage(bob, longText, "", 1, "", {}, {});
  chatService->sendChatMessage(bob, "short", "", 1, "", {}, {});
  chatService->sendChatMessage(carol, "hello", "", 1, "", {}, {});
  // The count includes the send on its way as well as the one waiting behind it.
  EXPECT_EQ(chatService->pendingSends(bob), 2u);
  EXPECT_EQ(chatService->pendingSends(carol), 1u);
  // Bob's first send and Carol's are on their way; Bob's second waits for his first's answer.
  const auto answers = takeResults(2);
  EXPECT_EQ(callsSinceMark("tevuext_sendChatMessage"), 2u);
  // Handing over the answers finishes Carol's send and Bob's first, which takes Bob from 2 pending
  // to 1 and starts his second.
  deliver(answers);
  EXPECT_EQ(chatService->pendingSends(carol), 0u);
  EXPECT_EQ(chatService->pendingSends(bob), 1u);
  deliverResults(1);
  EXPECT_EQ(chatService->pendingSends(bob), 0u);

  std::vector<MessageDto> bobs;
  const auto names = eventNames();
  // Carol's success is among the events, so they are filtered by chat; the order of Bob's is kept.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == "messageSendingSuccess")
      if (const auto sent = argsAt<MessageSendingSuccessArgs>(i); sent->chat.id == bob)
        bobs.push_back(sent->message);
  ASSERT_EQ(bobs.size(), 2u);
  EXPECT_EQ(bobs[0].text, longText);
  EXPECT_EQ(bobs[1].text, "short");
  // The clocks must rise strictly, since they decide the order in which the chat shows its
  // messages.
  EXPECT_LT(bobs[0].clock, bobs[1].clock);
}

// Whatever becomes of a send, its answer lets the chat's next one go.
TEST_F(ChatSend, EveryOutcomeOfASendLetsTheChatsNextOneGo) {
  struct Case {
    const char* name;
    std::function<void()> send;
    const char* event;  // the first send's outcome
  };
  const Case cases[] = {
      {"a refused text",
       [&] {
         // The refusal is armed right before the first send and used up by it, so the text behind
         // it goes through.
         failNext("tevuext_sendChatMessage");
         chatService->sendChatMessage(bob, "refused", "", 1, "", {}, {});
       },
       "messageSendingFailed"},
      {"an unreadable image list", [&] { chatService->sendImages(bob, "[1]", "", "", "", {}, {}); },
       "messageSendingFailed"},
      {"an image", [&] { chatService->sendImages(bob, R"(["/tmp/a.png"])", "", "", "", {}, {}); },
       "messageSendingSuccess"},
      {"a text", [&] { chatService->sendChatMessage(bob, "first", "", 1, "", {}, {}); },
       "messageSendingSuccess"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mark();
    c.send();
    // This is requested while the first send is still unanswered, so it has to wait and both count
    // as pending.
    chatService->sendChatMessage(bob, "next", "", 1, "", {}, {});
    EXPECT_EQ(chatService->pendingSends(bob), 2u);
    // Both sends give a result, even the unreadable image list, which fails before it reaches the
    // backend.
    deliverResults(2);
    // The cases share one fixture, so an empty queue here is also the starting point of the next
    // case.
    EXPECT_EQ(chatService->pendingSends(bob), 0u);
    Strings outcomes;
    // Chat updates are announced between the outcomes and are left out, so that the order of the
    // two outcomes can be compared.
    for (const auto& name : eventNames())
      if (name == "messageSendingFailed" || name == "messageSendingSuccess")
        outcomes.push_back(name);
    EXPECT_EQ(outcomes, (Strings{c.event, "messageSendingSuccess"}));
    const auto names = eventNames();
    EXPECT_EQ(argsAt<MessageSendingSuccessArgs>(names.size() - 1)->message.text, "next");
  }
}

// Each way of failing must give one event with the chat's id and a reason, and one log line. The
// number of backend calls shows whether the send failed before or after the request.
TEST_F(ChatSend, FailedSends) {
  struct Case {
    const char* name;
    std::function<void()> send;
    std::string error;  // part of the failure's text
    std::size_t backendCalls;
    std::string logLine;
  };
  const std::string chat = bob;
  // A list of numbers can't be read as paths and fails with 0 calls, while an empty list is
  // readable, is sent, and fails with 1 call because nothing comes back.
  const Case cases[] = {
      {"a reply without messages",
       [&] {
         // The reply does have a chat; it fails because the list of messages is empty, so a send
         // needs both to succeed.
         scriptResult("tevuext_sendChatMessage", {{"chats", JsonNode::array({chatJson(chat, 1)})},
                                                  {"messages", JsonNode::array()}});
         chatService->sendChatMessage(chat, "hi", "", 1, "", {}, {});
       },
       "no chat or message returned", 1, "Error sending message"},
      {"a reply whose result carries an error",
       [&] {
         // The call itself succeeds and the error sits inside its result. The failure then reports
         // the missing chat and message, not the text "not allowed".
         scriptResult("tevuext_sendChatMessage", {{"error", "not allowed"}});
         chatService->sendChatMessage(chat, "hi", "", 1, "", {}, {});
       },
       "no chat or message returned", 1, "Error sending message"},
      {"the backend refuses",
       [&] {
         failNext("tevuext_sendChatMessage");
         chatService->sendChatMessage(chat, "hi", "", 1, "", {}, {});
       },
       "refused", 1, "Error sending message"},
      {"an image list of numbers",
       [&] { chatService->sendImages(chat, "[1]", "", "", "", {}, {}); }, "string expected", 0,
       "Error sending images"},
      {"an empty image list", [&] { chatService->sendImages(chat, "[]", "", "", "", {}, {}); },
       "no chat or message returned", 1, "Error sending images"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mark();
    clearConsole();
    c.send();
    deliverResults(1);
    const auto failed = onlyFailure();
    EXPECT_EQ(failed->chatId, chat);
    EXPECT_NE(failed->error.find(c.error), std::string::npos) << failed->error;
    // Texts and images use different backend methods, so the two counts are added to cover both
    // kinds of case.
    EXPECT_EQ(
        callsSinceMark("tevuext_sendChatMessage") + callsSinceMark("tevuext_sendChatMessages"),
        c.backendCalls);
    // The expected text differs for messages and images, which shows that the failure was logged
    // by the right kind of send.
    EXPECT_EQ(logLines(c.logLine).size(), 1u);
  }
}

}  // namespace
}  // namespace services::chat::testing
