// An open one-to-one chat end to end: a profile with a chat of 45 messages from peer B, logged in
// again over the real bridge offscreen. QML opens the chat through the section view, reads its
// message list (a page of 20 and the two marker rows) and pages to the end; it writes a text with
// a link in the composer, sees the preview unfurled and sends it: the row ends "delivered". B
// answers; QML reacts to the answer, whose reaction takes the backend's id; B pins it. After a
// restart QML jumps to the oldest message, which is paged in and scrolled to; B edits and then
// deletes the answer, and the row follows. Beside it: a reply still quotes a message B replaced,
// and seven sends in a row arrive in their order, each shown delivered whenever its receipt came.
#include "chat_content_road.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/message/event_args.h"

namespace {

using namespace chat_road;

constexpr const char* kLink = "https://news.example/today";

TEST_F(ChatContentRoad, QmlReadsPagesWritesAndFollowsTheChat) {
  startClient();
  logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  bee = backend::takeLibraryText(standin_peer_create("Bee"));
  ASSERT_FALSE(bee.empty());
  Json history = Json::array();
  for (int i = 1; i <= 45; ++i) {
    const std::string id = "0xm" + std::to_string(100 + i);
    history.push_back({{"id", id},
                       {"chatId", bee},
                       {"localChatId", bee},
                       {"from", bee},
                       {"text", "message " + std::to_string(i)},
                       {"contentType", 1},
                       {"seen", true},
                       {"clock", 1000 * i},
                       {"timestamp", 1000 * i}});
  }
  const Json chat = {
      {"id", bee}, {"name", "Bee"}, {"chatType", 1}, {"active", true}, {"timestamp", 45000}};
  ASSERT_EQ(standin_seed_messenger(
                Json{{"chats", Json::array({chat})}, {"messages", history}}.dump().c_str()),
            1);
  ASSERT_EQ(standin_set_link_preview(
                kLink, R"({"hostname":"news.example","title":"Today's news","description":"d"})"),
            1);
  keyUid = controller().accountsService()->loggedInAccount().keyUid;
  logInAgain();
  openChat();

  // A page of 20, then the fetch-more row and the chat's identifier; QML pages to the end.
  const Lines paged = road(runQml(R"(import QtQml
QtObject {
  Component.onCompleted: {
    const list = roadChat.messagesModule
    const model = list.model
    console.log("road rows " + model.rowCount() + " last " + model.data(model.index(model.rowCount() - 1, 0), 257)
        + " before " + model.data(model.index(model.rowCount() - 2, 0), 257))
    list.loadMoreMessages()
  }
})"));
  EXPECT_EQ(paged, (Lines{"road rows 22 last chat-identifier-message-id before "
                          "fetch-more_messages-message-id"}));
  ASSERT_TRUE(pumpUntil([&] { return messages().getCount() == 42; }));
  runQml(
      "import QtQml\nQtObject { Component.onCompleted: roadChat.messagesModule.loadMoreMessages() "
      "}");
  ASSERT_TRUE(pumpUntil([&] { return messages().getCount() == 47; }));
  EXPECT_EQ(messages().items()[44]->id, "0xm101");

  // The composer: a link unfurled as it is written, then the text sent; B's device takes it, its
  // receipt arriving before or after the send's answer.
  const auto& sent = watch(services::message::envelopeSent.name);
  const auto& unfurled = watch(services::message::urlsUnfurled.name);
  const Lines composing = road(runQml(R"(import QtQml
QtObject {
  Component.onCompleted: {
    const composer = roadChat.inputAreaModule
    composer.enableLinkPreview()
    composer.preservedProperties.text = "<p>read )" +
                                      std::string(kLink) + R"(</p>"
    composer.setText("read )" + std::string(kLink) +
                                      R"(")
    console.log("road composing " + composer.sendingInProgress)
  }
})"));
  EXPECT_EQ(composing, Lines{"road composing false"});
  ASSERT_TRUE(pumpUntil([&] { return !unfurled.empty(); }));
  const Lines preview = road(runQml(R"(import QtQml
QtObject {
  property QtObject rows: Instantiator {
    model: roadChat.inputAreaModule.linkPreviewModel
    delegate: QtObject {
      property string line: model.url + " unfurled=" + model.unfurled + " " + model.standardPreview.title
    }
  }
  Component.onCompleted: {
    for (let i = 0; i < rows.count; ++i) console.log("road preview " + rows.objectAt(i).line)
    roadChat.inputAreaModule.sendMessage("read )" +
                                    std::string(kLink) + R"(", "", 1)
    console.log("road sending " + roadChat.inputAreaModule.sendingInProgress)
  }
})"));
  EXPECT_EQ(preview, (Lines{"road preview " + std::string(kLink) + " unfurled=true Today's news",
                            "road sending true"}));
  ASSERT_TRUE(pumpUntil([&] { return !sent.empty(); }));
  const auto& envelope = static_cast<const services::message::EnvelopeSentArgs&>(*sent[0]);
  ASSERT_EQ(envelope.messagesIds.size(), 1u);
  const std::string mine = envelope.messagesIds[0];
  ASSERT_TRUE(pumpUntil([&] { return statusOf(mine) == "delivered"; })) << statusOf(mine);
  EXPECT_FALSE(content()->inputAreaModule().view().getSendingInProgress());
  EXPECT_EQ(messages().items()[0]->id, mine);
  EXPECT_EQ(messages().items()[0]->linkPreviewModel->rowCount(), 1u);

  // B answers; QML reacts to it, then B pins it.
  const auto& arrived = watch(services::message::newMessageReceived.name);
  ASSERT_EQ(standin_peer_send_message(bee.c_str(), "", "the answer", ""), 1);
  ASSERT_TRUE(pumpUntil([&] { return !arrived.empty(); }));
  const std::string answer =
      static_cast<const services::message::MessagesArgs&>(*arrived.back()).messages.at(0).id;
  ASSERT_NE(messages().findIndexOfMessage(answer), -1);
  const auto& reacted = watch(services::message::messageReactionAdded.name);
  runQml(
      "import QtQml\nQtObject { Component.onCompleted: roadChat.messagesModule.toggleReaction(\"" +
      answer + "\", \"+1\") }");
  ASSERT_TRUE(pumpUntil([&] { return !reacted.empty(); }));
  const std::string backendId =
      static_cast<const services::message::MessageAddRemoveReactionArgs&>(*reacted[0]).reactionId;
  const auto reactions = messages().getItemWithMessageId(answer)->reactionsModel;
  ASSERT_EQ(reactions->rowCount(), 1u);
  ASSERT_EQ(reactions->items()[0].reactions.size(), 1u);
  EXPECT_EQ(reactions->items()[0].reactions[0].reactionId, backendId);
  ASSERT_EQ(standin_peer_pin(bee.c_str(), bee.c_str(), answer.c_str(), 1), 1);
  ASSERT_TRUE(pumpUntil([&] { return content()->view().pinnedMessagesModel().getCount() == 1; }));

  // After a restart: the oldest message is paged in and scrolled to.
  logInAgain();
  openChat();
  ASSERT_EQ(messages().findIndexOfMessage("0xm101"), -1);
  runQml(R"(import QtQml
QtObject {
  property QtObject heard: Connections {
    target: roadChat.messagesModule
    function onScrollToMessage(messageIndex) { console.log("road scrolled " + messageIndex) }
  }
  Component.onCompleted: roadChat.messagesModule.jumpToMessage("0xm101")
})");
  ASSERT_TRUE(pumpUntil([&] { return !road(consoleLinesFrom("road scrolled")).empty(); }))
      << messages().findIndexOfMessage("0xm101") << " "
      << content()->messagesModule().view().getMessageSearchOngoing() << " "
      << messages().getCount();
  const int oldest = messages().findIndexOfMessage("0xm101");
  ASSERT_NE(oldest, -1);
  EXPECT_EQ(road(consoleLinesFrom("road scrolled")),
            Lines{"road scrolled " + std::to_string(oldest)});

  // B edits the answer, then deletes it.
  const auto& edited = watch(services::message::messageEdited.name);
  ASSERT_EQ(standin_peer_edit(bee.c_str(), answer.c_str(), "a better answer"), 1);
  ASSERT_TRUE(pumpUntil([&] { return !edited.empty(); }));
  const auto row = messages().getItemWithMessageId(answer);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->isEdited);
  EXPECT_NE(row->messageText.find("a better answer"), std::string::npos) << row->messageText;
  const auto& removed = watch(services::message::messageRemoved.name);
  ASSERT_EQ(standin_peer_delete(bee.c_str(), answer.c_str()), 1);
  ASSERT_TRUE(pumpUntil([&] { return !removed.empty(); }));
  EXPECT_TRUE(messages().getItemWithMessageId(answer)->deleted);
}

// B replaces a message of theirs: the message lives on under its new record, and a reply to it
// keeps quoting it.
TEST_F(ChatContentRoad, AReplacedMessagesReplyStillQuotesIt) {
  seedAndOpen(Json::array({{{"id", "0xm1"},
                            {"from", "bee"},
                            {"text", "the first words"},
                            {"contentType", 1},
                            {"seen", true},
                            {"clock", 1000},
                            {"timestamp", 1000}},
                           {{"id", "0xm2"},
                            {"from", "bee"},
                            {"text", "and a reply to them"},
                            {"contentType", 1},
                            {"seen", true},
                            {"clock", 2000},
                            {"timestamp", 2000},
                            {"responseTo", "0xm1"},
                            {"quotedMessage",
                             {{"from", "bee"}, {"text", "the first words"}, {"contentType", 1}}}}}),
              4);
  ASSERT_NE(messages().getItemWithMessageId("0xm2"), nullptr);
  const Json replacement = {{"id", "0xm3"},
                            {"chatId", bee},
                            {"localChatId", bee},
                            {"from", bee},
                            {"text", "the first words, mended"},
                            {"contentType", 1},
                            {"seen", true},
                            {"clock", 3000},
                            {"timestamp", 3000},
                            {"replace", "0xm1"}};
  const auto& arrived = watch(services::message::newMessageReceived.name);
  const Json signal = {
      {"type", "messages.new"},
      {"event",
       {{"chats", Json::array({chatRecord()})}, {"messages", Json::array({replacement})}}}};
  standin_emit_signal(signal.dump().c_str());
  ASSERT_TRUE(pumpUntil([&] { return !arrived.empty(); }));
  ASSERT_EQ(messages().findIndexOfMessage("0xm1"), -1);
  ASSERT_NE(messages().findIndexOfMessage("0xm3"), -1);
  EXPECT_EQ(rowsAsQmlSeesThem(R"(model.data(at, 257) + " " + model.data(at, 307) + " deleted=" +
                                     model.data(at, 310))"),
            (Lines{"road row 0xm3  deleted=false", "road row 0xm2 the first words deleted=false",
                   "road row fetch-more_messages-message-id  deleted=false",
                   "road row chat-identifier-message-id  deleted=false"}));
}

// Seven sends in a row, with the fixture's pool of one worker.
TEST_F(ChatContentRoad, SevenSendsInARowArriveInOrderAndShowDelivered) {
  sevenSendsInARow();
}

// The same with a pool of eight workers, where sends that were not kept one after another would
// overtake each other.
class ChatContentRoadWidePool : public ChatContentRoad {
 protected:
  int poolProcessors() const override { return 8; }
};

TEST_F(ChatContentRoadWidePool, SevenSendsInARowArriveInOrderAndShowDelivered) {
  sevenSendsInARow();
}

}  // namespace
