/*
 * Checks the functions that turn backend JSON into community records, along with the small lookups
 * on those records. No service or bus takes part: each test parses a text, passes the node to a
 * reader and compares the fields. The readers are mostly lenient, and a member that is missing or
 * of the wrong kind gets a default. Two things make a read fail instead: a chain id key that is
 * not a decimal number raises ValueError, and a revealed account without an address raises
 * KeyError.
 */
#include <gtest/gtest.h>

#include "core/error.h"
#include "services/community/dto/community.h"
#include "services/community/dto/join_permissions.h"

namespace services::community {
namespace {

using core::json::JsonNode;

// Null, a number and an array all count as "no object". The tags then hold the text of an empty
// list, so code that parses them still finds valid JSON.
TEST(CommunityDto, ANodeThatIsNoObjectKeepsEveryDefaultAndEmptyTags) {
  for (const JsonNode& node : {JsonNode(nullptr), JsonNode(3), JsonNode::array()}) {
    const CommunityDto c = toCommunityDto(node);
    EXPECT_EQ(c.id, "");
    EXPECT_EQ(c.tags, "[]");
    EXPECT_TRUE(c.members.empty());
  }
}

TEST(CommunityDto, ReadsTheMembersAsTheRulesSay) {
  const JsonNode json = JsonNode::parse(R"({
    "chats": {"c1": {"id": "c1", "name": "general"}, "c2": {"id": "c2", "tokenGated": true}},
    "id": "0xcom", "memberRole": 4, "joined": true, "spectated": false, "name": "Club",
    "tags": ["Art", "Music"], "color": "#123456", "muted": true, "activeMembersCount": 7,
    "members": {"0x04aa": {"roles": [1]}, "0x04bb": {}},
    "pendingAndBannedMembers": {"0x04cc": 3, "0x04dd": 0, "0x04ee": 9},
    "adminSettings": {"pinMessageAllMembersEnabled": true},
    "permissions": {"access": 2, "ens_only": true},
    "images": {"thumbnail": {"uri": "t"}, "banner": {"uri": "b"}},
    "categories": {"k1": {"category_id": "cat1", "name": "Talk", "position": 2}},
    "tokenPermissions": {"p1": {"id": "p1", "key": "k", "type": 7, "state": 5}},
    "communityTokensMetadata": [{"contract_addresses": {"1": "0xABC"}, "tokenType": 7}]
  })");
  // One full community is read at once, since several fields depend on others: the channels need
  // the community's id and members, and the text deliberately puts "chats" before both.
  const CommunityDto c = toCommunityDto(json);
  EXPECT_EQ(c.id, "0xcom");
  EXPECT_EQ(c.memberRole, MemberRole::Admin);
  EXPECT_TRUE(c.joined);
  EXPECT_EQ(c.tags, R"(["Art","Music"])");
  EXPECT_EQ(c.color, "#123456");
  EXPECT_TRUE(c.muted);
  EXPECT_EQ(c.activeMembersCount, 7);
  ASSERT_EQ(c.members.size(), 2u);
  // A member's id is the key of its entry, not a field inside it, and roles [1] gives Owner.
  EXPECT_EQ(c.members[0].id, "0x04aa");
  EXPECT_EQ(c.members[0].role, MemberRole::Owner);
  // Channels get the community's id and, unless token-gated, its members, though "chats" came
  // first in the text.
  ASSERT_EQ(c.chats.size(), 2u);
  // The channel id is the community's id followed by the channel's own: "0xcom" and "c1" make
  // "0xcomc1".
  EXPECT_EQ(c.chats[0].id, "0xcomc1");
  EXPECT_EQ(c.chats[0].members.size(), 2u);
  EXPECT_TRUE(c.chats[1].members.empty());
  // Unknown states are left out.
  EXPECT_EQ(c.pendingAndBannedMembers, (std::map<std::string, CommunityMemberPendingBanOrKick>{
                                           {"0x04cc", CommunityMemberPendingBanOrKick::KickPending},
                                           {"0x04dd", CommunityMemberPendingBanOrKick::Banned}}));
  EXPECT_TRUE(c.adminSettings.pinMessageAllMembersEnabled);
  EXPECT_EQ(c.permissions.access, 2);
  EXPECT_TRUE(c.permissions.ensOnly);
  EXPECT_EQ(c.images.thumbnail, "t");
  EXPECT_EQ(c.images.banner, "b");
  ASSERT_EQ(c.categories.size(), 1u);
  // The id comes from the entry's "category_id", not from its key "k1" in the map.
  EXPECT_EQ(c.categories[0].id, "cat1");
  // The map keeps the JSON key "p1", while the permission's own id is taken from its "key" member
  // and so becomes "k". Looking up by the permission's id would miss this entry.
  const auto& permission = c.tokenPermissions.at("p1");
  EXPECT_EQ(permission.id, "k");
  // Type 7 and state 5 are outside the known values and fall back to Unknown and Approved.
  EXPECT_EQ(permission.type, TokenPermissionType::Unknown);
  EXPECT_EQ(permission.state, TokenPermissionState::Approved);
  ASSERT_EQ(c.communityTokensMetadata.size(), 1u);
  // The chain id key "1" is read as a number and the address is put in lower case, so later
  // comparisons should use lower case too.
  EXPECT_EQ(c.communityTokensMetadata[0].addresses.at(1), "0xabc");
  EXPECT_EQ(c.communityTokensMetadata[0].tokenType, core::types::CommunityTokenType::ERC721);
}

TEST(CommunityDto, MembersOfTheWrongKindGiveTheirDefaults) {
  // Each member here has the wrong kind or range: a number for the id, an unknown role 9, an array
  // for the members and 1 for a boolean, which is not taken as true. The tags are the exception,
  // since their JSON text is kept whatever it is.
  const CommunityDto c = toCommunityDto(JsonNode::parse(
      R"({"id": 5, "memberRole": 9, "tags": null, "members": [1], "chats": [], "joined": 1})"));
  EXPECT_EQ(c.id, "");
  EXPECT_EQ(c.memberRole, MemberRole::None);
  EXPECT_EQ(c.tags, "null");
  EXPECT_TRUE(c.members.empty());
  EXPECT_FALSE(c.joined);
}

TEST(CommunityDto, AContractAddressKeyThatIsNoNumberFailsTheRead) {
  const JsonNode json =
      JsonNode::parse(R"({"communityTokensMetadata": [{"contract_addresses": {"abc": "0x1"}}]})");
  EXPECT_THROW(toCommunityDto(json), core::ValueError);
}

TEST(CommunityDto, RequestsToJoinWithRevealedAccounts) {
  const auto request = toCommunityMembershipRequestDto(JsonNode::parse(R"({
    "id": "r1", "publicKey": "0x04aa", "chatId": "ch", "communityId": "0xcom", "state": 2,
    "our": "x", "revealedAccounts": [{"chain_ids": [1, "x", 10], "address": "0xa",
                                      "isAirdropAddress": true}]})"));
  EXPECT_EQ(request.id, "r1");
  EXPECT_EQ(request.state, 2);
  ASSERT_EQ(request.revealedAccounts.size(), 1u);
  // An entry that is not a number becomes 0 and keeps its place, so [1, "x", 10] still gives three
  // chain ids.
  EXPECT_EQ(request.revealedAccounts[0].chainIds, (std::vector<std::int64_t>{1, 0, 10}));
  EXPECT_TRUE(request.revealedAccounts[0].isAirdropAddress);
  // The address is the one member a revealed account cannot do without.
  EXPECT_THROW(toRevealedAccounts(JsonNode::parse(R"([{"chain_ids": [1]}])")), core::KeyError);
  // Not an array: none.
  EXPECT_TRUE(toCommunityMembershipRequestDto(JsonNode::parse(R"({"revealedAccounts": null})"))
                  .revealedAccounts.empty());
}

TEST(CommunityDto, TokenCriteriaTakeTheKeyAsTheirRulesSay) {
  struct Case {
    const char* json;
    const char* symbol;
    const char* ensPattern;
    core::types::TokenType type;
  };
  using core::types::TokenType;
  // The key's effect depends on the type. For ENS it wins over ens_pattern. For ERC20 the key
  // "DAI" replaces the symbol "SNT", while "1-0xabc" leaves it alone. Type 9 is unknown and reads
  // as Native, and with no key the symbol stays "X".
  const Case cases[] = {
      {R"({"type": 5, "ens_pattern": "*.old", "key": "*.eth"})", "", "*.eth", TokenType::ENS},
      {R"({"type": 1, "symbol": "SNT", "key": "1-0xabc"})", "SNT", "", TokenType::ERC20},
      {R"({"type": 1, "symbol": "SNT", "key": "DAI"})", "DAI", "", TokenType::ERC20},
      {R"({"type": 9, "symbol": "X"})", "X", "", TokenType::Native},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const TokenCriteriaDto criteria = toTokenCriteriaDto(JsonNode::parse(c.json));
    EXPECT_EQ(criteria.symbol, c.symbol);
    EXPECT_EQ(criteria.ensPattern, c.ensPattern);
    EXPECT_EQ(criteria.type, c.type);
  }
}

TEST(CommunityDto, LookupsOnTheChannels) {
  CommunityDto c;
  c.chats.resize(2);
  c.chats[0].id = "a";
  c.chats[1].id = "b";
  // The result follows the order of the ids asked for, not that of the channels, and the unknown
  // "zz" is skipped without a gap. The single lookup differs: for an unknown id it returns a
  // channel with an empty id.
  const auto found = getCommunityChatsByIds(c, {"b", "a", "zz"});
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].id, "b");
  EXPECT_EQ(found[1].id, "a");
  EXPECT_EQ(getCommunityChat(c, "zz").id, "");
  EXPECT_TRUE(hasCommunityChat(c, "a"));
  EXPECT_FALSE(hasCommunityChat(c, "zz"));
  // One default member, who is not an owner, makes findOwner fail.
  c.members.resize(1);
  // The inner catch checks the message and rethrows, so that EXPECT_THROW can still check the
  // type.
  EXPECT_THROW(
      {
        try {
          findOwner(c);
        } catch (const core::ValueError& error) {
          EXPECT_STREQ(error.what(), "No owner found in members list");
          throw;
        }
      },
      core::ValueError);
}

TEST(CommunityDto, TagsAreTheMembersTextWhateverItsKind) {
  struct Case {
    const char* json;
    const char* tags;
  };
  // A missing member and a null one differ: the first gives "[]", the second the text "null". A
  // string keeps its quotes, because the field holds JSON text and not the plain value.
  const Case cases[] = {
      {R"({"id": "0xc"})", "[]"},
      {R"({"tags": ["Art", "Music"]})", R"(["Art","Music"])"},
      {R"({"tags": null})", "null"},
      {R"({"tags": "Art"})", R"("Art")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(toCommunityDto(JsonNode::parse(c.json)).tags, c.tags);
  }
}

TEST(CommunityDto, ChainIdsMustBeDecimalNumbersWhereverTheyAreRead) {
  // The whole key must be a number, so "1a" fails although it starts with a digit. The failure is
  // not contained in the permission or token that holds the key; it ends the read of the entire
  // community.
  const char* failing[] = {
      R"({"tokenPermissions": {"p": {"token_criteria": [{"contract_addresses": {"x1": "0xa"}}]}}})",
      R"({"communityTokensMetadata": [{"contract_addresses": {"": "0xa"}}]})",
      R"({"communityTokensMetadata": [{"contract_addresses": {"1a": "0xa"}}]})",
  };
  for (const char* json : failing) {
    SCOPED_TRACE(json);
    EXPECT_THROW(toCommunityDto(JsonNode::parse(json)), core::ValueError);
  }
  const auto criteria = toTokenCriteriaDto(
      JsonNode::parse(R"({"contract_addresses": {"10": "0xAbC", "1": 5}, "tokenIds": [1, "7"]})"));
  // Only the keys are strict. The value 5 is not a text and gives an empty address, while "0xAbC"
  // is put in lower case.
  EXPECT_EQ(criteria.contractAddresses,
            (std::map<std::int64_t, std::string>{{1, ""}, {10, "0xabc"}}));
  // Token ids are taken from texts only: the number 1 leaves an empty entry in its place and "7"
  // is kept.
  EXPECT_EQ(criteria.tokenIds, (std::vector<std::string>{"", "7"}));
}

TEST(CommunityDto, PermissionsTakeTheirFallbacks) {
  struct Case {
    const char* json;
    const char* id;
    TokenPermissionType type;
    TokenPermissionState state;
    std::size_t criteria, chats;
  };
  using T = TokenPermissionType;
  using St = TokenPermissionState;
  // A text "key" wins over "id", but the number 3 does not and the id "a" is used. A list of the
  // wrong kind counts as empty, whereas a wrong entry inside a proper list still takes a place:
  // [{}, 1] gives two criteria and ["c", 2] gives two chat ids.
  const Case cases[] = {
      {R"({"id": "a", "key": "b", "type": 4, "state": 2})", "b", T::ViewAndPost, St::UpdatePending,
       0, 0},
      {R"({"id": "a", "key": 3, "type": 7, "state": 5})", "a", T::Unknown, St::Approved, 0, 0},
      {R"({"token_criteria": null, "chat_ids": "c"})", "", T::Unknown, St::Approved, 0, 0},
      {R"({"token_criteria": [{}, 1], "chat_ids": ["c", 2]})", "", T::Unknown, St::Approved, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto p = toCommunityTokenPermissionDto(JsonNode::parse(c.json));
    EXPECT_EQ(p.id, c.id);
    EXPECT_EQ(p.type, c.type);
    EXPECT_EQ(p.state, c.state);
    EXPECT_EQ(p.tokenCriteria.size(), c.criteria);
    EXPECT_EQ(p.chatIds.size(), c.chats);
  }
}

TEST(CommunityDto, CommunityTokensTakeTheirFallbacksAndLeaveNothingBehind) {
  struct Case {
    const char* json;
    core::types::CommunityTokenType tokenType;
    DeployState deployState;
    PrivilegesLevel level;
    const char* supply;
  };
  using core::types::CommunityTokenType;
  // The supply is read from a text only, so the number 5 gives "0" while the nineteen-digit text
  // comes through whole. Deploy state 3 and a missing one both read as Failed.
  const Case cases[] = {
      {R"({})", CommunityTokenType::Native, DeployState::Failed, PrivilegesLevel::Owner, "0"},
      {R"({"tokenType": 6, "deployState": 3, "privilegesLevel": 3,
           "supply": "1000000000000000000"})",
       CommunityTokenType::ERC721, DeployState::Failed, PrivilegesLevel::Community,
       "1000000000000000000"},
      {R"({"tokenType": 3, "deployState": 2, "privilegesLevel": 1, "supply": 5})",
       CommunityTokenType::ERC1155, DeployState::Deployed, PrivilegesLevel::Master, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // The reader fills an object the caller already has. The token starts with a name and a supply
    // of 9, so a field the reader forgot to reset would show its old value.
    CommunityTokenDto token;
    token.name = "before";
    token.supply = core::types::fromDecimal("9");
    readCommunityTokenDto(JsonNode::parse(c.json), token);
    EXPECT_EQ(token.name, "");
    EXPECT_EQ(token.tokenType, c.tokenType);
    EXPECT_EQ(token.deployState, c.deployState);
    EXPECT_EQ(token.privilegesLevel, c.level);
    EXPECT_EQ(token.supply, core::types::fromDecimal(c.supply));
  }
}

TEST(CommunityDto, JoinCheckResults) {
  const auto result = toCheckPermissionsToJoinResponseDto(JsonNode::parse(R"({
    "satisfied": true,
    "validCombinations": [{"address": "0xa", "chainIds": [1, "x"]}, 3],
    "permissions": {"p1": {"criteria": [true, false]}}})"));
  EXPECT_TRUE(result.satisfied);
  // The entry 3 is not dropped: it becomes a combination with an empty address, so positions still
  // match those in the JSON.
  ASSERT_EQ(result.validCombinations.size(), 2u);
  EXPECT_EQ(result.validCombinations[0].address, "0xa");
  EXPECT_EQ(result.validCombinations[0].chainIds, (std::vector<std::int64_t>{1, 0}));
  EXPECT_EQ(result.validCombinations[1].address, "");
  EXPECT_EQ(result.permissions.at("p1").criteria, (std::vector<bool>{true, false}));
  EXPECT_FALSE(toCheckPermissionsToJoinResponseDto(JsonNode::parse("[1]")).satisfied);
}

// A member whose meaning hangs on another member reads the same whatever the text's order; a
// revealed account that cannot be read fails the list with the missing key.
TEST(CommunityDto, MembersThatHangOnOthersReadInAnyOrder) {
  struct CriteriaCase {
    const char* json;
    const char* symbol;
    const char* ensPattern;
  };
  // With the key written first, a reader working member by member would meet it before knowing the
  // type. The last two cases use a number as key: with type 5 the ens_pattern "*.old" stays, but
  // without a type the symbol "SNT" ends up empty.
  const CriteriaCase criteria[] = {
      {R"({"key": "*.eth", "type": 5})", "", "*.eth"},
      {R"({"key": "1-0xabc", "type": 1, "symbol": "SNT"})", "SNT", ""},
      {R"({"key": 5, "symbol": "SNT"})", "", ""},
      {R"({"key": 5, "type": 5, "ens_pattern": "*.old"})", "", "*.old"},
  };
  for (const auto& c : criteria) {
    SCOPED_TRACE(c.json);
    const TokenCriteriaDto read = toTokenCriteriaDto(JsonNode::parse(c.json));
    EXPECT_EQ(read.symbol, c.symbol);
    EXPECT_EQ(read.ensPattern, c.ensPattern);
  }
  EXPECT_EQ(toCommunityTokenPermissionDto(JsonNode::parse(R"({"key": "k", "id": "a"})")).id, "k");
  EXPECT_EQ(toCommunityTokenPermissionDto(JsonNode::parse(R"({"key": "", "id": "a"})")).id, "");

  // One bad account fails the whole list, even after a good one. In the third text the chain_ids
  // of the wrong kind are tolerated and it is the null entry that fails. A number or null in place
  // of an account gives the same error as an object without an address.
  const char* accounts[] = {R"([5])", R"([{"address": "0xa"}, {"chain_ids": [1]}])",
                            R"([{"address": "0xa", "chain_ids": 3}, null])"};
  for (const char* json : accounts) {
    SCOPED_TRACE(json);
    try {
      toRevealedAccounts(JsonNode::parse(json));
      // Reaching this line means nothing was thrown. Without it the test would pass silently,
      // because the message is only checked in the catch.
      ADD_FAILURE() << "no failure";
    } catch (const core::KeyError& error) {
      EXPECT_STREQ(error.what(), "key not found: address");
    }
  }
}

}  // namespace
}  // namespace services::community
