#pragma once

// A profile with a one-to-one chat with peer B, logged in again over the real bridge offscreen,
// and QML with the chat open: the fixture of the chat content's road tests.

#include <string>
#include <vector>

#include "backend/lib_bindings.h"
#include "backend/rpc.h"
#include "global/global_singleton.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "libmirvok.h"
#include "modules/main/chat_section/chat_content/module.h"
#include "modules/main/chat_section/module.h"
#include "modules/main/module.h"
#include "services/chat/event_args.h"
#include "services/general/service.h"
#include "support/client_fixture.h"

namespace chat_road {

using Lines = std::vector<std::string>;
using Json = nlohmann::ordered_json;
namespace cs = modules::main::chat_section;

inline constexpr const char* kPassword = "chat-content-road";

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
  // A profile whose messenger holds a one-to-one chat with B and these messages, logged in again;
  // QML then opens the chat and its page of `rows` rows is in.
  void seedAndOpen(const Json& history, int rows) {
    startClient();
    logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
    ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
    bee = backend::takeLibraryText(standin_peer_create("Bee"));
    ASSERT_FALSE(bee.empty());
    Json messages = Json::array();
    for (Json message : history) {
      message["chatId"] = bee;
      message["localChatId"] = bee;
      if (message.value("from", "") == "bee") message["from"] = bee;
      if (message.contains("quotedMessage")) message["quotedMessage"]["from"] = bee;
      messages.push_back(std::move(message));
    }
    ASSERT_EQ(
        standin_seed_messenger(
            Json{{"chats", Json::array({chatRecord()})}, {"messages", messages}}.dump().c_str()),
        1);
    keyUid = controller().accountsService()->loggedInAccount().keyUid;
    logInAgain();
    openChat(rows);
  }
  Json chatRecord() const {
    return {{"id", bee}, {"name", "Bee"}, {"chatType", 1}, {"active", true}, {"timestamp", 45000}};
  }
  // What QML reads of every row of the open chat's list, one text per row.
  Lines rowsAsQmlSeesThem(const std::string& roles) {
    return road(runQml(R"(import QtQml
QtObject {
  Component.onCompleted: {
    const model = roadChat.messagesModule.model
    for (let i = 0; i < model.rowCount(); ++i) {
      const at = model.index(i, 0)
      console.log("road row " + )" +
                       roles + R"()
    }
  }
})"));
  }
  // QML opens B's chat through the section view; its first page is in once this returns.
  void openChat(int rows = 22) {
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
    ASSERT_TRUE(pumpUntil([&] { return messages().getCount() >= rows; }));
    // Opening looks for the first unseen message (and scrolls to it) before the list is ready.
    ASSERT_TRUE(pumpUntil([&] { return !content()->messagesModule().view().isLoading(); }));
    global::engineInstance()->setRootContextProperty("roadChat", content()->getModuleAsVariant());
  }
  std::string statusOf(const std::string& id) {
    const auto item = messages().getItemWithMessageId(id);
    return item ? item->outgoingStatus : "absent";
  }

  // Seven texts of different lengths sent in a row go out in their order (each takes its clock
  // when the backend stores it), and each shows "delivered", also when B's receipt came before
  // the send's answer brought the message.
  void sevenSendsInARow() {
    seedAndOpen(Json::array({{{"id", "0xm1"},
                              {"from", "bee"},
                              {"text", "hello"},
                              {"contentType", 1},
                              {"seen", true},
                              {"clock", 1000},
                              {"timestamp", 1000}}}),
                3);
    const std::vector<int> lengths = {6000, 1, 400, 12, 3000, 3, 60};
    std::string sends;
    for (std::size_t i = 0; i < lengths.size(); ++i)
      sends += "    composer.sendMessage(\"send " + std::to_string(i + 1) + " \" + \"x\".repeat(" +
               std::to_string(lengths[i]) + "), \"\", 1)\n";
    const auto& succeeded = watch(services::chat::messageSendingSuccess.name);
    runQml(
        "import QtQml\nQtObject {\n  Component.onCompleted: {\n"
        "    const composer = roadChat.inputAreaModule\n" +
        sends + "  }\n}");
    ASSERT_TRUE(pumpUntil([&] { return succeeded.size() == lengths.size(); })) << succeeded.size();

    // The backend stored them in the order they were sent.
    const auto page = backend::callPrivateRPC("tevuext_chatMessages", Json::array({bee, "", 20}));
    Lines stored;
    for (const auto& message : page.result["messages"])
      if (message.value("from", "") != bee)
        stored.push_back(message.value("text", "").substr(0, 7));
    EXPECT_EQ(stored,
              (Lines{"send 7 ", "send 6 ", "send 5 ", "send 4 ", "send 3 ", "send 2 ", "send 1 "}));

    // Every one of them ends delivered; QML reads them newest first.
    const auto mineDelivered = [&] {
      int delivered = 0;
      for (const auto& item : messages().items())
        if (item->amISender && item->outgoingStatus == "delivered") ++delivered;
      return delivered;
    };
    ASSERT_TRUE(pumpUntil([&] { return mineDelivered() == static_cast<int>(lengths.size()); }))
        << mineDelivered();
    Lines shown;
    for (
        const auto& line : rowsAsQmlSeesThem(
            R"((model.data(at, 273) ? model.data(at, 278).substring(0, 6) + " " + model.data(at, 276) : "theirs"))"))
      if (line != "road row theirs") shown.push_back(line);
    EXPECT_EQ(shown, (Lines{"road row send 7 delivered", "road row send 6 delivered",
                            "road row send 5 delivered", "road row send 4 delivered",
                            "road row send 3 delivered", "road row send 2 delivered",
                            "road row send 1 delivered"}));
  }

  std::string bee;
  std::string keyUid;
};

}  // namespace chat_road
