#pragma once

// The app search module over the stand-in backend, with the chat, contacts, message and
// community services, and the main module as the search asks it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chat_fixture.h"
#include "modules/main/app_search/module.h"
#include "services/community/service.h"
#include "support/community_load_answer.h"

namespace modules::main::app_search::testing {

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
    declare(SearchResultModel::staticClassInfo());
    declare(LocationMenuModel::staticClassInfo());
    declare(LocationMenuSubModel::staticClassInfo());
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
  // "locked" (not for the user, but shown); then any other community records given.
  void loadCommunity(const std::vector<JsonNode>& others = {}) {
    auto channel = [](const std::string& id, bool canView, bool hide) {
      return JsonNode{
          {"id", id}, {"name", id}, {"canView", canView}, {"hideIfPermissionsNotMet", hide}};
    };
    const JsonNode community = {{"id", "0xc"},
                                {"name", "C"},
                                {"joined", true},
                                {"chats",
                                 {{"open", channel("open", true, true)},
                                  {"hidden", channel("hidden", false, true)},
                                  {"locked", channel("locked", false, false)}}}};
    JsonNode all = JsonNode::array({community});
    for (const auto& other : others) all.push_back(other);
    communities->asyncCommunitiesDataLoaded(test_support::communitiesLoadAnswer(all));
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

}  // namespace modules::main::app_search::testing
