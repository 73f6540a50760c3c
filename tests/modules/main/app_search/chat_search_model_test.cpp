// The app search's chat list: built at QML's first count from the chat service's chats, once;
// a community's channel appears only when its community lists it and lets the user see it.
#include <gtest/gtest.h>

#include "chat_fixture.h"
#include "modules/main/app_search/module.h"
#include "services/community/service.h"

namespace modules::main::app_search {
namespace {

using core::json::JsonNode;
using services::chat::testing::chatJson;
using services::chat::testing::keyOf;
using services::chat::testing::Strings;

// The main module as the app search asks it: the personal section's id and the sections' names.
class MainDouble : public main::ModuleInterface {
 public:
  explicit MainDouble(std::string ownKey) : ownKey_(std::move(ownKey)) {}
  std::string getSectionId() override { return ownKey_; }
  std::string getSectionName(std::string_view sectionId) override {
    return sectionId == ownKey_ ? "Messages" : "Community " + std::string(sectionId);
  }
  void appSearchDidLoad() override {}

 private:
  std::string ownKey_;
};

class ChatSearch : public services::chat::testing::ChatTest {
 protected:
  void SetUp() override {
    declare(services::community::Service::staticClassInfo());
    declare(View::staticClassInfo());
    declare(ChatSearchModel::staticClassInfo());
    ChatTest::SetUp();
    communities = services::community::newService(bus, nullptr, nullptr, nullptr, nullptr);
    main = std::make_unique<MainDouble>(ownKey);
    module = std::make_unique<Module>(*main, searchServices());
  }
  modules::main::Services searchServices() const {
    modules::main::Services services;
    services.events = bus;
    services.contactsService = service;
    services.chatService = chatService;
    services.communityService = communities;
    return services;
  }
  void TearDown() override {
    if (module) module->release();
    module.reset();
    if (communities) communities->release();
    communities.reset();
    ChatTest::TearDown();
  }

  // The community "0xc" with its channels: "open", "hidden" (not for the user, and hidden then),
  // "locked" (not for the user, but shown).
  void loadCommunity() {
    auto channel = [](const std::string& id, bool canView, bool hide) {
      return JsonNode{
          {"id", id}, {"name", id}, {"canView", canView}, {"hideIfPermissionsNotMet", hide}};
    };
    auto reply = [](const JsonNode& result) { return JsonNode{{"result", result}}; };
    const JsonNode community = {{"id", "0xc"},
                                {"name", "C"},
                                {"joined", true},
                                {"chats",
                                 {{"open", channel("open", true, true)},
                                  {"hidden", channel("hidden", false, true)},
                                  {"locked", channel("locked", false, false)}}}};
    const JsonNode response = {{"tags", reply(JsonNode::object())},
                               {"communities", reply(JsonNode::array({community}))},
                               {"settings", reply(JsonNode::array())},
                               {"nonAprrovedRequestsToJoin", reply(JsonNode::array())},
                               {"collapsedCommunityCategories", reply(JsonNode::array())},
                               {"error", ""}};
    communities->asyncCommunitiesDataLoaded(response.dump());
  }

  Strings rows(const std::vector<ChatSearchItem>& items,
               std::string ChatSearchItem::*field = &ChatSearchItem::chatId) {
    Strings out;
    for (const auto& item : items) out.push_back(item.*field);
    return out;
  }

  std::shared_ptr<services::community::Service> communities;
  std::unique_ptr<MainDouble> main;
  std::unique_ptr<Module> module;
};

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
