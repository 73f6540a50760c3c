// A community channel edited in the network: the header follows it, and only a change of its
// token gating rebuilds the member list.
#include <gtest/gtest.h>

#include <memory>

#include "../section_fixture.h"
#include "libmirvok.h"
#include "modules/main/chat_section/chat_content/module.h"
#include "modules/main/chat_section/chat_content/users/view.h"
#include "services/community/service.h"

namespace modules::main::chat_section::chat_content {
namespace {

using core::json::JsonNode;
using services::chat::testing::keyOf;
using services::chat::testing::Strings;
using services::testing::fake;

// Channel ids are this id followed by the channel's own, so "news" becomes "0xcnews". The seeded
// JSON uses the short form, the chat and the lookups the long one.
constexpr const char* kCommunity = "0xc";

// Stands in for the section above the module and ignores its load report, so the chat content can
// be tested without building a real section.
class SectionDouble : public chat_section::ModuleInterface {
 public:
  void chatContentDidLoad() override {}
};

class ChannelGating : public chat_section::testing::SectionTest {
 protected:
  void SetUp() override {
    declare(users::View::staticClassInfo());
    declare(services::community::Service::staticClassInfo());
    SectionTest::SetUp();
    channelId = std::string(kCommunity) + "news";
    // A community of a and b whose channel "news" is open to everybody.
    const JsonNode community = {
        {"id", kCommunity},
        {"name", "C"},
        {"joined", true},
        {"isMember", true},
        {"members", {{keyOf('a'), JsonNode::object()}, {keyOf('b'), JsonNode::object()}}},
        {"chats", {{"news", {{"id", "news"}, {"name", "news"}, {"tokenGated", false}}}}}};
    // The community must be seeded before the service's init, which is to find it there. The call
    // returns 1 when it accepts the JSON.
    ASSERT_EQ(standin_seed_messenger(
                  JsonNode{{"communities", JsonNode::array({community})}}.dump().c_str()),
              1);
    communities = services::community::newService(bus, pool, chatService, nullptr, messageService);
    communities->init();
    // Delivers pending task results before the module is built, so that it starts from the loaded
    // community.
    deliverTaskResults();

    services::chat::ChatDto chat;
    chat.id = channelId;
    chat.communityId = kCommunity;
    chat.chatType = services::chat::ChatType::CommunityChat;
    SectionServices services = sectionServices();
    services.communityService = communities;
    module = std::make_unique<Module>(section, kCommunity, chat, true, services);
    module->load(*chat_section::initItem(
        channelId, "news", false, "", "", "", "", 6, chat_section::MemberRole::None, 0, "", false,
        0, false, false, false, 0, "", -1, 0, false, false, chat_section::OnlineStatus::Inactive,
        false, false, false, true, true, true, false, false, false));
  }
  void TearDown() override {
    // GoogleTest runs TearDown even when an ASSERT in SetUp failed, so the module and the service
    // may still be null. The module is released before the service it uses.
    if (module) module->release();
    module.reset();
    if (communities) communities->release();
    communities.reset();
    SectionTest::TearDown();
  }

  // The network reports the channel changed as `edit` says.
  template <class Edit>
  void editChannel(Edit edit) {
    // The edit is made on a copy, so the service still holds the old channel when the update
    // arrives and can tell what changed.
    auto community = communities->getCommunityById(kCommunity);
    for (auto& channel : community.chats)
      if (channel.id == channelId) edit(channel);
    communities->handleCommunityUpdates({community}, {});
  }
  Strings members() const {
    Strings out;
    for (const auto& item : module->usersModule().model().items()) out.push_back(item->pubKey);
    return out;
  }
  Strings headerSignals() {
    Strings out;
    // Keeps only the signals of the header object, in order. The fake records calls until
    // clearCalls(), so clear it before each edit to be examined.
    for (const auto& call : fake().callsTo("dos_qobject_signal_emit"))
      if (std::get<const void*>(call.args[0]) == module->view().chatDetails().vptr())
        out.push_back(std::get<std::string>(call.args[1]));
    return out;
  }

  SectionDouble section;
  std::string channelId;
  std::shared_ptr<services::community::Service> communities;
  std::unique_ptr<Module> module;
};

TEST_F(ChannelGating, OnlyAChangeOfGatingRebuildsTheMembers) {
  // An open channel starts with an empty member list although the community has two members.
  ASSERT_TRUE(module->usersModule().isPublicCommunityChannel());
  EXPECT_EQ(members(), Strings{});

  fake().clearCalls();
  editChannel([](auto& channel) { channel.description = "all about news"; });
  EXPECT_EQ(module->view().chatDetails().getDescription(), "all about news");
  // Exactly one signal: the other header properties are not announced again when only the
  // description changes.
  EXPECT_EQ(headerSignals(), Strings{"descriptionChanged"});
  EXPECT_TRUE(module->usersModule().isPublicCommunityChannel());
  EXPECT_EQ(members(), Strings{});

  fake().clearCalls();
  // Starts from the community as the first edit left it, description included, so the gating flag
  // is the only difference and its signal the only one expected.
  editChannel([](auto& channel) { channel.tokenGated = true; });
  EXPECT_TRUE(module->view().chatDetails().getRequiresPermissions());
  EXPECT_EQ(headerSignals(), Strings{"requiresPermissionsChanged"});
  // Gated without members of its own: the community's members are the channel's.
  EXPECT_FALSE(module->usersModule().isPublicCommunityChannel());
  EXPECT_EQ(members(), (Strings{keyOf('a'), keyOf('b')}));
}

}  // namespace
}  // namespace modules::main::chat_section::chat_content
