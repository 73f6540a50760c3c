// What the app-wide events do to the section list: the browser switch, spectating, community
// edits, airdrop addresses, opening a chat, the notification flag.
#include <gtest/gtest.h>

#include <algorithm>

#include "global/local_account_sensitive_settings.h"
#include "modules/main/chat_section/module.h"
#include "modules/main/main_fixture.h"
#include "modules/shared/bridge_events.h"
#include "services/community/event_args.h"

namespace main_test {
namespace {

using core::json::JsonNode;
using modules::shared::SectionType;

JsonNode communityRecord(const std::string& id) {
  return {{"id", id}, {"name", "Community " + id}, {"joined", true}, {"isMember", true}};
}

class SectionEvents : public MainModuleTest {
 protected:
  void SetUp() override {
    MainModuleTest::SetUp();
    bindProfileSettings();
    loadCommunities(JsonNode::array({communityRecord("0xc1")}));
    buildAndLoad();
    for (const char* report : {"activeChatsLoaded", "communityDataLoaded", "contactsLoaded"})
      bus->emit(report);
    bus->on("makeSectionChatActive", backend::newUuid(), lifetime,
            [this](const backend::ArgsPtr& args) {
              if (auto a = backend::argsAs<backend::ActiveSectionChatArgs>(args))
                switches.push_back(a->sectionId + "|" + a->chatId + "|" + a->messageId);
            });
    mark();
  }
  bool browserEnabled() {
    return view().model().getItemBySectionType(SectionType::Browser).enabled;
  }

  Lines switches;
};

TEST_F(SectionEvents, TheBrowserSwitchTogglesOnlyTheBrowserAndTwiceRestoresIt) {
  auto settings = global::localAccountSensitiveSettingsInstance();
  const bool setting = settings->getIsBrowserEnabled();
  const bool enabled = browserEnabled();
  auto toggle = [&](SectionType type) {
    auto args = std::make_shared<backend::SectionTypeArgs>();
    args->sectionType = type;
    bus->emit("toggleSection", args);
  };
  toggle(SectionType::Wallet);
  EXPECT_EQ(settings->getIsBrowserEnabled(), setting);
  EXPECT_EQ(shared_test::take(view().model()), Lines{});
  toggle(SectionType::Browser);
  EXPECT_EQ(settings->getIsBrowserEnabled(), !setting);
  EXPECT_EQ(browserEnabled(), !setting);
  toggle(SectionType::Browser);
  EXPECT_EQ(settings->getIsBrowserEnabled(), setting);
  EXPECT_EQ(browserEnabled(), enabled);
}

TEST_F(SectionEvents, ASpectatedCommunityWithAPendingChannelOpensIt) {
  main().setPendingSpectateRequest("0xc9", "uuid-U");
  main().communitySpectated("0xother");
  EXPECT_EQ(main().pendingSpectateCommunityId(), "0xc9");
  EXPECT_EQ(switches, Lines{});
  main().communitySpectated("0xc9");
  EXPECT_EQ(main().pendingSpectateCommunityId(), "");
  EXPECT_EQ(main().pendingSpectateChannelUuid(), "");
  EXPECT_EQ(switches, Lines{"0xc9|0xc9uuid-U|"});
  // The handler activated the section that has no row: only its warning.
  EXPECT_EQ(consoleLinesWith("main-module, incorrect section id").size(), 1u);
}

TEST_F(SectionEvents, ImportedDataStartsSpectatingOnlyThePendingCommunity) {
  useActivationDoubles([] { return std::string(); });
  main().setCommunityIdToSpectate("0xc9");
  auto args = std::make_shared<services::community::CommunityArgs>();
  args->community.id = "0xother";
  bus->emit("communityDataImported", args);
  EXPECT_EQ(log, Lines{});
  args->community.id = "0xc9";
  bus->emit("communityDataImported", args);
  EXPECT_EQ(log, Lines{"communities spectate 0xc9"});
  EXPECT_EQ(main().pendingSpectateCommunityId(), "0xc9");
}

TEST_F(SectionEvents, EditingRefreshesTheRowAndTheActiveDetailsOnlyForASection) {
  main().setActiveSectionById("0xc1");
  ASSERT_EQ(view().activeSection().getId(), "0xc1");
  auto edited = std::make_shared<services::community::CommunityArgs>();
  edited->community = services::community::toCommunityDto(communityRecord("0xc1"));
  edited->community.name = "Renamed";
  edited->community.joined = false;
  ASSERT_TRUE(view().activeSection().getJoined());
  bus->emit("communityEdited", edited);
  EXPECT_EQ(view().model().getItemById("0xc1").name, "Renamed");
  EXPECT_FALSE(view().activeSection().getJoined());

  const auto rows = view().model().items().size();
  auto updated = std::make_shared<services::community::CommunitiesArgs>();
  updated->communities.push_back(services::community::toCommunityDto(communityRecord("0xnone")));
  bus->emit("communityUpdated", updated);
  EXPECT_EQ(view().model().items().size(), rows);
  EXPECT_FALSE(view().model().hasItem("0xnone"));
}

TEST_F(SectionEvents, TheLaterAirdropAccountOfAMemberWins) {
  auto community = communities->getCommunityById("0xc1");
  community.memberRole = modules::shared::MemberRole::Owner;
  community.members.emplace_back().id = "0x04" + std::string(128, 'a');
  community.members.back().joined = true;
  auto row = main().createCommunitySectionItem(community);
  row.membersModel->setItems(main().communityMemberItems(community));
  view().model().updateItem(row);
  auto args = std::make_shared<services::community::CommunityMembersRevealedAccountsArgs>();
  args->communityId = "0xc1";
  args->membersRevealedAccounts[community.members.back().id] = {
      {"0xfirst", {1}, true}, {"0xnot", {1}, false}, {"0xlater", {1}, true}};
  bus->emit("communityMembersRevealedAccountsLoaded", args);
  const auto members = view().model().getItemById("0xc1").membersModel->items();
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0]->airdropAddress, "0xlater");
}

TEST_F(SectionEvents, AChatIdOnASectionWithoutAModuleOnlyActivatesIt) {
  main().switchTo("wallet", "somechat", "");
  EXPECT_EQ(view().activeSection().getId(), "wallet");
  EXPECT_EQ(main().getActiveSectionId(), "wallet");
  main().switchTo("0xc1", "", "");
  EXPECT_EQ(view().activeSection().getId(), "0xc1");
}

TEST_F(SectionEvents, TheNotificationFlagIsAnnouncedOnlyWhenItChanges) {
  shared_test::take(view());
  main().onNotificationsUpdated("0xc1", true, 2);
  EXPECT_TRUE(view().notificationAvailable());
  EXPECT_EQ(view().model().getItemById("0xc1").notificationsCount, 2);
  main().onNotificationsUpdated("0xc1", true, 3);
  main().onActivityNotificationsUpdated();
  Lines lines = shared_test::take(view());
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "notificationAvailableChanged"), 1);
  main().onNotificationsUpdated("0xc1", false, 0);
  EXPECT_FALSE(view().notificationAvailable());
}

TEST_F(SectionEvents, TheRequestToJoinStateReachesItsSectionOnly) {
  main().updateRequestToJoinState("0xnone",
                                  modules::main::chat_section::RequestToJoinProgress::Requested);
  main().updateRequestToJoinState("0xc1",
                                  modules::main::chat_section::RequestToJoinProgress::Requested);
  auto& section =
      dynamic_cast<modules::main::chat_section::Module&>(*main().chatSectionModules().find("0xc1"));
  EXPECT_EQ(section.view().getRequestToJoinState(), 2);
  main().onDeactivateChatLoader("", "chat");
  main().onDeactivateChatLoader("0xnone", "chat");
}

}  // namespace
}  // namespace main_test
