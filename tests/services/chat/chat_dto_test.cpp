// Chat records from the backend's JSON: chats, community channels, members, categories,
// images and the permission-check results.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/error.h"
#include "services/chat/chat_members.h"
#include "services/chat/dto/channel_permissions.h"
#include "services/chat/dto/chat.h"
#include "services/chat/dto/images.h"
#include "services/community/dto/channel_permissions.h"

namespace services::chat {
namespace {

// A JSON text and the checks for its record. The checks are a function because the cases look at
// different fields.
struct ChatCase {
  const char* json;
  std::function<void(const ChatDto&)> check;
};

TEST(ChatDto, ReaderTable) {
  const ChatCase cases[] = {
      // Not an object: Unknown, and the four permission flags true.
      {"null",
       [](const ChatDto& c) {
         EXPECT_EQ(c.chatType, ChatType::Unknown);
         EXPECT_TRUE(c.canPost && c.canView && c.canPostReactions && c.viewersCanPostReactions);
         EXPECT_EQ(c.id, "");
       }},
      {"[1]", [](const ChatDto& c) { EXPECT_TRUE(c.canPost); }},
      {R"({"id":"0x01","name":"Ann","description":"d","color":"#f00","emoji":"🐱","active":true,
          "chatType":1,"timestamp":5,"lastClockValue":6,"deletedAtClockValue":7,
          "readMessagesAtClockValue":8,"unviewedMessagesCount":9,"unviewedMentionsCount":10,
          "alias":"Fox","muted":true,"profile":"p","joined":11,"syncedTo":12,"syncedFrom":13,
          "firstMessageTimestamp":14,"position":15,"highlight":true,
          "permissions":{"access":2,"ens_only":true},"hideIfPermissionsNotMet":true,
          "tokenGated":true,"missingEncryptionKey":true,"lastMessage":{"id":"m","text":"hi"}})",
       [](const ChatDto& c) {
         // The numbers in this JSON run from 5 to 15 without repeating, so a value read into the
         // wrong field would show.
         EXPECT_EQ(c.id, "0x01");
         EXPECT_EQ(c.name, "Ann");
         EXPECT_EQ(c.description, "d");
         EXPECT_EQ(c.color, "#f00");
         EXPECT_EQ(c.emoji, "🐱");
         EXPECT_TRUE(c.active);
         EXPECT_EQ(c.chatType, ChatType::OneToOne);
         EXPECT_EQ(c.timestamp, 5);
         EXPECT_EQ(c.lastClockValue, 6);
         EXPECT_EQ(c.deletedAtClockValue, 7);
         EXPECT_EQ(c.readMessagesAtClockValue, 8);
         EXPECT_EQ(c.unviewedMessagesCount, 9);
         EXPECT_EQ(c.unviewedMentionsCount, 10);
         EXPECT_EQ(c.alias, "Fox");
         EXPECT_TRUE(c.muted);
         EXPECT_EQ(c.profile, "p");
         EXPECT_EQ(c.joined, 11);
         EXPECT_EQ(c.syncedTo, 12);
         EXPECT_EQ(c.syncedFrom, 13);
         EXPECT_EQ(c.firstMessageTimestamp, 14);
         EXPECT_EQ(c.position, 15);
         EXPECT_TRUE(c.highlight);
         EXPECT_EQ(c.permissions.access, 2);
         EXPECT_TRUE(c.permissions.ensOnly);
         EXPECT_TRUE(c.hideIfPermissionsNotMet && c.tokenGated && c.missingEncryptionKey);
         EXPECT_EQ(c.lastMessage.id, "m");
         EXPECT_EQ(c.lastMessage.text, "hi");
       }},
      // The permission flags: absent true, false false, a number false.
      {R"({"canPost":1,"canView":false,"viewersCanPostReactions":null})",
       [](const ChatDto& c) {
         EXPECT_FALSE(c.canPost);
         EXPECT_FALSE(c.canView);
         EXPECT_TRUE(c.canPostReactions);
         // A key that is present with null gives false; only a missing key, as with
         // canPostReactions above, keeps the default of true.
         EXPECT_FALSE(c.viewersCanPostReactions);
       }},
      // The group image only for group chats.
      {R"({"chatType":3,"image":"data:g"})", [](const ChatDto& c) { EXPECT_EQ(c.icon, "data:g"); }},
      {R"({"image":"data:g","chatType":1})", [](const ChatDto& c) { EXPECT_EQ(c.icon, ""); }},
      // "categoryId" wins when set, "categoryID" stands in, in either order.
      {R"({"categoryId":"","categoryID":"c2"})",
       [](const ChatDto& c) { EXPECT_EQ(c.categoryId, "c2"); }},
      {R"({"categoryID":"c2","categoryId":""})",
       [](const ChatDto& c) { EXPECT_EQ(c.categoryId, "c2"); }},
      {R"({"categoryID":"c2","categoryId":"c1"})",
       [](const ChatDto& c) { EXPECT_EQ(c.categoryId, "c1"); }},
      {R"({"categoryId":"c1","categoryID":"c2"})",
       [](const ChatDto& c) { EXPECT_EQ(c.categoryId, "c1"); }},
      {R"({"chatType":"3"})", [](const ChatDto& c) { EXPECT_EQ(c.chatType, ChatType::Unknown); }},
      // Members: the array form (every one joined, owner by "admin") and the object form.
      {R"({"members":[{"id":"0x01","admin":true},{"id":"0x02","admin":false}]})",
       [](const ChatDto& c) {
         ASSERT_EQ(c.members.size(), 2u);
         EXPECT_EQ(c.members[0].id, "0x01");
         EXPECT_TRUE(c.members[0].joined);
         EXPECT_EQ(c.members[0].role, MemberRole::Owner);
         // The array form here gives no alias, and the field stays empty rather than failing. A
         // missing "admin" does fail, as FailuresNameWhatIsWrong shows.
         EXPECT_EQ(c.members[0].alias, "");
         EXPECT_EQ(c.members[1].role, MemberRole::None);
       }},
      {R"({"members":{"0x01":{"role":4,"joined":false},"0x02":{"joined":true},"0x03":7}})",
       [](const ChatDto& c) {
         ASSERT_EQ(c.members.size(), 3u);
         // In the object form the key is the member's id, and members come out in the order of the
         // keys.
         EXPECT_EQ(c.members[0].id, "0x01");
         EXPECT_EQ(c.members[0].role, MemberRole::Admin);
         EXPECT_FALSE(c.members[0].joined);
         EXPECT_TRUE(c.members[1].joined);
         EXPECT_EQ(c.members[1].role, MemberRole::None);
         // The value 7 is not an object, yet its key still makes a member, with joined false. In
         // the array form an element that is not an object is an error.
         EXPECT_EQ(c.members[2].id, "0x03");
         EXPECT_FALSE(c.members[2].joined);
       }},
      {R"({"members":"0x01"})", [](const ChatDto& c) { EXPECT_TRUE(c.members.empty()); }},
      // The id starts with the community id unless it holds it already.
      {R"({"communityId":"0x02","id":"x0x02y"})",
       [](const ChatDto& c) { EXPECT_EQ(c.id, "x0x02y"); }},
      {R"({"id":"abc","communityId":"0x02"})",
       [](const ChatDto& c) { EXPECT_EQ(c.id, "0x02abc"); }},
      {R"({"id":"abc","communityId":""})", [](const ChatDto& c) { EXPECT_EQ(c.id, "abc"); }},
  };
  for (const auto& c : cases) {
    // Names the JSON in a failure message, since all cases share the same lines of the loop.
    SCOPED_TRACE(c.json);
    c.check(toChatDto(JsonNode::parse(c.json)));
  }
}

TEST(ChatDto, FailuresNameWhatIsWrong) {
  // The numbers sit just outside the allowed ranges: 7 and -1 around chat types 0 to 6, and 6
  // above roles 0 to 5. A chat type of another kind, such as "3" in the table above, is no error
  // and reads as Unknown.
  struct Case {
    const char* json;
    const char* kind;
    const char* message;
  } cases[] = {
      {R"({"chatType":7})", "RangeError", "value 7 out of range 0..6"},
      {R"({"chatType":-1})", "RangeError", "value -1 out of range 0..6"},
      {R"({"members":[{"id":"0x01"}]})", "KeyError", "key not found: admin"},
      {R"({"members":[{"id":"0x01","admin":true},"0x02"]})", "ValueError",
       "object expected for a chat member, got string"},
      {R"({"members":{"0x01":{"role":6}}})", "RangeError", "value 6 out of range 0..5"},
      {R"({"lastMessage":{"links":5}})", "ValueError", "array expected for \"links\", got number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      toChatDto(JsonNode::parse(c.json));
      // Reached only when the JSON was read without an exception; without this line such a case
      // would pass unnoticed.
      ADD_FAILURE() << "no failure";
    } catch (const core::Error& e) {
      // Both the kind and the full message are compared, so rewording an error in the reader means
      // changing this table too.
      EXPECT_EQ(e.kind(), c.kind);
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(ChatDto, CommunityChannels) {
  // The community has two members and the channels' own JSON at most one, so the count tells which
  // list was used: 2 for the community's, 1 for the channel's.
  std::vector<ChatMember> community(2);
  community[0].id = "0xa";
  community[1].id = "0xb";
  // The community id is taken out wherever it occurs and then put in front once: "ab0x02c0x02"
  // shrinks to "abc" and becomes "0x02abc". toChatDto() differs, leaving an id such as "x0x02y"
  // alone because it already holds the community id.
  struct Case {
    const char* json;
    const char* id;
    std::size_t members;
  } cases[] = {
      {R"({"id":"abc","members":{"0xc":{}}})", "0x02abc", 2},
      {R"({"id":"0x02abc"})", "0x02abc", 2},
      {R"({"id":"ab0x02c0x02"})", "0x02abc", 2},
      // A token-gated channel keeps the members of its own JSON.
      {R"({"id":"abc","tokenGated":true,"members":{"0xc":{"role":3}}})", "0x02abc", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const ChatDto chat = toCommunityChatDto(JsonNode::parse(c.json), "0x02", community);
    // None of these texts has a "chatType" or "communityId"; the function sets both itself.
    EXPECT_EQ(chat.chatType, ChatType::CommunityChat);
    EXPECT_EQ(chat.communityId, "0x02");
    EXPECT_EQ(chat.id, c.id);
    EXPECT_EQ(chat.members.size(), c.members);
  }
  // Looks into the one member that the gated case above merely counts, to see that its id and role
  // come from the channel's JSON.
  const ChatDto gated = toCommunityChatDto(
      JsonNode::parse(R"({"tokenGated":true,"members":{"0xc":{"role":3}}})"), "0x02", community);
  EXPECT_EQ(gated.members.at(0).id, "0xc");
  EXPECT_EQ(gated.members.at(0).role, MemberRole::ModerateContent);
  // With an empty community id there is nothing to put in front, and the id stays as it was.
  EXPECT_EQ(toCommunityChatDto(JsonNode::parse(R"({"id":"abc"})"), "", community).id, "abc");
}

TEST(ChatMember, CommunityMemberTable) {
  // Of several roles one is chosen by rank, not by its place in the list or by its number alone: 1
  // beats 4 and 5, 4 beats 2, and 3 beats 5. Entries that are no known role are skipped, so
  // [9,"4",5] leaves 5, the TokenMaster. With no usable role the member has None.
  struct Case {
    const char* json;
    MemberRole role;
    // The hash is kept as JSON text. An array is dumped as it stands, and a missing value or one
    // of another kind becomes "[]", not an empty string.
    const char* emojiHash;
  } cases[] = {
      {R"({"roles":[5,3]})", MemberRole::ModerateContent, "[]"},
      {R"({"roles":[]})", MemberRole::None, "[]"},
      {R"({"roles":[2,4]})", MemberRole::Admin, "[]"},
      {R"({"roles":[5,1,4]})", MemberRole::Owner, "[]"},
      {R"({"roles":[9,"4",5]})", MemberRole::TokenMaster, "[]"},
      {R"({"emojiHash":["a","b"]})", MemberRole::None, R"(["a","b"])"},
      {R"({"emojiHash":"ab"})", MemberRole::None, "[]"},
      {"null", MemberRole::None, "[]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // The id comes from the caller, not from the JSON, so even a null record gives a member with
    // an id.
    const ChatMember member = toChatMember(JsonNode::parse(c.json), "0xm");
    EXPECT_EQ(member.id, "0xm");
    EXPECT_TRUE(member.joined);
    EXPECT_EQ(member.role, c.role);
    EXPECT_EQ(member.emojiHash, c.emojiHash);
  }
  const ChatMember full = toChatMember(
      JsonNode::parse(R"({"alias":"Fox","colorId":4,"compressedKey":"zQ3sh1","joined":false})"),
      "0xm");
  EXPECT_EQ(full.alias, "Fox");
  EXPECT_EQ(full.colorId, 4);
  EXPECT_EQ(full.compressedPubKey, "zQ3sh1");
  // The JSON says false, but a community member is marked as joined whatever the record holds.
  EXPECT_TRUE(full.joined);
  // Missing roles mean None, but roles that are present as an object are an error.
  EXPECT_THROW(toChatMember(JsonNode::parse(R"({"roles":{}})"), "0xm"), core::ValueError);

  ChatMember second;
  second.id = "0xn";
  // The copies keep the order of the members, and one with just an id set is copied like the full
  // one.
  const auto identities = copyChatMembers({full, second});
  ASSERT_EQ(identities.size(), 2u);
  EXPECT_EQ(identities[0].id, "0xm");
  EXPECT_EQ(identities[0].alias, "Fox");
  EXPECT_EQ(identities[0].colorId, 4);
  EXPECT_EQ(identities[0].compressedPubKey, "zQ3sh1");
  // The JSON had no "emojiHash", so this is the "[]" that toChatMember() put in, carried over by
  // the copy.
  EXPECT_EQ(identities[0].emojiHash, "[]");
  EXPECT_EQ(identities[1].id, "0xn");
}

TEST(ChatRecords, CategoriesImagesPermissionsAndClearedHistories) {
  // The number 7 is not a text, so "id" stands in for it; "c9" is one and wins over "c1". An "id"
  // that is a number gives an empty id instead of an error.
  struct CategoryCase {
    const char* json;
    const char* id;
  } categories[] = {
      {R"({"category_id":7,"id":"c1","name":"General","position":2,"collapsed":true})", "c1"},
      {R"({"id":"c1","category_id":"c9"})", "c9"},
      {R"({"id":5})", ""},
  };
  for (const auto& c : categories) EXPECT_EQ(toCategory(JsonNode::parse(c.json)).id, c.id);
  const Category general = toCategory(JsonNode::parse(categories[0].json));
  EXPECT_EQ(general.name, "General");
  EXPECT_EQ(general.position, 2);
  EXPECT_TRUE(general.collapsed);

  // An image is read from the "uri" text of an object. The bare string "l" is ignored, and
  // "localUrl" does not stand in for a "uri" that is a number.
  const Images images = toImages(JsonNode::parse(
      R"({"thumbnail":{"uri":"t"},"large":"l","banner":{"uri":5,"localUrl":"b"}})"));
  EXPECT_EQ(images.thumbnail, "t");
  EXPECT_EQ(images.large, "");
  EXPECT_EQ(images.banner, "");

  const Permission permission = toPermission(JsonNode::parse(R"({"access":"1","ens_only":true})"));
  // The string "1" is not converted to a number, so access stays 0.
  EXPECT_EQ(permission.access, 0);
  EXPECT_TRUE(permission.ensOnly);

  const auto cleared = toClearedHistoryDto(JsonNode::parse(R"({"chatId":"c","clearedAt":9})"));
  EXPECT_EQ(cleared.chatId, "c");
  EXPECT_EQ(cleared.clearedAt, 9);

  const auto checks = toCheckChannelPermissionsResponseDto(JsonNode::parse(
      R"({"viewOnlyPermissions":{"satisfied":true,"permissions":{"p2":{"criteria":[true,1,false]},
          "p1":{"criteria":"x"}}},"viewAndPostPermissions":[]})"));
  EXPECT_TRUE(checks.viewOnlyPermissions.satisfied);
  ASSERT_EQ(checks.viewOnlyPermissions.permissions.size(), 2u);
  // The 1 in the middle is not a boolean and reads as false, but it keeps its place, so the list
  // stays as long as the one in the JSON.
  EXPECT_EQ(checks.viewOnlyPermissions.permissions.at("p2").criteria,
            (std::vector<bool>{true, false, false}));
  // Criteria that are not an array leave the list empty, while the permission itself stays in the
  // map.
  EXPECT_TRUE(checks.viewOnlyPermissions.permissions.at("p1").criteria.empty());
  // An array stands here where an object belongs, and it reads as not satisfied.
  EXPECT_FALSE(checks.viewAndPostPermissions.satisfied);

  using community::toCheckAllChannelsPermissionsResponseDto;
  const auto all = toCheckAllChannelsPermissionsResponseDto(
      JsonNode::parse(R"({"channels":{"0x02abc":{"viewAndPostPermissions":{"satisfied":true}}}})"));
  EXPECT_TRUE(all.channels.at("0x02abc").viewAndPostPermissions.satisfied);
  // An array in place of the whole answer, or of its "channels", gives an empty map and no
  // exception.
  EXPECT_TRUE(toCheckAllChannelsPermissionsResponseDto(JsonNode::parse("[]")).channels.empty());
  EXPECT_TRUE(toCheckAllChannelsPermissionsResponseDto(JsonNode::parse(R"({"channels":[]})"))
                  .channels.empty());
  EXPECT_EQ(enumText(ChannelGroupType::personal), "personal");
  EXPECT_EQ(enumText(ChannelGroupType::community), "community");
}

// A category's "category_id" wins over its "id" when it is a text, even an empty one, whichever
// comes first.
TEST(ChatRecords, ACategoryIdThatIsATextWinsInEitherOrder) {
  // Null and an array are not texts, so "id" is used for them. The empty text does win here,
  // unlike a chat's "categoryId", where an empty value gives way to "categoryID".
  struct Case {
    const char* json;
    const char* id;
  } cases[] = {
      {R"({"category_id":"","id":"c1"})", ""},
      {R"({"id":"c1","category_id":""})", ""},
      {R"({"category_id":null,"id":"c1"})", "c1"},
      {R"({"id":"c1","category_id":["c9"]})", "c1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(toCategory(JsonNode::parse(c.json)).id, c.id);
  }
}

}  // namespace
}  // namespace services::chat
