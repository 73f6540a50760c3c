// Activity-center notifications and pages from the backend's JSON, the groups' notification
// types and the activity center's unread count.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "backend/collectibles/collectible_records.h"
#include "core/error.h"
#include "core/types/uint256.h"
#include "modules/main/activity_center/module.h"
#include "services/activity_center/dto/notification_filters.h"
#include "services/chat/dto/activity_center_notification.h"

namespace services::chat {
namespace {

using core::json::JsonNode;
using T = ActivityCenterNotificationType;

// Checks the reading of one activity-center notification, of a page of them, the list of types
// behind each group, and the unread count built on the list of the group All. A single
// notification that cannot be read throws, while a page drops it and keeps the rest. The unread
// count is tested through a callback that stands in for the backend, so the types it asks for can
// be inspected. The last test pins down when "lastMessage" is looked at.
TEST(ActivityCenterNotificationDto, ReaderTable) {
  struct Case {
    const char* json;
    std::function<void(const ActivityCenterNotificationDto&)> check;
  } cases[] = {
      {R"({"id":"n","chatId":"c","communityId":"0x02","membershipStatus":4,"name":"N",
          "newsTitle":"t","newsDescription":"d","newsContent":"x","newsImageUrl":"i",
          "newsLink":"l","newsLinkLabel":"ll","author":"a","installationId":"in","type":3,
          "timestamp":8,"read":true,"dismissed":true,"deleted":true,"accepted":true,
          "message":{"id":"m"},"replyMessage":{"id":"r"},
          "albumMessages":[{"id":"a1"},{"id":"a2","deleted":true,"from":"0xs"}]})",
       [](const ActivityCenterNotificationDto& n) {
         EXPECT_EQ(n.id, "n");
         EXPECT_EQ(n.chatId, "c");
         EXPECT_EQ(n.communityId, "0x02");
         // The JSON gives the status as the number 4, which stands for AcceptedPending; a number
         // past the known ones, such as 6 further down, gives Idle.
         EXPECT_EQ(n.membershipStatus, ActivityCenterMembershipStatus::AcceptedPending);
         EXPECT_EQ(n.name, "N");
         EXPECT_EQ(n.newsLinkLabel, "ll");
         EXPECT_EQ(n.author, "a");
         EXPECT_EQ(n.installationId, "in");
         EXPECT_EQ(n.notificationType, T::Mention);
         EXPECT_EQ(n.timestamp, 8);
         EXPECT_TRUE(n.read && n.dismissed && n.deleted && n.accepted);
         EXPECT_EQ(n.message.id, "m");
         EXPECT_EQ(n.replyMessage.id, "r");
         ASSERT_EQ(n.albumMessages.size(), 2u);
         // Album messages follow the same rule as single messages: deleted without "deletedBy"
         // means deleted by the sender, here "0xs".
         EXPECT_EQ(n.albumMessages[1].deletedBy, "0xs");
         // Without "tokenData" the token part still exists with its defaults, and its collectible
         // id tests as false.
         EXPECT_FALSE(n.tokenData.collectibleId);
       }},
      // A new one-to-one chat's message is its last message.
      {R"({"type":1,"lastMessage":{"id":"last"}})",
       [](const ActivityCenterNotificationDto& n) { EXPECT_EQ(n.message.id, "last"); }},
      {R"({"message":null,"lastMessage":{"id":"last"},"type":1})",
       [](const ActivityCenterNotificationDto& n) { EXPECT_EQ(n.message.id, "last"); }},
      {R"({"type":1,"message":{"id":"own"},"lastMessage":{"id":"last"}})",
       [](const ActivityCenterNotificationDto& n) { EXPECT_EQ(n.message.id, "own"); }},
      {R"({"type":3,"lastMessage":{"id":"last"}})",
       [](const ActivityCenterNotificationDto& n) { EXPECT_EQ(n.message.id, ""); }},
      {R"({"type":30,"membershipStatus":6})",
       [](const ActivityCenterNotificationDto& n) {
         // 30 lies just past 29, the highest type in these tables, and becomes NoType instead of
         // an enum value without a name; -1 in the next row ends the same way.
         EXPECT_EQ(n.notificationType, T::NoType);
         EXPECT_EQ(n.membershipStatus, ActivityCenterMembershipStatus::Idle);
       }},
      {R"({"type":-1})",
       [](const ActivityCenterNotificationDto& n) { EXPECT_EQ(n.notificationType, T::NoType); }},
      {R"({"type":29,"albumMessages":null,"replyMessage":null,"tokenData":null})",
       [](const ActivityCenterNotificationDto& n) {
         EXPECT_EQ(n.notificationType, T::ActivityCenterNotificationTypeNews);
         // For these parts null means the same as a missing key. An object in place of the album
         // list or an array in place of the token data throws, as the failures below show.
         EXPECT_TRUE(n.albumMessages.empty());
       }},
      // Token data, with and without a collectible.
      {R"({"tokenData":{"chainId":10,"txHash":"0xh","walletAddress":"0xw","isFirst":true,
          "communiyId":"0x02","communityId":"x","amount":"5","name":"T","symbol":"TK",
          "imageUrl":"i","tokenType":2,"collectibleId":null}})",
       [](const ActivityCenterNotificationDto& n) {
         EXPECT_EQ(n.tokenData.chainId, 10);
         EXPECT_EQ(n.tokenData.txHash, "0xh");
         EXPECT_TRUE(n.tokenData.isFirst);
         // The JSON has "0x02" under "communiyId" and "x" under "communityId". The field takes the
         // first, so the key has to be kept letter for letter.
         EXPECT_EQ(n.tokenData.communiyId, "0x02");
         EXPECT_EQ(n.tokenData.symbol, "TK");
         EXPECT_EQ(n.tokenData.tokenType, 2);
         EXPECT_FALSE(n.tokenData.collectibleId);
       }},
      {R"({"tokenData":{"collectibleId":{"contractID":{"chainID":1,"address":"0xc"},
          "tokenID":"340282366920938463463374607431768211457"}}})",
       [](const ActivityCenterNotificationDto& n) {
         ASSERT_TRUE(n.tokenData.collectibleId);
         EXPECT_EQ(n.tokenData.collectibleId->contractID.chainID, 1);
         EXPECT_EQ(n.tokenData.collectibleId->contractID.address, "0xc");
         // The number is 2 to the power 128, plus 1, so it fits no built-in integer. It travels as
         // decimal text, and a reader that lost its high or low part would fail here.
         EXPECT_EQ(core::types::toDecimal(n.tokenData.collectibleId->tokenID),
                   "340282366920938463463374607431768211457");
       }},
      {R"({"tokenData":{"collectibleId":{"contractID":{"chainID":1,"address":"0xc"},
          "tokenID":""}}})",
       [](const ActivityCenterNotificationDto& n) {
         ASSERT_TRUE(n.tokenData.collectibleId);
         // An empty token id reads as zero. A missing one throws, and so does the hexadecimal
         // "0x10".
         EXPECT_TRUE(n.tokenData.collectibleId->tokenID.isZero());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto notification = toActivityCenterNotificationDto(JsonNode::parse(c.json));
    // The reader returns a pointer-like result. ASSERT leaves the test on an empty one, before the
    // next line dereferences it.
    ASSERT_TRUE(notification);
    c.check(*notification);
  }
}

TEST(ActivityCenterNotificationDto, Failures) {
  // The first two rows show that a notification must be an object: null and an array throw, unlike
  // a message, for which a bare string gives an empty record.
  for (const char* json : {
           "null",
           "[]",
           R"({"albumMessages":{}})",
           R"({"tokenData":[]})",
           R"({"tokenData":{"collectibleId":{"contractID":{"chainID":1,"address":"0xc"}}}})",
           R"({"tokenData":{"collectibleId":{"contractID":{"address":"0xc"},"tokenID":"1"}}})",
           R"({"tokenData":{"collectibleId":{"contractID":{"chainID":1},"tokenID":"1"}}})",
           R"({"tokenData":{"collectibleId":{"tokenID":"1"}}})",
           R"({"tokenData":{"collectibleId":{"contractID":{"chainID":1,"address":"0xc"},
               "tokenID":"0x10"}}})",
       }) {
    EXPECT_THROW(toActivityCenterNotificationDto(JsonNode::parse(json)), core::Error) << json;
  }
  // The loop above already demands that this same text throws. Here the type and the wording are
  // pinned: a core::KeyError naming the missing key, while an error of an unrelated type would
  // escape and fail the test.
  try {
    toActivityCenterNotificationDto(JsonNode::parse(
        R"({"tokenData":{"collectibleId":{"contractID":{"chainID":1,"address":"0xc"}}}})"));
  } catch (const core::KeyError& e) {
    EXPECT_STREQ(e.what(), "key not found: tokenID");
  }
}

// A missing list and a null list both give an empty page that keeps its cursor, and a cursor of
// the wrong kind gives an empty one without harm to the page.
TEST(ActivityCenterNotificationsResponse, Pages) {
  struct Case {
    const char* json;
    const char* cursor;
    std::size_t count;
  } cases[] = {
      {R"({"cursor":"next","notifications":[{"id":"a"},{"id":"b"}]})", "next", 2},
      {R"({"cursor":"next"})", "next", 0},
      {R"({"cursor":"next","notifications":null})", "next", 0},
      {R"({"cursor":5,"notifications":[]})", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto page = toActivityCenterNotificationsResponse(JsonNode::parse(c.json));
    EXPECT_EQ(page.cursor, c.cursor);
    EXPECT_EQ(page.notifications.size(), c.count);
  }
  // The second element is looked up to show that the page keeps the order of the JSON.
  EXPECT_EQ(
      toActivityCenterNotificationsResponse(JsonNode::parse(cases[0].json)).notifications.at(1)->id,
      "b");
  // The list itself has to be an array or null: an object fails the whole page, whereas a bad
  // element inside an array costs just that element.
  EXPECT_THROW(toActivityCenterNotificationsResponse(JsonNode::parse(R"({"notifications":{}})")),
               core::Error);
  // A notification that cannot be read is left out; the page keeps the others and its cursor.
  const auto kept = toActivityCenterNotificationsResponse(JsonNode::parse(
      R"({"cursor":"c2","notifications":[5,{"id":"b"},{"id":"x","albumMessages":{}}]})"));
  EXPECT_EQ(kept.cursor, "c2");
  // Of the three elements, 5 is no object and x has an object for its album list, so b alone
  // remains.
  ASSERT_EQ(kept.notifications.size(), 1u);
  EXPECT_EQ(kept.notifications[0]->id, "b");
}

TEST(ActivityCenterGroups, TypesOfEachGroup) {
  using activity_center::ActivityCenterGroup;
  using G = ActivityCenterGroup;
  // Comparing plain numbers ties the lists to the backend's numbering: renumbering an enumerator
  // shows up here even if its name stays.
  auto numbers = [](ActivityCenterGroup group) {
    std::vector<int> out;
    for (const auto type : activityCenterNotificationTypesByGroup(group))
      out.push_back(static_cast<int>(type));
    return out;
  };
  const std::vector<int> all = numbers(G::All);
  // The order is part of the expectation: 15 stands after 17. The types 1 and 25 to 28 are absent,
  // which is why a new one-to-one chat does not add to the unread count below.
  EXPECT_EQ(all, (std::vector<int>{2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                   14, 16, 17, 15, 18, 19, 20, 21, 22, 23, 24, 29}));
  EXPECT_EQ(all.size(), 24u);
  EXPECT_EQ(numbers(G::Mentions), (std::vector<int>{3}));
  EXPECT_EQ(numbers(G::Replies), (std::vector<int>{4}));
  // Type 8 is in this list and in that of Admin, so the groups overlap. Adding up the counts of
  // the groups would count such a notification twice.
  EXPECT_EQ(numbers(G::Membership), (std::vector<int>{2, 6, 7, 8, 9, 21, 22}));
  EXPECT_EQ(numbers(G::Admin), (std::vector<int>{8}));
  EXPECT_EQ(numbers(G::ContactRequests), (std::vector<int>{5, 11}));
  EXPECT_EQ(numbers(G::IdentityVerification), (std::vector<int>{10}));
  EXPECT_TRUE(numbers(G::Transactions).empty());
  EXPECT_EQ(numbers(G::System), (std::vector<int>{23, 24}));
  EXPECT_EQ(numbers(G::News), (std::vector<int>{29}));
  // A group number without a list of its own gives no types rather than a failure.
  EXPECT_TRUE(numbers(static_cast<G>(10)).empty());
}

TEST(ActivityCenterModule, UnreadCountSumsTheTypesOfAll) {
  using modules::main::activity_center::NotificationCounts;
  using modules::main::activity_center::unreadNotificationsCount;
  std::vector<ActivityCenterNotificationType> asked;
  std::optional<activity_center::ActivityCenterReadType> readType;
  NotificationCounts counts{{T::Mention, 2}, {T::Reply, 3}};
  const modules::main::activity_center::CountNotifications count = [&](const auto& types,
                                                                       auto read) {
    asked = types;
    readType = read;
    return counts;
  };
  // The table holds 2 mentions and 3 replies, both types of the group All, hence 5.
  EXPECT_EQ(unreadNotificationsCount(count), 5);
  EXPECT_EQ(asked.size(), 24u);
  EXPECT_EQ(readType, activity_center::ActivityCenterReadType::Unread);

  // Types outside the group do not count; a failed call (no table) gives 0.
  counts = {{T::NewOneToOne, 7}, {T::BackupSyncingFailure, 1}, {T::OwnershipLost, 1}};
  // The table adds up to 9, but the result is 1. The 7 of the one-to-one type are left out, and
  // just one of the other two types belongs to the group.
  EXPECT_EQ(unreadNotificationsCount(count), 1);
  counts = {};
  EXPECT_EQ(unreadNotificationsCount(count), 0);

  // The interface's own version has no implementation.
  modules::main::activity_center::ModuleInterface bare;
  // The base class can be created as it is, so a module that forgets to override this method fails
  // with a ValueError when called, not at compile time.
  EXPECT_THROW(bare.unreadActivityCenterNotificationsCount(), core::ValueError);
}

// "lastMessage" is read only where it stands in for the message: unread elsewhere, a last
// message that cannot be read costs nothing.
TEST(ActivityCenterNotificationDto, ALastMessageIsReadOnlyWhereItStandsIn) {
  struct Case {
    const char* json;
    const char* messageId;
  } cases[] = {
      {R"({"type":1,"message":{"id":"own"},"lastMessage":{"links":5}})", "own"},
      {R"({"type":3,"lastMessage":{"links":5}})", ""},
      {R"({"lastMessage":{"links":5},"type":1,"message":{"id":"own"}})", "own"},
  };
  // A last message with "links":5 would throw if it were read, so a row that passes proves it was
  // not. In the third row it comes first in the JSON, so the decision cannot depend on the order
  // of the keys.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(toActivityCenterNotificationDto(JsonNode::parse(c.json))->message.id, c.messageId);
  }
  // With type 1 and no message of its own the notification needs the last message, so the same bad
  // links now fail it, and the message reader's error arrives with its text unchanged.
  try {
    toActivityCenterNotificationDto(JsonNode::parse(R"({"lastMessage":{"links":5},"type":1})"));
    ADD_FAILURE() << "no failure";
  } catch (const core::ValueError& error) {
    EXPECT_STREQ(error.what(), "array expected for \"links\", got number");
  }
}

}  // namespace
}  // namespace services::chat
