// An open one-to-one chat end to end: a profile with a chat of 45 messages from peer B, logged in
// again over the real bridge offscreen. QML opens the chat through the section view, reads its
// message list (a page of 20 and the two marker rows) and pages to the end; it writes a text with
// a link in the composer, sees the preview unfurled and sends it: the row goes "sent", then
// "delivered". B answers; QML reacts to the answer, whose reaction takes the backend's id; B pins
// it. After a restart QML jumps to the oldest message, which is paged in and scrolled to; B edits
// and then deletes the answer, and the row follows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/lib_bindings.h"
#include "global/global_singleton.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "libmirvok.h"
#include "modules/main/chat_section/chat_content/module.h"
#include "modules/main/chat_section/module.h"
#include "modules/main/module.h"
#include "services/general/service.h"
#include "services/message/event_args.h"
#include "support/client_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using Json = nlohmann::ordered_json;
namespace cs = modules::main::chat_section;

constexpr const char* kPassword = "chat-content-road";
constexpr const char* kLink = "https://news.example/today";

class ChatContentRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }

  static Lines road(const Lines& lines) {
    Lines out;
    for (const auto& line : lines) {
      const auto at = line.find("road ");
      if (at != std::string::npos) out.push_back(line.substr(at));
    }
    return out;
  }
  cs::Module* personal() {
    return dynamic_cast<cs::Module*>(controller().mainModule()->chatSectionModules().find(
        global::userProfileInstance()->getPubKey()));
  }
  cs::chat_content::Module* content() {
    return dynamic_cast<cs::chat_content::Module*>(personal()->chatContentModules().find(bee));
  }
  modules::shared::message_model::Model& messages() { return content()->messagesModule().model(); }
  void logInAgain() {
    restartClientLoggedIn(keyUid, global::hashPassword(kPassword));
    const auto& sectionsBuilt = watch("signalMainLoaded");
    ASSERT_TRUE(controller().resumeLogin());
    ASSERT_TRUE(
        pumpUntil([&] { return !sectionsBuilt.empty() && controller().mainModule()->isLoaded(); }));
    controller().mainModule()->setActiveSectionById(global::userProfileInstance()->getPubKey());
    global::engineInstance()->setRootContextProperty("roadSection",
                                                     personal()->getModuleAsVariant());
  }
  // QML opens B's chat through the section view; its first page is in once this returns.
  void openChat() {
    const Lines opened = road(runQml(R"(import QtQml
QtObject {
  Component.onCompleted: {
    roadSection.setActiveItem(")" + bee +
                                     R"(")
    roadSection.prepareChatContentModuleForChatId(")" +
                                     bee + R"(")
    console.log("road opened " + (roadSection.getChatContentModule().chatDetails.id === ")" +
                                     bee + R"("))
  }
})"));
    EXPECT_EQ(opened, Lines{"road opened true"});
    ASSERT_NE(content(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return messages().getCount() >= 22; }));
    // Opening looks for the first unseen message (and scrolls to it) before the list is ready.
    ASSERT_TRUE(pumpUntil([&] { return !content()->messagesModule().view().isLoading(); }));
    global::engineInstance()->setRootContextProperty("roadChat", content()->getModuleAsVariant());
  }
  std::string statusOf(const std::string& id) {
    const auto item = messages().getItemWithMessageId(id);
    return item ? item->outgoingStatus : "absent";
  }

  std::string bee;
  std::string keyUid;
};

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

  // The composer: a link unfurled as it is written, then the text sent (B's device takes it
  // once the test lets it).
  standin_hold_deliveries(1);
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
  ASSERT_TRUE(pumpUntil([&] { return statusOf(mine) == "sent"; })) << statusOf(mine);
  // B's device receives it.
  standin_hold_deliveries(0);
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

}  // namespace
