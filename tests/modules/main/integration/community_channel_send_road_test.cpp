// Writing in a community's channels end to end over the real bridge offscreen: QML creates a
// community, opens its first channel and sends a message, which the channel shows with no send
// error; after a restart of the client and the backend the message is in the channel. A member
// of a peer's community writes in its open channel, and a send to its channel that asks for a
// token the profile lacks fails with the backend's reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "global/global_singleton.h"
#include "libmirvok.h"
#include "modules/main/chat_section/chat_content/module.h"
#include "modules/main/chat_section/module.h"
#include "modules/main/module.h"
#include "services/chat/event_args.h"
#include "services/community/event_args.h"
#include "services/general/service.h"
#include "support/client_fixture.h"
#include "support/library_text.h"

namespace {

using Lines = std::vector<std::string>;
using Json = nlohmann::ordered_json;
namespace cs = modules::main::chat_section;

constexpr const char* kPassword = "community-channel-send-road";

std::string quoted(const std::string& text) {
  return Json(text).dump();
}

class CommunityChannelSendRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }
  void qml(const std::string& body) {
    runQml("import QtQml\nQtObject { Component.onCompleted: { " + body + " } }");
  }
  // QML opens the channel of the community's section; its chat content is "roadChat" then.
  void openChannel(const std::string& communityId, const std::string& chatId) {
    const Lines opened = qmlLinesFrom(
        "import QtQml\nQtObject { Component.onCompleted: { mainModule.setActiveSectionById(" +
            quoted(communityId) + "); mainModule.prepareCommunitySectionModuleForCommunityId(" +
            quoted(communityId) +
            "); const section = mainModule.getCommunitySectionModule(); "
            "section.setActiveItem(" +
            quoted(chatId) + "); section.prepareChatContentModuleForChatId(" + quoted(chatId) +
            "); console.info(\"road opened \" + section.getChatContentModule().chatDetails.id) "
            "} }",
        "road opened ");
    EXPECT_EQ(opened, Lines{"road opened " + chatId});
    auto* section = dynamic_cast<cs::Module*>(
        controller().mainModule()->chatSectionModules().find(communityId));
    ASSERT_NE(section, nullptr);
    auto* content =
        dynamic_cast<cs::chat_content::Module*>(section->chatContentModules().find(chatId));
    ASSERT_NE(content, nullptr);
    global::engineInstance()->setRootContextProperty("roadChat", content->getModuleAsVariant());
  }
  // The texts of the open channel's messages as QML reads them, newest first.
  Lines shownTexts() {
    Lines out;
    for (const auto& line : runQml(R"(import QtQml
QtObject {
  property QtObject rows: Instantiator {
    model: roadChat.messagesModule.model
    delegate: QtObject { property string line: model.unparsedText }
  }
  Component.onCompleted: {
    for (let i = 0; i < rows.count; ++i) console.info("road shown " + rows.objectAt(i).line)
  }
})")) {
      const auto at = line.find("road shown ");
      if (at != std::string::npos && line.size() > at + 11) out.push_back(line.substr(at + 11));
    }
    return out;
  }
  bool shows(const std::string& text) {
    const Lines texts = shownTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  void send(const std::string& text) {
    qml("roadChat.inputAreaModule.sendMessage(" + quoted(text) + ", \"\", 1)");
  }
};

TEST_F(CommunityChannelSendRoad, QmlWritesInItsOwnCommunityAndInAPeersOpenChannel) {
  startClient();
  logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  const auto& failed = watch(services::chat::messageSendingFailed.name);
  const auto& succeeded = watch(services::chat::messageSendingSuccess.name);

  // QML creates a community; its first channel is "general".
  const auto& created = watch(services::community::communityCreated);
  qml(R"(communitiesModule.createCommunity("Town", "about", "hi", "bye", 1, "#123456", "", "", )"
      R"(0, 0, 0, 0, false, false, '{"imagePath":"","cropRect":{"x":0,"y":0,"width":0,"height":0}}'))");
  ASSERT_TRUE(pumpUntil([&] { return !created.empty(); }));
  const auto community =
      backend::argsAs<services::community::CommunityArgs>(created.back())->community;
  ASSERT_EQ(community.chats.size(), 1u);
  const std::string town = community.id;
  const std::string general = community.chats[0].id;
  ASSERT_TRUE(pumpUntil(
      [&] { return controller().mainModule()->chatSectionModules().find(town) != nullptr; }));

  // QML opens it and sends: the channel shows the message, and no send failed.
  openChannel(town, general);
  send("hello town");
  ASSERT_TRUE(pumpUntil([&] { return !succeeded.empty() || !failed.empty(); }));
  EXPECT_TRUE(failed.empty());
  ASSERT_TRUE(pumpUntil([&] { return shows("hello town"); }))
      << testing::PrintToString(shownTexts());

  // A peer's community the profile is a member of: an open channel and a gated one.
  const std::string olga = test_support::takeText(standin_peer_create("Olga"));
  const Json harbour = {
      {"name", "Harbour"},
      {"members", {{olga, {{"roles", {1}}}}}},
      {"chats",
       {{"quay", {{"id", "quay"}, {"name", "Quay"}, {"position", 0}}},
        {"vault", {{"id", "vault"}, {"name", "Vault"}, {"position", 1}}}}},
      {"tokenPermissions",
       {{"gold",
         {{"id", "gold"},
          {"type", 4},
          {"chat_ids", {"vault"}},
          {"token_criteria",
           {{{"type", 1},
             {"contract_addresses", {{"1", "0x00000000000000000000000000000000000000cc"}}},
             {"amount", "1"},
             {"decimals", 0}}}}}}}}};
  const std::string harbourId =
      test_support::takeText(standin_seed_community(harbour.dump().c_str(), "member"));
  ASSERT_FALSE(harbourId.empty());

  // A new run of the client and of the backend on the same folder: the message is in the channel.
  restartClient();
  logInAndWaitFor(services::general::messengerStartedSignal, false, kPassword);
  ASSERT_TRUE(pumpUntil([&] {
    return controller().mainModule()->isLoaded() &&
           controller().mainModule()->chatSectionModules().find(town) != nullptr &&
           controller().mainModule()->chatSectionModules().find(harbourId) != nullptr;
  }));
  const auto& failedAfter = watch(services::chat::messageSendingFailed.name);
  const auto& succeededAfter = watch(services::chat::messageSendingSuccess.name);
  openChannel(town, general);
  ASSERT_TRUE(pumpUntil([&] { return shows("hello town"); }))
      << testing::PrintToString(shownTexts());

  // The member writes in the peer's open channel.
  openChannel(harbourId, harbourId + "quay");
  send("ahoy");
  ASSERT_TRUE(pumpUntil([&] { return !succeededAfter.empty() || !failedAfter.empty(); }));
  EXPECT_TRUE(failedAfter.empty());
  ASSERT_TRUE(pumpUntil([&] { return shows("ahoy"); })) << testing::PrintToString(shownTexts());

  // The gated channel takes no post without the token: the failure names the reason.
  openChannel(harbourId, harbourId + "vault");
  send("let me in");
  ASSERT_TRUE(pumpUntil([&] { return !failedAfter.empty(); }));
  const auto& failure =
      *backend::argsAs<services::chat::MessageSendingFailureArgs>(failedAfter.back());
  EXPECT_EQ(failure.chatId, harbourId + "vault");
  EXPECT_NE(failure.error.find("may not post in this channel"), std::string::npos) << failure.error;
  EXPECT_FALSE(shows("let me in"));
}

}  // namespace
