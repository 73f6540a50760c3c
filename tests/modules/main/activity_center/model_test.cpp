// The activity center's notification list: newest first for rows that arrive one by one, an
// update in place, a decided request that keeps its decision, removals row by row, and the
// `previousTimestamp` of every row that gets a new row above it.
#include "modules/main/activity_center/model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/shared/bridge_events.h"

namespace {

using modules::main::activity_center::ActivityCenterMembershipStatus;
using modules::main::activity_center::ActivityCenterNotificationItem;
using modules::main::activity_center::ActivityCenterNotificationModel;
using modules::main::activity_center::ActivityCenterNotificationType;
using modules::main::activity_center::NotificationItemPtr;
using modules::main::activity_center::notificationRoles;
using shared_test::changedLine;
using shared_test::dataText;
using shared_test::take;
using Lines = std::vector<std::string>;
using Status = ActivityCenterMembershipStatus;

// Each call makes a new object, so passing an id the model already holds tests an update by id and
// not by pointer. Fields not set here keep their defaults.
NotificationItemPtr item(const std::string& id, std::int64_t timestamp) {
  auto out = std::make_shared<ActivityCenterNotificationItem>();
  out->id = id;
  out->timestamp = timestamp;
  return out;
}

// All requests share one community, member and time, so a test changes just the field it is about.
NotificationItemPtr request(const std::string& id, Status status) {
  auto out = item(id, 10);
  out->notificationType = ActivityCenterNotificationType::CommunityMembershipRequest;
  out->communityId = "0xc";
  out->author = "0xmember";
  out->membershipStatus = status;
  return out;
}

Lines ids(const ActivityCenterNotificationModel& model) {
  Lines out;
  for (const auto& row : model.items()) out.push_back(row->id);
  return out;
}

// For a notice about a single row. A notice that spans several rows calls changedLine with its own
// first and last row.
std::string changed(int row, const std::vector<std::string_view>& roles) {
  return changedLine(row, row, roles, notificationRoles);
}

// Each test gets a new model with an empty event record.
class NotificationModel : public ::testing::Test {
 protected:
  void SetUp() override {
    shared_test::fake();
    model = dispatch::make<ActivityCenterNotificationModel>();
    shared_test::clearEvents();
  }
  // Applies to every test, so calls with unknown or empty ids must also leave no error behind.
  void TearDown() override { EXPECT_EQ(shared_test::fake().errors(), Lines{}); }

  // Rows "a" (300), "b" (200), "c" (100), inserted one by one; the notices forgotten.
  void threeRows() {
    // Times fall, so each row lands at the end and the order is a, b, c. The first entry fixes the
    // element type as a pair of const char* and int, and the bare braces convert to it.
    for (auto [id, t] : {std::pair{"a", 300}, {"b", 200}, {"c", 100}})
      model->upsertNotification(item(id, t));
    take(*model);
  }

  std::shared_ptr<ActivityCenterNotificationModel> model;
};

TEST_F(NotificationModel, AnInsertionGoesAboveTheFirstOlderRowAndTellsTheRowBelow) {
  struct Case {
    std::int64_t timestamp;
    Lines order;
    Lines notices;
  };
  // Only a strictly older row is passed downwards. At 200, "a" (300) and "b" (200) are not older
  // but "c" (100) is, so the new row takes index 2 and "c", now row 3, changes its
  // previousTimestamp. At 50 no row is older, so it goes last and there is no row below to tell.
  const std::vector<Case> cases{
      {200, {"a", "b", "new", "c"}, {"insert 2 2", changed(3, {"previousTimestamp"})}},
      {400, {"new", "a", "b", "c"}, {"insert 0 0", changed(1, {"previousTimestamp"})}},
      {50, {"a", "b", "c", "new"}, {"insert 3 3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timestamp);
    // Without the reset, "new" from the previous case would still be in the list and would be
    // updated in place. The notices of the reset itself are dropped inside threeRows.
    model->setNotifications({});
    threeRows();
    model->upsertNotification(item("new", c.timestamp));
    EXPECT_EQ(ids(*model), c.order);
    EXPECT_EQ(take(*model), c.notices);
  }
  // The row below an insertion now reads the new row's time.
  model->setNotifications({});
  threeRows();
  model->upsertNotification(item("new", 250));
  EXPECT_EQ(dataText(*model, 2, notificationRoles.role("previousTimestamp")), "250");
  // The top row has nothing above it and reads 0.
  EXPECT_EQ(dataText(*model, 0, notificationRoles.role("previousTimestamp")), "0");

  model->setNotifications({});
  take(*model);
  model->upsertNotification(item("only", 5));
  EXPECT_EQ(take(*model), Lines{"insert 0 0"});
}

TEST_F(NotificationModel, AnUpdateKeepsItsRowEvenWhenItsTimeMoved) {
  threeRows();
  auto moved = item("a", 50);
  moved->read = true;
  model->upsertNotification(moved);
  EXPECT_EQ(ids(*model), (Lines{"a", "b", "c"}));
  // An empty role list means that any role of the row may have changed. Row 1 is told too, because
  // the time above it went from 300 to 50.
  EXPECT_EQ(take(*model), (Lines{"dataChanged 0 0:", changed(1, {"previousTimestamp"})}));
  EXPECT_EQ(dataText(*model, 0, notificationRoles.role("read")), "true");
  // A row arriving afterwards goes above the first older row, here the moved one.
  model->upsertNotification(item("d", 150));
  EXPECT_EQ(ids(*model), (Lines{"d", "a", "b", "c"}));
  // The list is no longer sorted: d 150, a 50, b 200, c 100. The search runs from the top and
  // finds nothing older than 20, so "e" goes to the end.
  model->upsertNotification(item("e", 20));
  EXPECT_EQ(ids(*model), (Lines{"d", "a", "b", "c", "e"}));
}

TEST_F(NotificationModel, ADecidedRequestKeepsItsDecisionUnderAnUndecidedUpdate) {
  struct Case {
    Status held;
    Status update;
    Status shown;
  };
  // A held Declined or Accepted survives Pending or Idle, but gives way to another decision. A
  // held Pending takes whatever arrives.
  const std::vector<Case> cases{
      {Status::Declined, Status::Pending, Status::Declined},
      {Status::Declined, Status::Accepted, Status::Accepted},
      {Status::Accepted, Status::Idle, Status::Accepted},
      {Status::Pending, Status::Declined, Status::Declined},
      {Status::Pending, Status::AcceptedPending, Status::AcceptedPending},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.held) * 10 + static_cast<int>(c.update));
    // Starts each case from a list holding only the held status, so the result of the previous
    // case cannot carry over.
    model->setNotifications({request("r", c.held)});
    model->upsertNotification(request("r", c.update));
    EXPECT_EQ(model->items().at(0)->membershipStatus, c.shown);
  }
}

TEST_F(NotificationModel, RemovalsGoRowByRowAndTellTheRowsThatGotANewRowAbove) {
  model->setNotifications({item("0", 5), item("1", 4), item("2", 3), item("3", 2), item("4", 1)});
  take(*model);
  // The repeated "3" and the unknown id have no effect, and the order of the argument does not
  // matter.
  model->removeNotifications({"3", "1", "3", "nobody"});
  EXPECT_EQ(ids(*model), (Lines{"0", "2", "4"}));
  // Rows go from the top down, and each index counts the removals already made. Removing "1" puts
  // "2" in row 1 below "0". "3" has then moved from row 3 to row 2, and removing it puts "4" there
  // below "2".
  EXPECT_EQ(take(*model), (Lines{"remove 1 1", changed(1, {"previousTimestamp"}), "remove 2 2",
                                 changed(2, {"previousTimestamp"})}));
  EXPECT_EQ(dataText(*model, 1, notificationRoles.role("previousTimestamp")), "5");
  // The last row gone leaves nobody to tell.
  model->removeNotifications({"4"});
  EXPECT_EQ(take(*model), Lines{"remove 2 2"});
}

TEST_F(NotificationModel, MarkingNamesItsRolesAndAnUnknownIdEmitsNothing) {
  threeRows();
  model->markNotificationAccepted("b");
  model->markNotificationDismissed("c");
  model->markNotificationUnread("b");
  model->markNotificationRead("a");
  // Accepting and dismissing name the read role as well as their own. The notices follow the order
  // of the calls, not of the rows.
  EXPECT_EQ(take(*model),
            (Lines{changed(1, {"accepted", "read"}), changed(2, {"dismissed", "read"}),
                   changed(1, {"read"}), changed(0, {"read"})}));
  for (const auto* id : {"x", ""}) {
    model->markNotificationAccepted(id);
    model->markNotificationDismissed(id);
    model->markNotificationRead(id);
    model->markNotificationUnread(id);
  }
  EXPECT_EQ(take(*model), Lines{});
  model->markAllNotificationsRead();
  // One notice covers the whole list, although "a" had just been marked read.
  EXPECT_EQ(take(*model), Lines{changedLine(0, 2, {"read"}, notificationRoles)});
  model->setNotifications({});
  take(*model);
  // An empty list has no last row, so a range from 0 to the last row would be invalid and nothing
  // may be sent.
  model->markAllNotificationsRead();
  EXPECT_EQ(take(*model), Lines{});
}

TEST_F(NotificationModel, AnEmptyIdIsNeverFound) {
  // The first row really has an empty id, so the -1 below shows that the empty id is refused and
  // not merely absent. For the repeated "x" the first match, row 1, is returned.
  model->setNotifications({item("", 3), item("x", 2), item("x", 1)});
  EXPECT_EQ(model->findNotificationIndex(""), -1);
  EXPECT_EQ(model->findNotificationIndex("x"), 1);
  EXPECT_EQ(model->findNotificationIndex("y"), -1);
  // A list given whole keeps its order and its repeated ids.
  EXPECT_EQ(ids(*model), (Lines{"", "x", "x"}));
  // One id removes every row that carries it, here both.
  model->removeNotifications({"x"});
  EXPECT_EQ(ids(*model), Lines{""});
}

TEST_F(NotificationModel, MembershipChangesReachEveryRequestOfTheMemberInTheCommunity) {
  auto byChat = request("byChat", Status::Pending);
  // The member is found through chatId here, as the author is empty.
  byChat->author = "";
  byChat->chatId = "0xmember";
  auto elsewhere = request("elsewhere", Status::Pending);
  elsewhere->communityId = "0xd";
  // Right community and right author, but not a membership request, so it must stay untouched.
  // "elsewhere" is left out for its community.
  auto mention = item("mention", 1);
  mention->communityId = "0xc";
  mention->author = "0xmember";
  model->setNotifications({request("byAuthor", Status::Pending), byChat, elsewhere, mention});
  take(*model);
  model->updateMembershipStatus("0xc", "0xmember", Status::Accepted);
  EXPECT_EQ(take(*model),
            (Lines{changed(0, {"membershipStatus"}), changed(1, {"membershipStatus"})}));
  EXPECT_EQ(dataText(*model, 1, notificationRoles.role("membershipStatus")), "2");
}

TEST_F(NotificationModel, RolesReadTheItemAndNothingOutsideTheTable) {
  threeRows();
  EXPECT_EQ(notificationRoles.role("installationId"), 280);
  EXPECT_EQ(notificationRoles.role("author"), 276);
  EXPECT_EQ(dataText(*model, 0, notificationRoles.role("id")), "a");
  EXPECT_EQ(dataText(*model, 0, notificationRoles.role("message")), "<none>");
  // One past installationId, 280, so no role in the table answers to it.
  EXPECT_EQ(dataText(*model, 0, 281), "<none>");
  // Row 3 is one past the last of the three rows.
  EXPECT_EQ(dataText(*model, 3, 257), "<none>");
}

}  // namespace
