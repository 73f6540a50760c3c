// The message list models from end to end, in the in-process client over the real bridge
// offscreen and the stand-in backend, logged in through the controller: peer B's messages (one
// replying to a message beyond the first page, one with a reaction, one with a link preview)
// arrive as the message service's first page and become rows of a message model that QML
// reads, the reply with its quote as the backend sends it; QML drops a preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backend/lib_bindings.h"
#include "dispatch/qml_application_engine.h"
#include "dispatch/qvariant.h"
#include "global/global_singleton.h"
#include "libmirvok.h"
#include "modules/shared/message_model.h"
#include "services/chat/service.h"
#include "services/message/event_args.h"
#include "services/message/service.h"
#include "support/client_fixture.h"

namespace {

using modules::shared::message_item::createMessageItem;
using modules::shared::message_item::ItemPtr;
using modules::shared::message_model::Model;

constexpr const char* kPassword = "correct-horse-battery-staple";

class MessageModelEndToEnd : public test_support::ClientTest {
 protected:
  services::message::Service& messages() { return *controller().messageService(); }

  // The rows of a loaded page, with its reactions.
  void insertPage(const services::message::MessagesLoadedArgs& page) {
    std::vector<ItemPtr> items;
    for (const auto& message : page.messages) {
      items.push_back(createMessageItem(message, "", {}, false, message.text, message.text, {}, {},
                                        {}, {}, "", message.transactionParameters->contract,
                                        message.transactionParameters->value));
    }
    model->insertItems(items);
    for (const auto& reaction : page.reactions) {
      model->addReactionToMessage(reaction.messageId, reaction.emoji, false, reaction.from,
                                  reaction.from, reaction.id);
    }
  }

  bool printed(const std::string& text) {
    const auto lines = consoleLines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(text) != std::string::npos;
    });
  }

  std::shared_ptr<Model> model;
};

TEST_F(MessageModelEndToEnd, PagesReachQmlThroughTheModel) {
  startClient();
  logInAndWaitFor("activeChatsLoaded", true, kPassword);
  const std::string bob = backend::takeLibraryText(standin_peer_create("Bob"));
  const auto& arrived = watch("signal:messages.new");
  ASSERT_EQ(standin_peer_send_message(bob.c_str(), bob.c_str(), "the first word", ""), 1);
  ASSERT_TRUE(pumpUntil([&] { return arrived.size() == 1; }));
  const std::string target = controller().chatService()->getChatById(bob).lastMessage.id;
  for (int i = 1; i < 23; ++i) {
    const std::string text = "message " + std::to_string(i);
    ASSERT_EQ(standin_peer_send_message(bob.c_str(), bob.c_str(), text.c_str(), ""), 1);
  }
  ASSERT_EQ(standin_peer_send_message(bob.c_str(), bob.c_str(), "about that", target.c_str()), 1);
  ASSERT_TRUE(pumpUntil([&] { return arrived.size() == 24; }));
  const std::string reply = controller().chatService()->getChatById(bob).lastMessage.id;
  ASSERT_EQ(standin_peer_react(bob.c_str(), bob.c_str(), reply.c_str(), "heart", 0), 1);
  ASSERT_TRUE(pumpUntil([&] { return arrived.size() == 25; }));
  const std::string seed =
      R"({"messages":[{"id":"0xpreview","chatId":")" + bob + R"(","localChatId":")" + bob +
      R"(","from":")" + bob +
      R"(","clock":999999999999999,"timestamp":1,"text":"see https://known.example","contentType":1,)"
      R"("links":["https://known.example"],"linkPreviews":[{"url":"https://known.example","type":0,)"
      R"("hostname":"known.example","title":"Known page","description":"","thumbnail":{}}]}]})";
  ASSERT_EQ(standin_seed_messenger(seed.c_str()), 1);

  const auto& loaded = watch("messagesLoaded");
  model = dispatch::make<Model>();
  messages().loadInitialMessagesForChat(bob);
  ASSERT_TRUE(pumpUntil([&] { return loaded.size() == 1; }));
  const auto first = backend::argsAs<services::message::MessagesLoadedArgs>(loaded.back());
  ASSERT_EQ(first->messages.size(), 20u);
  insertPage(*first);
  ASSERT_EQ(model->getCount(), 20);
  ASSERT_EQ(model->items()[0]->id, "0xpreview");
  ASSERT_EQ(model->items()[1]->id, reply);
  // The reply carries its quote as the backend sends it, though its target is not here yet.
  EXPECT_EQ(model->items()[1]->quotedMessageFrom, bob);
  EXPECT_EQ(model->items()[1]->quotedMessageText, "the first word");

  global::engineInstance()->setRootContextProperty("messagesModel", dispatch::QVariant(*model));
  const auto lines = runQml(R"(import QtQml
QtObject {
    property QtObject rows: Instantiator {
        model: messagesModel
        delegate: QtObject {
            readonly property string quoted: model.quotedMessageFrom
            onQuotedChanged: console.info("row " + index + " quotes " + quoted)
            property string line: index + " " + model.id + " reactions="
                + model.reactions.rowCount() + " previews=" + model.linkPreviewModel.count
                + " quotes=" + quoted
        }
    }
    Component.onCompleted: {
        for (var i = 0; i < 2; ++i) console.info("message row " + rows.objectAt(i).line)
    }
}
)");
  EXPECT_TRUE(printed("message row 0 0xpreview reactions=0 previews=1 quotes="));
  EXPECT_TRUE(printed("message row 1 " + reply + " reactions=1 previews=0 quotes=" + bob));

  // Reactions and the preview, read by role name from the rows' own models.
  global::engineInstance()->setRootContextProperty(
      "reactionsOfReply", dispatch::QVariant(*model->items()[1]->reactionsModel));
  global::engineInstance()->setRootContextProperty(
      "previewsOfFirst", dispatch::QVariant(*model->items()[0]->linkPreviewModel));
  runQml(R"(import QtQml
QtObject {
    property QtObject reactions: Instantiator {
        model: reactionsOfReply
        delegate: QtObject {
            Component.onCompleted: console.info("reaction " + model.emoji + " x"
                + model.numberOfReactions)
        }
    }
    property QtObject previews: Instantiator {
        model: previewsOfFirst
        delegate: QtObject {
            readonly property bool unfurled: model.unfurled
            onUnfurledChanged: console.info("preview unfurled=" + unfurled + " immutable="
                + model.immutable)
            Component.onCompleted: console.info("preview " + model.url + " | "
                + model.standardPreview.title)
        }
    }
}
)");
  EXPECT_TRUE(printed("reaction heart x1"));
  EXPECT_TRUE(printed("preview https://known.example | Known page"));

  // The next page brings the target; the reply keeps the quote QML already showed.
  messages().asyncLoadMoreMessagesForChat(bob, 20);
  ASSERT_TRUE(pumpUntil([&] { return loaded.size() == 2; }));
  insertPage(*backend::argsAs<services::message::MessagesLoadedArgs>(loaded.back()));
  EXPECT_EQ(model->getCount(), 25);
  EXPECT_EQ(model->items()[1]->quotedMessageText, "the first word");
  EXPECT_EQ(model->items()[1]->quotedMessageFrom, bob);

  // QML drops the preview of the first row.
  runQml("import QtQml\nQtObject { Component.onCompleted: previewsOfFirst.removePreviewData(0) }");
  EXPECT_TRUE(pumpUntil([&] { return printed("preview unfurled=false immutable=true"); }));
  EXPECT_TRUE(model->items()[0]->linkPreviewModel->getUnfurledLinkPreviews().empty());

  for (const char* name : {"messagesModel", "reactionsOfReply", "previewsOfFirst"})
    global::engineInstance()->setRootContextProperty(name, dispatch::QVariant());
}

}  // namespace
