/*
 * Checks a list model of notifications: how rows are added, read through numbered roles and
 * removed by id, and what the details record inside a row holds by default. The model tests share
 * a fixture that makes a fresh model each time, and they compare the notices drained from it with
 * the rows it stores. Draining matters to the order of steps, since a second read reports just
 * what happened after the first. The last test needs no model and pins enum numbers and names.
 */
#include "modules/main/ephemeral_notification_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch/role_tables.h"
#include "modules/shared/bridge_events.h"

namespace {

using modules::main::EphemeralActionType;
using modules::main::EphemeralNotificationItem;
using modules::main::EphemeralNotificationModel;
using modules::main::EphemeralNotificationType;
using modules::main::NotificationDetails;
using modules::main::NotificationType;
using shared_test::dataText;
using shared_test::take;
using Lines = std::vector<std::string>;

// Looks up role numbers by name, so the table of cases below needs no numbers of its own.
constexpr const dispatch::RoleTable& roles = modules::main::ephemeralNotificationRoles;

// Fills the timestamp with the id in decimal, so item(10, "first") carries the text "10".
EphemeralNotificationItem item(std::int64_t id, const std::string& title) {
  EphemeralNotificationItem out;
  out.id = id;
  out.timestamp = std::to_string(id);
  out.title = title;
  out.durationInMs = 5000;
  return out;
}

std::vector<std::string> titles(const EphemeralNotificationModel& model) {
  std::vector<std::string> out;
  for (const auto& row : model.items()) out.push_back(row.title);
  return out;
}

class EphemeralNotificationModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shared_test::fake();
    model = dispatch::make<EphemeralNotificationModel>();
    // Comes after the model is made, so that events from its construction don't count in a test.
    shared_test::clearEvents();
  }
  // An error recorded by the shared fake fails the test even when its own expectations hold.
  void TearDown() override { EXPECT_EQ(shared_test::fake().errors(), Lines{}); }

  std::shared_ptr<EphemeralNotificationModel> model;
};

TEST_F(EphemeralNotificationModelTest, RowsReadTheirFields) {
  // The id is above 2^53 and not exactly representable as a double, so a detour through floating
  // point would change its last digits and fail the text comparison.
  EphemeralNotificationItem full = item(1'709'618'828'912'345'678, "Sent");
  full.subTitle = "0.5 ETH";
  full.image = "img";
  full.icon = "checkmark";
  full.iconColor = "green";
  full.loading = true;
  full.ephNotifType = EphemeralNotificationType::Danger;
  full.url = "https://example.org/tx";
  full.actionType = EphemeralActionType::OpenNewsMessagePopup;
  full.actionData = "0xc0";
  full.details.notificationType = NotificationType::NewsFeedMessage;
  model->addItem(full);
  EXPECT_EQ(take(*model), Lines{"insert 0 0"});  // no count signal: the model declares none

  struct Case {
    const char* role;
    const char* value;
  };
  // Values are compared as text: a bool reads as "true", and the two enums read as their ordinals,
  // Danger as 2 and OpenNewsMessagePopup as 6.
  const Case cases[] = {
      {"id", "1709618828912345678"},
      {"timestamp", "1709618828912345678"},
      {"durationInMs", "5000"},
      {"title", "Sent"},
      {"subTitle", "0.5 ETH"},
      {"image", "img"},
      {"icon", "checkmark"},
      {"iconColor", "green"},
      {"loading", "true"},
      {"ephNotifType", "2"},
      {"url", "https://example.org/tx"},
      {"actionType", "6"},
      {"actionData", "0xc0"},
  };
  ASSERT_EQ(std::size(cases), 13u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.role);
    EXPECT_EQ(dataText(*model, 0, roles.number(c.role)), c.value);
  }
  // "timestamp" is exactly the decimal text of "id".
  EXPECT_EQ(dataText(*model, 0, roles.number("timestamp")),
            dataText(*model, 0, roles.number("id")));
  // Thirteen roles counted from 257 end at 269, so these are the numbers just before and just
  // after them.
  for (int outside : {256, 270}) EXPECT_EQ(dataText(*model, 0, outside), "<none>");
  // Row 1 is one past the only row, so a role number that is valid for row 0 still gives nothing.
  EXPECT_EQ(dataText(*model, 1, 257), "<none>");
  // None of the roles read above covers the details, so they are checked on the stored item.
  EXPECT_EQ(model->items()[0].details.notificationType, NotificationType::NewsFeedMessage);
}

TEST_F(EphemeralNotificationModelTest, RemovingByIdKeepsTheOrder) {
  model->addItem(item(10, "first"));
  model->addItem(item(20, "second"));
  model->addItem(item(30, "third"));
  EXPECT_EQ(take(*model), (Lines{"insert 0 0", "insert 1 1", "insert 2 2"}));
  EXPECT_EQ(titles(*model), (Lines{"first", "second", "third"}));  // the newest last
  // Id 20 sits at row 1, and the notice names the row as both first and last removed, not the id.
  model->removeItemWithId(20);
  EXPECT_EQ(take(*model), Lines{"remove 1 1"});
  EXPECT_EQ(titles(*model), (Lines{"first", "third"}));
  model->removeItemWithId(20);  // no row has it: no notice at all
  model->removeItemWithId(-1);
  EXPECT_EQ(take(*model), Lines{});
  // Ids need not be unique: this row joins "first" and "third" at the end, and the removal then
  // takes row 0 and leaves the later duplicate.
  model->addItem(item(10, "again"));
  model->removeItemWithId(10);  // the first of two with that id
  EXPECT_EQ(titles(*model), (Lines{"third", "again"}));
}

TEST(NotificationDetailsTest, OrdinalsAndTheEmptyRecord) {
  // Pins a few ordinals along the enum, so an enumerator inserted between them shifts a number and
  // fails here.
  EXPECT_EQ(static_cast<int>(NotificationType::UnknownNotification), 0);
  EXPECT_EQ(static_cast<int>(NotificationType::NewMessage), 8);
  EXPECT_EQ(static_cast<int>(NotificationType::IdentityVerificationRequest), 11);
  EXPECT_EQ(static_cast<int>(NotificationType::NewsFeedMessage), 21);
  for (int i = 0; i <= 21; ++i) {
    EXPECT_FALSE(enumName(static_cast<NotificationType>(i)).empty()) << i;
  }
  EXPECT_EQ(enumName(NotificationType::CommunityTokenPermissionDeletionFailed),
            "CommunityTokenPermissionDeletionFailed");
  // One past the last enumerator gives an empty name, which is what makes the non-empty check in
  // the loop meaningful.
  EXPECT_TRUE(enumName(static_cast<NotificationType>(22)).empty());

  const NotificationDetails none;
  EXPECT_EQ(none.notificationType, NotificationType::UnknownNotification);
  EXPECT_TRUE(none.sectionId.empty() && none.chatId.empty() && none.messageId.empty() &&
              none.notificationId.empty());
  EXPECT_FALSE(none.isCommunitySection || none.sectionActive || none.chatActive ||
               none.isOneToOne || none.isGroupChat);
  // An item whose details were never set compares equal to a default record.
  EXPECT_EQ(none, EphemeralNotificationItem{}.details);
}

}  // namespace
