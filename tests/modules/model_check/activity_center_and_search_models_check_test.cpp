// The activity center's notification list and the app search's models through the model check
// (tests/support/model_check.h), over the real bridge offscreen, each driven by random
// operations with small values from a fixed seed. The previousTimestamp of a notification row
// must be announced whenever the row above it changes. The bridge is model_check_test.cpp's, in
// the same program.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/main/activity_center/model.h"
#include "modules/main/app_search/chat_search_model.h"
#include "modules/main/app_search/location_menu_model.h"
#include "modules/main/app_search/search_result_model.h"
#include "support/model_check.h"

namespace {

using Lines = std::vector<std::string>;
using test_support::coin;
using test_support::ModelCheck;
using test_support::pick;
using test_support::Random;
using test_support::upTo;

namespace ac = modules::main::activity_center;
namespace as = modules::main::app_search;

// Set while the program starts, so the five models are reported as covered before a test runs. The
// variable exists only for that call and is not read here.
[[maybe_unused]] const bool covered = test_support::coverModels(
    {&ac::ActivityCenterNotificationModel::staticClassInfo(),
     &as::ChatSearchModel::staticClassInfo(), &as::LocationMenuModel::staticClassInfo(),
     &as::LocationMenuSubModel::staticClassInfo(), &as::SearchResultModel::staticClassInfo()});

constexpr int kSteps = 300;
// The same seed gives the same sequence of operations, so a fault that shows up once can be
// repeated.
constexpr std::uint32_t kSeed = 20241228;

// So few ids that random picks collide often: lists hold duplicates, updates hit existing rows,
// and the empty id and ids that are absent occur as well.
const std::vector<std::string> ids{"", "a", "b", "c", "d"};
const std::vector<std::string> texts{"", "x", "y"};

// Covers replacing, inserting, marking and removing rows. The timestamps matter most, since a row
// shows that of its neighbour, and a change to one row can call for a signal on another.
TEST(ActivityCenterAndSearchModelsCheck, TheNotificationList) {
  auto model = dispatch::make<ac::ActivityCenterNotificationModel>();
  ModelCheck check(*model);
  const auto item = [](Random& r) {
    auto out = std::make_shared<ac::ActivityCenterNotificationItem>();
    out->id = pick(r, ids);
    // Multiples of 100 from a small range, so that equal timestamps and items landing between
    // existing rows both come up.
    out->timestamp = upTo(r, 4) * 100;
    out->read = coin(r);
    // About half the items carry the one community id that updateMembershipStatus asks for below,
    // so that operation finds some rows and passes over others.
    out->communityId = coin(r) ? "0xc" : "";
    out->author = pick(r, ids);
    out->notificationType = coin(r) ? ac::ActivityCenterNotificationType::CommunityMembershipRequest
                                    : ac::ActivityCenterNotificationType::Mention;
    out->membershipStatus = static_cast<ac::ActivityCenterMembershipStatus>(upTo(r, 5));
    return out;
  };
  // upsertNotification stands in the list twice, two of ten entries, because it is the operation
  // that grows the list one row at a time and gives the others rows to work on.
  check.drive(
      {{"setNotifications",
        [&](Random& r) {
          // The list may be empty and may hold the same id more than once.
          std::vector<ac::NotificationItemPtr> list;
          for (int i = upTo(r, 3); i > 0; --i) list.push_back(item(r));
          model->setNotifications(list);
        }},
       {"upsertNotification", [&](Random& r) { model->upsertNotification(item(r)); }},
       {"upsertNotification", [&](Random& r) { model->upsertNotification(item(r)); }},
       {"markAllNotificationsRead", [&](Random&) { model->markAllNotificationsRead(); }},
       {"markNotificationRead", [&](Random& r) { model->markNotificationRead(pick(r, ids)); }},
       {"markNotificationUnread", [&](Random& r) { model->markNotificationUnread(pick(r, ids)); }},
       {"markNotificationAccepted",
        [&](Random& r) { model->markNotificationAccepted(pick(r, ids)); }},
       {"markNotificationDismissed",
        [&](Random& r) { model->markNotificationDismissed(pick(r, ids)); }},
       {"removeNotifications",
        [&](Random& r) {
          // The two ids may be equal or absent from the list, so a removal can take away several
          // rows, one or none.
          model->removeNotifications({pick(r, ids), pick(r, ids)});
        }},
       {"updateMembershipStatus",
        [&](Random& r) {
          model->updateMembershipStatus(
              "0xc", pick(r, ids), static_cast<ac::ActivityCenterMembershipStatus>(upTo(r, 5)));
        }}},
      kSteps, kSeed);
  // Comparing with an empty list, and not just testing for emptiness, makes a failure print the
  // faults themselves.
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

TEST(ActivityCenterAndSearchModelsCheck, TheSearchResults) {
  auto model = dispatch::make<as::SearchResultModel>();
  ModelCheck check(*model);
  check.drive({{"setItems",
                [&](Random& r) {
                  std::vector<as::SearchResultItem> list;
                  // Varies the ids, some of the texts, the flag and the last number, and keeps the
                  // rest constant, so that successive lists often share rows in part.
                  for (int i = upTo(r, 3); i > 0; --i)
                    list.push_back(as::newSearchResultItem(
                        pick(r, ids), pick(r, texts), "1", pick(r, ids), pick(r, texts), "Messages",
                        "", pick(r, texts), "", "", "", "", coin(r), upTo(r, 3)));
                  model->setItems(list);
                }},
               {"clearItems", [&](Random&) { model->clearItems(); }}},
              kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

TEST(ActivityCenterAndSearchModelsCheck, TheLocationMenuAndItsSubModels) {
  auto model = dispatch::make<as::LocationMenuModel>();
  ModelCheck check(*model);
  check.drive({{"setItems",
                [&](Random& r) {
                  std::vector<as::LocationMenuItem> list;
                  for (int i = upTo(r, 3); i > 0; --i) {
                    auto location = as::newLocationMenuItem(pick(r, ids), pick(r, texts), "", "",
                                                            pick(r, texts));
                    // The sub items are left at their defaults, as only their number matters here.
                    // Their contents are tried by the second check below, on a sub model of its
                    // own.
                    std::vector<as::LocationMenuSubItem> subs(static_cast<std::size_t>(upTo(r, 2)));
                    // Each location brings its own sub model, filled before the location is moved
                    // into the list and from there into the menu model.
                    location.subItems->setItems(subs);
                    list.push_back(std::move(location));
                  }
                  // A third of the steps, 100, since every step builds a sub model for each
                  // location as well.
                  model->setItems(std::move(list));
                }}},
              kSteps / 3, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  // The check on the menu watches the menu's own rows, so the sub model gets a separate one with
  // its full number of steps.
  auto sub = dispatch::make<as::LocationMenuSubModel>();
  ModelCheck subCheck(*sub);
  subCheck.drive({{"setItems",
                   [&](Random& r) {
                     std::vector<as::LocationMenuSubItem> list;
                     for (int i = upTo(r, 3); i > 0; --i) {
                       as::LocationMenuSubItem item;
                       as::setupLocationMenuBaseItem(item, pick(r, ids), pick(r, texts), "", "",
                                                     "");
                       // The position is not among the arguments of the shared setup and has to be
                       // set by itself.
                       item.position = upTo(r, 5);
                       list.push_back(item);
                     }
                     sub->setItems(list);
                   }}},
                 kSteps, kSeed);
  EXPECT_EQ(subCheck.faults(), Lines{});
  // The sub models of the last list are still held by the menu's rows. They are released while the
  // menu can still be walked, and the menu only after them.
  for (const auto& location : model->items()) location.subItems->release();
  model->release();
  sub->release();
}

TEST(ActivityCenterAndSearchModelsCheck, TheChatSearchList) {
  auto model = dispatch::make<as::ChatSearchModel>();
  ModelCheck check(*model);
  const auto item = [](Random& r) {
    as::ChatSearchItem out;
    out.chatId = pick(r, ids);
    out.name = pick(r, texts);
    out.sectionId = coin(r) ? "0xc" : "";
    return out;
  };
  // The index for removal is shifted down by one, so it can fall below the first row as well as
  // beyond the last in a short list. Such a call must leave the model consistent too.
  check.drive(
      {{"addChatItem", [&](Random& r) { model->addChatItem(item(r)); }},
       {"removeChatItemAt", [&](Random& r) { model->removeChatItemAt(upTo(r, 5) - 1); }},
       {"updateChatSectionName",
        [&](Random& r) { model->updateChatSectionName(pick(r, ids), pick(r, texts)); }},
       {"updateChatItemDetails",
        [&](Random& r) {
          // The picks may repeat the values a row already has, so updates that change nothing, or
          // only some of the roles, are tried along with full ones.
          model->updateChatItemDetails(pick(r, ids), pick(r, texts), pick(r, texts), pick(r, texts),
                                       pick(r, texts));
        }},
       {"updateChatLastMessageText",
        [&](Random& r) { model->updateChatLastMessageText(pick(r, ids), pick(r, texts)); }}},
      kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

}  // namespace
