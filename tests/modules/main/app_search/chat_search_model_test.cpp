// The app search's chat list: built at QML's first count from the chat service's chats, once;
// a community's channel appears only when its community lists it and lets the user see it.
#include <gtest/gtest.h>

#include "app_search_fixture.h"

namespace modules::main::app_search {
namespace {

using core::json::JsonNode;
using services::chat::testing::chatJson;
using services::chat::testing::keyOf;
using services::chat::testing::Strings;
using testing::ChatSearch;
using testing::MainDouble;

TEST_F(ChatSearch, TheFirstCountBuildsTheListOnceInTheServicesOrder) {
  loadCommunity();
  JsonNode group = chatJson("0xgroup", 3);
  group["color"] = "#123456";
  group["lastMessage"] = {{"id", "m"}, {"text", "hello"}, {"contentType", 1}};
  JsonNode sticker = chatJson(keyOf('a'), 1);
  sticker["lastMessage"] = {{"id", "s"}, {"contentType", 2}};
  storeChats({group, sticker, chatJson("0xcopen", 6, true, "0xc"),
              chatJson("0xchidden", 6, true, "0xc"), chatJson("0xclocked", 6, true, "0xc"),
              chatJson("0xcgone", 6, true, "0xc")});
  Strings order;
  for (const auto& chat : chatService->getAllChats())
    if (chat.id != "0xchidden" && chat.id != "0xcgone") order.push_back(chat.id);

  ChatSearchModel& model = module->view().chatSearchModel();
  EXPECT_FALSE(model.built());
  EXPECT_TRUE(model.items().empty());
  EXPECT_EQ(model.rowCount(), 4u);
  EXPECT_TRUE(model.built());
  EXPECT_EQ(rows(model.items()), order);

  for (const auto& item : model.items()) {
    SCOPED_TRACE(item.chatId);
    if (item.chatId == "0xgroup") {
      EXPECT_EQ(item.name, "chat 0xgroup");
      EXPECT_EQ(item.color, "#123456");
      EXPECT_EQ(item.sectionId, ownKey);
      EXPECT_EQ(item.sectionName, "Messages");
      EXPECT_EQ(item.chatType, 3);
      EXPECT_EQ(item.lastMessageText, "hello");
      EXPECT_EQ(item.colorId, 0);
    } else if (item.chatId == keyOf('a')) {
      // A one-to-one chat shows its contact; a sticker shows as a picture.
      EXPECT_EQ(item.name, service->getContactDetails(keyOf('a')).defaultDisplayName);
      EXPECT_FALSE(item.name.empty());
      EXPECT_EQ(item.lastMessageText, "\xF0\x9F\x96\xBC\xEF\xB8\x8F");
      EXPECT_EQ(item.sectionName, "Messages");
    } else {
      EXPECT_EQ(item.sectionId, "0xc");
      EXPECT_EQ(item.sectionName, "Community 0xc");
    }
  }

  // Later counts only count, also after the chats changed.
  storeChats({chatJson("0xlater", 3)});
  EXPECT_EQ(model.rowCount(), 4u);
  EXPECT_EQ(rows(model.items()), order);
}

TEST_F(ChatSearch, WithoutChatsOrAPersonalSectionTheListIsEmpty) {
  MainDouble noSection("");
  Module bare(noSection, searchServices());
  EXPECT_EQ(bare.view().chatSearchModel().rowCount(), 0u);
  EXPECT_TRUE(bare.view().chatSearchModel().built());
  bare.release();
}

}  // namespace
}  // namespace modules::main::app_search
