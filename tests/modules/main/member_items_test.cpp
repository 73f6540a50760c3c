// A community section's member list, as one table of communities and the states they give.
#include <gtest/gtest.h>

#include <map>

#include "backend/accounts.h"
#include "modules/main/community_member_items.h"
#include "modules/main/main_fixture.h"

namespace main_test {
namespace {

using core::types::MembershipRequestState;
using services::community::CommunityDto;
using services::community::CommunityMemberPendingBanOrKick;
using services::community::CommunityMembershipRequestDto;
using Ban = CommunityMemberPendingBanOrKick;
using State = MembershipRequestState;

// The digit fills the whole key after the prefix, 132 characters in all, so keyOf('a') ends in 'a'
// and the last character of an item's pubKey is enough to tell which person it is.
std::string keyOf(char digit) {
  return "0x04" + std::string(128, digit);
}

class MemberItems : public MainModuleTest {};

// The joined default matters: a member made with false is expected to be listed as
// AwaitingAddress, not Accepted.
services::chat::ChatMember member(char digit, bool joined = true) {
  services::chat::ChatMember m;
  m.id = keyOf(digit);
  m.joined = joined;
  return m;
}

// The id is "r" plus the digit, so request('b', 1) has the id "rb". The state is a plain integer
// rather than the enum, which lets a case pass values outside the known states, such as 15 and -1.
CommunityMembershipRequestDto request(char digit, std::int64_t state) {
  return {std::string("r") + digit, keyOf(digit), "", "0xc", state, "", {}};
}

// Each case fills an otherwise empty community through its make function and names the people
// expected, by key digit, with their states. A person who must not be listed is simply left out of
// expected.
TEST_F(MemberItems, EachPersonOnceWithTheStateTheirPlaceGives) {
  struct Case {
    const char* what;
    std::function<void(CommunityDto&)> make;
    std::map<char, State> expected;
  };
  const Case cases[] = {
      {"a banned member is listed once, as accepted",
       [](CommunityDto& c) {
         c.members = {member('a')};
         c.pendingAndBannedMembers[keyOf('a')] = Ban::Banned;
       },
       {{'a', State::Accepted}}},
      {"members about to be banned or removed",
       [](CommunityDto& c) {
         // The same pending marks give nothing for people who are not members, as the next case
         // shows, so the two members here are essential to the result.
         c.members = {member('a'), member('b')};
         c.pendingAndBannedMembers[keyOf('a')] = Ban::BanPending;
         c.pendingAndBannedMembers[keyOf('b')] = Ban::KickPending;
       },
       {{'a', State::BannedPending}, {'b', State::KickedPending}}},
      {"banned people who are no members",
       [](CommunityDto& c) {
         // Five people are marked but three are listed. A ban or kick still pending, for 'f' and
         // '9', says something about a member, and neither of them is one.
         c.pendingAndBannedMembers[keyOf('c')] = Ban::Banned;
         c.pendingAndBannedMembers[keyOf('d')] = Ban::UnbanPending;
         c.pendingAndBannedMembers[keyOf('e')] = Ban::BannedWithAllMessagesDelete;
         c.pendingAndBannedMembers[keyOf('f')] = Ban::BanPending;
         c.pendingAndBannedMembers[keyOf('9')] = Ban::KickPending;
       },
       {{'c', State::Banned},
        {'d', State::UnbannedPending},
        {'e', State::BannedWithAllMessagesDelete}}},
      {"awaited addresses and members who have not joined",
       [](CommunityDto& c) {
         c.members = {member('a', false)};
         c.waitingForSharedAddressesRequestsToJoin = {request('b', 7)};
       },
       {{'a', State::AwaitingAddress}, {'b', State::AwaitingAddress}}},
      {"pending wins over declined",
       [](CommunityDto& c) {
         // 'a' is in both lists and must give one item, Pending, while 'b' is declined alone and
         // keeps Declined. Two items are expected from three requests.
         c.pendingRequestsToJoin = {request('a', 1)};
         c.declinedRequestsToJoin = {request('a', 2), request('b', 2)};
       },
       {{'a', State::Pending}, {'b', State::Declined}}},
      {"a request in an unknown state lists nothing",
       [](CommunityDto& c) {
         c.pendingRequestsToJoin = {request('a', 15), request('b', -1)};
       },
       {}},
      {"an empty community", [](CommunityDto&) {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CommunityDto community;
    community.id = "0xc";
    c.make(community);
    std::map<char, State> listed;
    std::size_t count = 0;
    for (const auto& item : modules::main::communityMemberItems(*contacts, community)) {
      ++count;
      // A map holds one state per key, so a person listed twice would vanish into one entry here.
      // The separate count brings the repeat to light.
      listed[item->pubKey.back()] = item->membershipRequestState;
    }
    EXPECT_EQ(listed, c.expected);
    EXPECT_EQ(count, c.expected.size());
  }
}

TEST_F(MemberItems, AnItemCarriesThePersonAndTheirStanding) {
  CommunityDto community;
  community.id = "0xc";
  community.members = {member('a')};
  community.members[0].role = core::types::MemberRole::Owner;
  community.pendingRequestsToJoin = {request('b', 1)};
  const auto items = modules::main::communityMemberItems(*contacts, community);
  // An assertion that stops the test, because the items are indexed right after it and a shorter
  // list would be read past its end.
  ASSERT_EQ(items.size(), 2u);
  const auto& owner = *items[0];
  EXPECT_EQ(owner.pubKey, keyOf('a'));
  EXPECT_EQ(owner.memberRole, core::types::MemberRole::Owner);
  EXPECT_EQ(owner.requestToJoinId, "");
  EXPECT_TRUE(owner.compressedPubKey.starts_with("zQ3sh")) << owner.compressedPubKey;
  EXPECT_FALSE(owner.alias.empty());
  EXPECT_TRUE(owner.usesDefaultName);
  EXPECT_FALSE(owner.isContact);
  EXPECT_EQ(owner.onlineStatus, modules::shared::OnlineStatus::Inactive);
  // The item's joined flag is expected to be false although member('a') sets joined on the chat
  // member, so the two must not be taken for the same value.
  EXPECT_FALSE(owner.joined);
  const auto& requester = *items[1];
  // A requester carries the id of the request, while the owner above, who came from the member
  // list, has an empty one.
  EXPECT_EQ(requester.requestToJoinId, "rb");
  EXPECT_EQ(requester.memberRole, core::types::MemberRole::None);
  // The members are cached as contacts; so is the requester, by the lookup.
  EXPECT_EQ(contacts->getContactById(keyOf('a')).id, keyOf('a'));
}

TEST_F(MemberItems, AKeyListedTwiceShowsTheRecordBothEntriesMadeAndTheFirstStanding) {
  CommunityDto community;
  community.id = "0xc";
  // This second entry for 'a' differs from the first in colour, role and joined, so each
  // expectation below shows which entry the value came from.
  auto later = member('a', false);
  later.colorId = 7;
  later.role = core::types::MemberRole::Admin;
  community.members = {member('a'), later, member('b')};
  services::chat::StatusUpdateDto online;
  online.publicKey = keyOf('b');
  online.statusType = core::types::PresenceType::AlwaysOnline;
  // The status goes to 'b' alone and before the items are made, so 'b' must show Online and 'a'
  // stay Inactive.
  contacts->updateContactsStatus({online});
  const auto items = modules::main::communityMemberItems(*contacts, community);
  ASSERT_EQ(items.size(), 2u);
  // Every member is cached before any item is made, so the later entry's colour shows.
  EXPECT_EQ(items[0]->colorId, 7);
  // The first entry joined and has no role; the later one has not joined and is an Admin. Accepted
  // and None therefore both come from the first.
  EXPECT_EQ(items[0]->membershipRequestState, State::Accepted);
  EXPECT_EQ(items[0]->memberRole, core::types::MemberRole::None);
  EXPECT_EQ(items[0]->onlineStatus, modules::shared::OnlineStatus::Inactive);
  EXPECT_EQ(items[1]->onlineStatus, modules::shared::OnlineStatus::Online);
}

TEST_F(MemberItems, AShortKeyKeepsItsPlaceAndShowsTheLongRecordALaterEntryBrings) {
  CommunityDto community;
  community.id = "0xc";
  auto shortForm = member('a');
  // The compressed form names the same person as keyOf('a') but is a different text, which makes
  // it a separate entry in the member list.
  shortForm.id = backend::serializeCompressedPk(keyOf('a')).result;
  ASSERT_TRUE(shortForm.id.starts_with("zQ3sh")) << shortForm.id;
  auto longForm = member('a', false);
  longForm.colorId = 9;
  community.members = {member('b'), shortForm, longForm};
  const auto items = modules::main::communityMemberItems(*contacts, community);
  // Nothing is merged: 'b', the short entry and the long entry give one item each, in list order.
  // Both entries for 'a' keep their own state, Accepted for the short and AwaitingAddress for the
  // long.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->pubKey, keyOf('b'));
  // The short entry is its own person, found through the long form's record.
  EXPECT_EQ(items[1]->pubKey, keyOf('a'));
  EXPECT_EQ(items[1]->colorId, 9);
  EXPECT_EQ(items[1]->membershipRequestState, State::Accepted);
  EXPECT_EQ(items[2]->membershipRequestState, State::AwaitingAddress);
}

}  // namespace
}  // namespace main_test
