/*
 * Checks how section items are built, once from a community record and once from the full argument
 * list. The first test follows the record's fields into the item and shows which are renamed,
 * counted or left out. The second looks at the two models an item carries, for members and for
 * community tokens: each is filled in a single reset, and copies of the item share them through
 * their pointers.
 */
#include "modules/shared/section_item.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge_events.h"

namespace {

using modules::shared::getCommunityItem;
using modules::shared::MemberItem;
using modules::shared::MemberRole;
using modules::shared::SectionItem;
using modules::shared::SectionType;
using shared_test::take;

// Fills the record with values that can be told apart, so that a field landing in the wrong place
// is noticed.
services::community::CommunityDto community() {
  services::community::CommunityDto dto;
  dto.id = "0xc0";
  dto.name = "Cats";
  dto.description = "All about cats";
  dto.introMessage = "Hello";
  dto.outroMessage = "Bye";
  dto.memberRole = MemberRole::Admin;
  dto.isControlNode = true;
  dto.images.thumbnail = "thumb";
  dto.images.banner = "banner";
  dto.color = "#ff0000";
  dto.tags = R"(["Pets"])";
  dto.joined = true;
  dto.canJoin = true;
  dto.spectated = false;
  dto.canManageUsers = true;
  dto.canRequestAccess = true;
  dto.isMember = true;
  dto.muted = true;
  // The pair is split in the item: 3 becomes access and true becomes ensOnly.
  dto.permissions = {3, true};
  // Four empty members, against an active count of 2 below, so that the two counts can't be
  // mistaken for each other.
  dto.members.resize(4);
  dto.settings.historyArchiveSupportEnabled = true;
  dto.adminSettings.pinMessageAllMembersEnabled = true;  // not taken by the item
  dto.encrypted = true;
  dto.activeMembersCount = 2;
  return dto;
}

TEST(SectionItemTest, CommunityItem) {
  shared_test::fake();
  shared_test::clearEvents();
  const SectionItem item = getCommunityItem(community());
  EXPECT_EQ(item.sectionType, SectionType::Community);
  // Pins the number as well as the name, so inserting an enumerator before Community fails here.
  EXPECT_EQ(static_cast<int>(item.sectionType), 3);
  EXPECT_EQ(item.id, "0xc0");
  EXPECT_EQ(item.name, "Cats");
  EXPECT_EQ(item.description, "All about cats");
  EXPECT_EQ(item.introMessage, "Hello");
  EXPECT_EQ(item.outroMessage, "Bye");
  EXPECT_EQ(item.memberRole, MemberRole::Admin);
  EXPECT_TRUE(item.isControlNode);
  EXPECT_EQ(item.image, "thumb");
  EXPECT_EQ(item.bannerImageData, "banner");
  // The thumbnail goes to image; icon stays empty for a community.
  EXPECT_EQ(item.icon, "");
  EXPECT_EQ(item.color, "#ff0000");
  EXPECT_EQ(item.tags, R"(["Pets"])");
  EXPECT_FALSE(item.hasNotification);
  EXPECT_EQ(item.notificationsCount, 0);
  EXPECT_FALSE(item.active);
  EXPECT_TRUE(item.enabled);
  EXPECT_TRUE(item.joined && item.canJoin && item.canManageUsers && item.canRequestAccess &&
              item.isMember && item.muted);
  EXPECT_FALSE(item.spectated);
  EXPECT_FALSE(item.isBanned);
  EXPECT_EQ(item.access, 3);
  EXPECT_TRUE(item.ensOnly);
  // Taken from the length of the record's member list.
  EXPECT_EQ(item.joinedMembersCount, 4);
  EXPECT_TRUE(item.historyArchiveSupportEnabled);
  EXPECT_FALSE(item.pinMessageAllMembersEnabled);
  EXPECT_TRUE(item.encrypted);
  EXPECT_EQ(item.activeMembersCount, 2);
  EXPECT_FALSE(item.isPendingOwnershipRequest || item.membersLoaded || item.tokensLoading);
  // Both models exist even with nothing to show, and the checks below go through the pointers.
  ASSERT_TRUE(item.membersModel && item.communityTokensModel);
  // The four members of the record are counted but not put into the model, so it starts empty.
  EXPECT_EQ(item.membersModel->getCount(), 0);
  EXPECT_EQ(item.communityTokensModel->getCount(), 0);
  // Even an empty fill is one reset followed by one count change; a second fill would add another
  // pair.
  EXPECT_EQ(take(*item.membersModel), (std::vector<std::string>{"reset", "countChanged"}));
  EXPECT_EQ(take(*item.communityTokensModel), (std::vector<std::string>{"reset", "countChanged"}));
}

TEST(SectionItemTest, ModelsAreFilledOnceAndSharedByCopies) {
  shared_test::fake();
  shared_test::clearEvents();
  std::vector<std::shared_ptr<MemberItem>> members;
  for (const char* key : {"a", "b"}) {
    members.push_back(std::make_shared<MemberItem>());
    members.back()->pubKey = key;
  }
  services::community::CommunityTokenDto token;
  token.chainId = 1;
  token.address = "0x1";
  // Built without a network, so a null pointer has to be accepted here.
  auto tokenItem = modules::shared::initTokenItem(token, nullptr, {}, "", {}, {}, 0, 0);
  // The arguments go by position, with long runs of plain flags, so a shifted one still compiles.
  // The checks below catch some of these: 7 has to arrive as notificationsCount, and
  // pinMessageAllMembersEnabled has to be true, which the community item above never shows.
  const SectionItem item = modules::shared::initSectionItem(
      "id", SectionType::Wallet, "Wallet", MemberRole::None, false, "", "", "", "", "", "wallet",
      "", "", true, 7, true, true, false, false, false, false, false, false, false, 0, false, false,
      members, 2, false, true, false, {tokenItem}, 0);
  EXPECT_EQ(take(*item.membersModel), (std::vector<std::string>{"reset", "countChanged"}));
  EXPECT_EQ(take(*item.communityTokensModel), (std::vector<std::string>{"reset", "countChanged"}));
  EXPECT_EQ(item.membersModel->items(), members);  // the very member objects
  EXPECT_EQ(item.communityTokensModel->getCount(), 1);
  EXPECT_TRUE(item.pinMessageAllMembersEnabled);
  EXPECT_EQ(item.notificationsCount, 7);
  EXPECT_FALSE(item.membersLoaded || item.tokensLoading || item.isPendingOwnershipRequest);

  // A weak pointer, so that the test itself doesn't keep the model alive and the last check speaks
  // for the items alone.
  std::weak_ptr<modules::shared::member_model::Model> membersModel;
  {
    auto copy = std::make_unique<SectionItem>(item);
    EXPECT_EQ(copy->membersModel, item.membersModel);
    EXPECT_EQ(copy->communityTokensModel, item.communityTokensModel);
    // The copy is moved from and then destroyed, while the moved-to item must still hold the
    // models; it goes away itself at the end of the block.
    SectionItem last = std::move(*copy);
    copy.reset();
    membersModel = last.membersModel;
  }
  EXPECT_FALSE(membersModel.expired());  // `item` still holds it
}

}  // namespace
