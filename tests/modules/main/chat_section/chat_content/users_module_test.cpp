// The member list of a chat or a community: which handlers it registers, who is listed in a
// group, a community channel and a public channel, how the list follows member and contact
// events, and what QML's wanted member list asks of the chat service.
#include <gtest/gtest.h>

#include <memory>

#include "../section_fixture.h"
#include "libmirvok.h"
#include "modules/main/chat_section/chat_content/users/module.h"
#include "modules/shared/class_table.h"
#include "services/chat/event_args.h"
#include "services/community/service.h"
#include "services/contacts/event_args.h"

namespace modules::main::chat_section::chat_content::users {
namespace {

using core::json::JsonNode;
using core::types::MemberRole;
using services::chat::testing::chatJson;
using services::chat::testing::keyOf;
using services::chat::testing::Strings;
using services::testing::fake;

constexpr const char* kCommunity = "0xc";

// A chat member in the backend's object form.
JsonNode memberJson(bool joined, int role = 0) {
  return {{"joined", joined}, {"role", role}};
}

class Users : public chat_section::testing::SectionTest {
 protected:
  void SetUp() override {
    declare(View::staticClassInfo());
    declare(services::community::Service::staticClassInfo());
    SectionTest::SetUp();
    a = keyOf('a');
    b = keyOf('b');
    c = keyOf('c');
  }
  void TearDown() override {
    if (module) module->release();
    module.reset();
    if (communities) communities->release();
    communities.reset();
    SectionTest::TearDown();
  }

  // A community with members a and b and four channels: public, gated (no members of its own),
  // own (gated, c its member who has not joined) and locked (gated, its key missing).
  void startCommunity() {
    const JsonNode channels = {
        {"public", {{"id", "public"}, {"name", "public"}, {"tokenGated", false}}},
        {"gated", {{"id", "gated"}, {"name", "gated"}, {"tokenGated", true}}},
        {"own",
         {{"id", "own"},
          {"name", "own"},
          {"tokenGated", true},
          {"members", {{c, memberJson(false)}}}}},
        {"locked",
         {{"id", "locked"},
          {"name", "locked"},
          {"tokenGated", true},
          {"missingEncryptionKey", true}}},
    };
    const JsonNode community = {{"id", kCommunity},
                                {"name", "C"},
                                {"joined", true},
                                {"isMember", true},
                                {"members", {{a, JsonNode::object()}, {b, JsonNode::object()}}},
                                {"chats", channels}};
    ASSERT_EQ(standin_seed_messenger(
                  JsonNode{{"communities", JsonNode::array({community})}}.dump().c_str()),
              1);
    communities = services::community::newService(bus, pool, chatService, nullptr, messageService);
    communities->init();
    deliverTaskResults();
  }

  // The list of a chat; a chat of the community when `belongsToCommunity`.
  void open(const std::string& chatId, bool belongsToCommunity, bool isUsersListAvailable,
            bool isSectionMemberList = false) {
    SectionServices services = sectionServices();
    services.communityService = communities;
    module = std::make_unique<Module>(belongsToCommunity ? kCommunity : "section", chatId,
                                      belongsToCommunity, isUsersListAvailable, services,
                                      isSectionMemberList);
    module->load();
  }
  // A group chat of the chat service with these members.
  void storeGroup(const std::string& id, const JsonNode& members) {
    JsonNode chat = chatJson(id, 3);
    chat["members"] = members;
    storeChats({chat});
  }

  Strings keys() const {
    Strings out;
    for (const auto& item : module->model().items()) out.push_back(item->pubKey);
    return out;
  }
  // The member model's signals and row changes since the fake last forgot its calls.
  std::size_t modelCalls() {
    std::size_t count = 0;
    for (const auto& call : fake().calls())
      if (!call.args.empty() && std::holds_alternative<const void*>(call.args[0]) &&
          std::get<const void*>(call.args[0]) == module->model().vptr())
        ++count;
    return count;
  }
  template <auto event, class Fill>
  void emit(Fill fill) {
    auto record = std::make_shared<typename std::remove_cvref_t<decltype(event)>::RecordType>();
    fill(*record);
    bus->emit(event, record);
  }

  std::string a, b, c;
  std::shared_ptr<services::community::Service> communities;
  std::unique_ptr<Module> module;
};

TEST_F(Users, TheViewOffersItsModelAndTheWantedMembers) {
  const auto table = shared_test::classTable(View::staticClassInfo());
  EXPECT_EQ(table.className, "View");
  EXPECT_EQ(table.signals, Strings{"signal modelChanged()"});
  EXPECT_EQ(table.slots,
            (Strings{"slot getModel(): QVariant",
                     "slot groupMembersUpdateRequested(membersPubKeysList: QString): void"}));
  EXPECT_EQ(table.properties,
            Strings{"property model: QVariant read getModel notify modelChanged"});
}

TEST_F(Users, AOneToOneChatFollowsOnlyItsContactsAndTheProfile) {
  JsonNode chat = chatJson(a, 1);
  chat["members"] = JsonNode::array({{{"id", a}, {"admin", false}}});
  storeChats({chat});
  open(a, false, false);
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(module->controller().subscriptionCount(), 4u);
  EXPECT_EQ(keys(), Strings{a});

  // Member events reach no handler: the list stays as built at load.
  emit<services::chat::chatMemberAdded>([&](auto& r) {
    r.chatId = a;
    r.ids = {b};
  });
  emit<services::chat::chatMemberRemoved>([&](auto& r) {
    r.chatId = a;
    r.id = a;
  });
  EXPECT_EQ(keys(), Strings{a});

  // A group chat holds all fifteen; the release drops them all.
  module->release();
  storeGroup(keyOf('9'), {{a, memberJson(true)}});
  open(keyOf('9'), false, true);
  EXPECT_EQ(module->controller().subscriptionCount(), 15u);
  module->release();
  EXPECT_EQ(module->controller().subscriptionCount(), 0u);
  module.reset();
}

TEST_F(Users, AGroupMemberWhoHasNotJoinedIsLeftOutAndGoesWhenTheListIsRebuilt) {
  const std::string group = keyOf('9');
  storeGroup(group, {{a, memberJson(true, 1)}, {b, memberJson(false)}});
  open(group, false, true);
  EXPECT_EQ(keys(), Strings{a});
  EXPECT_EQ(module->model().items()[0]->memberRole, MemberRole::Owner);
  EXPECT_TRUE(module->model().items()[0]->joined);

  // Added by the chat service's report, b is listed; the list rebuilt from the chat, it goes.
  emit<services::chat::chatMemberAdded>([&](auto& r) {
    r.chatId = group;
    r.ids = {b};
  });
  EXPECT_EQ(keys(), (Strings{a, b}));
  module->updateMembersList({});
  EXPECT_EQ(keys(), Strings{a});

  // The same members again change nothing; another chat's report is not heard.
  fake().clearCalls();
  std::vector<services::chat::ChatMember> same(1);
  same[0].id = a;
  same[0].joined = true;
  emit<services::chat::chatMembersChanged>([&](auto& r) {
    r.chatId = group;
    r.members = same;
  });
  EXPECT_EQ(modelCalls(), 0u);
  emit<services::chat::chatMembersChanged>([&](auto& r) { r.chatId = keyOf('8'); });
  EXPECT_EQ(keys(), Strings{a});

  // A new list: the missing member is added, then the one no longer there removed.
  std::vector<services::chat::ChatMember> next(1);
  next[0].id = c;
  next[0].joined = true;
  emit<services::chat::chatMembersChanged>([&](auto& r) {
    r.chatId = group;
    r.members = next;
  });
  EXPECT_EQ(keys(), Strings{c});

  // A member's new role and joined flag reach its row; a removed member's row goes.
  emit<services::chat::chatMemberUpdated>([&](auto& r) {
    r.chatId = group;
    r.id = c;
    r.role = MemberRole::Admin;
    r.joined = false;
  });
  EXPECT_EQ(module->model().items()[0]->memberRole, MemberRole::Admin);
  EXPECT_FALSE(module->model().items()[0]->joined);
  emit<services::chat::chatMemberRemoved>([&](auto& r) {
    r.chatId = group;
    r.id = c;
  });
  EXPECT_TRUE(keys().empty());
}

TEST_F(Users, ACommunityChannelListsWhomItsGatingNames) {
  startCommunity();
  struct Case {
    const char* channel;
    Strings listed;
    bool isPublic;
  };
  const std::vector<Case> cases = {
      // Not token-gated: a public channel, its list empty.
      {"public", {}, true},
      // Gated without members of its own: the community's.
      {"gated", {a, b}, false},
      // Its own members, joined or not.
      {"own", {c}, false},
      // Its key missing: the rows it has stay (none at load).
      {"locked", {}, false},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.channel);
    open(std::string(kCommunity) + cs.channel, true, true);
    EXPECT_EQ(keys(), cs.listed);
    EXPECT_EQ(module->isPublicCommunityChannel(), cs.isPublic);
    module->release();
  }
  module.reset();
}

TEST_F(Users, APublicChannelIgnoresEveryEventAndALockedOneKeepsItsRows) {
  startCommunity();
  const std::string channel = std::string(kCommunity) + "public";
  open(channel, true, true);
  emit<services::chat::chatMemberAdded>([&](auto& r) {
    r.chatId = channel;
    r.ids = {a};
  });
  std::vector<services::chat::ChatMember> members(1);
  members[0].id = b;
  emit<services::chat::chatMembersChanged>([&](auto& r) {
    r.chatId = channel;
    r.members = members;
  });
  module->onChatMembersAdded({c});
  module->contactUpdated(a);
  module->userProfileUpdated();
  module->loggedInUserImageChanged();
  EXPECT_TRUE(keys().empty());
  module->release();

  // A channel whose key is missing keeps the rows it was given.
  const std::string locked = std::string(kCommunity) + "locked";
  open(locked, true, true);
  module->updateMembersList(members);
  module->updateMembersList({});
  EXPECT_EQ(keys(), Strings{b});
}

TEST_F(Users, OnlineMeansAutomaticOrAlwaysOnlineForContactsAndTheUser) {
  const std::string group = keyOf('9');
  storeGroup(group, {{a, memberJson(true)}, {ownKey, memberJson(true)}});
  open(group, false, true);
  ASSERT_EQ(keys(), (Strings{a, ownKey}));
  using services::chat::StatusType;
  for (const auto& [type, online] :
       std::vector<std::pair<StatusType, bool>>{{StatusType::Unknown, false},
                                                {StatusType::Automatic, true},
                                                {StatusType::DoNotDisturb, false},
                                                {StatusType::AlwaysOnline, true},
                                                {StatusType::Inactive, false}}) {
    SCOPED_TRACE(static_cast<int>(type));
    std::vector<services::chat::StatusUpdateDto> updates(2);
    updates[0].publicKey = a;
    updates[1].publicKey = ownKey;
    updates[0].statusType = updates[1].statusType = type;
    emit<services::contacts::contactsStatusUpdated>([&](auto& r) { r.statusUpdates = updates; });
    for (const auto& item : module->model().items())
      EXPECT_EQ(item->onlineStatus,
                online ? shared::OnlineStatus::Online : shared::OnlineStatus::Inactive);
  }
}

TEST_F(Users, TheWantedMembersAskToAddThenToRemoveAndTheCurrentListAsksNothing) {
  const std::string group = keyOf('9');
  storeGroup(group, {{a, memberJson(true)}, {b, memberJson(true)}});
  open(group, false, true);
  auto& view = module->view();
  auto calls = [this] {
    Strings names;
    for (const auto& [method, params] : rpcCalls())
      if (method.rfind("chat_", 0) == 0) names.push_back(method + " " + params[2].dump());
    return names;
  };

  mark();
  view.groupMembersUpdateRequested(b + "," + a);
  EXPECT_TRUE(calls().empty());

  mark();
  view.groupMembersUpdateRequested(a + "," + c);
  EXPECT_EQ(calls(),
            (Strings{"chat_addMembers [\"" + c + "\"]", "chat_removeMember \"" + b + "\""}));

  // An empty text wants nobody: every current member is asked to go.
  module->release();
  open(group, false, true);
  mark();
  module->view().groupMembersUpdateRequested("");
  EXPECT_EQ(calls(),
            (Strings{"chat_removeMember \"" + a + "\"", "chat_removeMember \"" + b + "\""}));
}

TEST_F(Users, TheSectionMemberListIsTheCommunitysAndIsReplacedWhole) {
  startCommunity();
  open("", true, true, true);
  EXPECT_EQ(keys(), (Strings{a, b}));
  std::vector<services::chat::ChatMember> members(2);
  members[0].id = c;
  members[1].id = a;
  module->updateMembersList(members);
  EXPECT_EQ(keys(), (Strings{c, a}));
  // Its QML face: the model in one QVariant.
  EXPECT_NE(module->getUsersListVariant().vptr(), nullptr);
}

}  // namespace
}  // namespace modules::main::chat_section::chat_content::users
