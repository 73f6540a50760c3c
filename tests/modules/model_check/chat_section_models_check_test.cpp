// The chat section's models through the model check (tests/support/model_check.h), over the real
// bridge offscreen, each driven by random operations with small values from a fixed seed: the
// chat list (whose category rows answer for their channels), the user list, and the token
// permissions with their nested criteria and channels. The bridge is model_check_test.cpp's, in
// the same program.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/main/chat_section/model.h"
#include "modules/shared/token_permissions/permissions_model.h"
#include "modules/shared/user_model.h"
#include "support/model_check.h"

namespace {

using Lines = std::vector<std::string>;
using test_support::coin;
using test_support::ModelCheck;
using test_support::pick;
using test_support::Random;
using test_support::upTo;

// Both constants serve each drive in this file, the nested one at the end included. Keeping the
// seed fixed is what lets a failing run be repeated.
constexpr int kSteps = 300;
constexpr std::uint32_t kSeed = 20240521;

namespace cs = modules::main::chat_section;

[[maybe_unused]] const bool covered = test_support::coverModels(
    {&cs::Model::staticClassInfo(), &modules::shared::user_model::Model::staticClassInfo(),
     &modules::shared::token_permissions::TokenPermissionsModel::staticClassInfo(),
     &modules::shared::token_permissions::TokenPermissionChatListModel::staticClassInfo(),
     &modules::shared::token_permissions::TokenCriteriaModel::staticClassInfo()});

// "k" and "j" are category ids as well, so an operation meant for a chat can also name a category
// row.
const std::vector<std::string> chatIds{"a", "b", "c", "k", "j"};
// "gone" is never a row's id, so a channel carrying it refers to a category with no row, and
// category operations given it name nothing. The empty string is in the draw too.
const std::vector<std::string> categoryIds{"", "k", "j", "gone"};
const std::vector<std::string> texts{"", "x", "y"};

// upTo includes its upper bound, so one row in four is a category. Such a row takes "k" or "j" and
// repeats it as its category id; a channel draws the two apart, so channel "a" may sit under "j",
// under "gone" or under the empty id.
cs::ItemPtr randomRow(Random& r) {
  const bool category = upTo(r, 3) == 0;
  const std::string id = category ? pick(r, std::vector<std::string>{"k", "j"}) : pick(r, chatIds);
  // The two draws less one start below zero: the first spans -1 to 3, the second -1 to 5. Both
  // kinds of row get them, so negative values reach categories and channels alike.
  auto item = cs::initItem(
      id, pick(r, texts), coin(r), "", "", "", "", category ? cs::kCategoryType : 6,
      static_cast<cs::MemberRole>(upTo(r, 5)), upTo(r, 3), pick(r, texts), coin(r), upTo(r, 2),
      coin(r), coin(r), coin(r), upTo(r, 4) - 1, category ? id : pick(r, categoryIds),
      upTo(r, 6) - 1, 0, coin(r), coin(r), cs::OnlineStatus::Inactive, coin(r), coin(r), coin(r),
      coin(r), coin(r), coin(r), coin(r), coin(r), coin(r));
  return item;
}

// Gives none to three chats with only id, position and category id set; the other fields keep
// their defaults. Ids and positions are drawn independently, so one list can name a chat twice or
// put two chats at the same position.
std::vector<services::chat::ChatDto> randomChats(Random& r) {
  std::vector<services::chat::ChatDto> chats;
  for (int i = upTo(r, 3); i > 0; --i) {
    services::chat::ChatDto chat;
    chat.id = pick(r, chatIds);
    chat.position = upTo(r, 3);
    chat.categoryId = pick(r, categoryIds);
    chats.push_back(chat);
  }
  return chats;
}

// A single sequence mixes replacing, inserting and removing rows with changes to single fields, so
// the setters meet lists of many shapes, the empty one included.
TEST(ChatSectionModelsCheck, TheChatList) {
  auto model = dispatch::make<cs::Model>();
  ModelCheck check(*model);
  auto& m = *model;
  // Drawn without looking at the list, so the id may belong to no row, to one or to several.
  const auto id = [](Random& r) { return pick(r, chatIds); };
  // removeItemAt draws up to the row count itself: with three rows the index is 0 to 3, where 3 is
  // one past the last, and on an empty list it is 0. The model therefore has to cope with an index
  // that has no row.
  check.drive(
      {
          {"setItems",
           [&](Random& r) {
             // There are only five row ids, so a draw of six rows must repeat at least one.
             std::vector<cs::ItemPtr> rows;
             for (int i = upTo(r, 6); i > 0; --i) rows.push_back(randomRow(r));
             m.setItems(rows);
           }},
          {"insertItem", [&](Random& r) { m.insertItem(randomRow(r), coin(r)); }},
          {"removeItemAt",
           [&](Random& r) { m.removeItemAt(upTo(r, static_cast<int>(m.items().size()))); }},
          {"clearItems", [&](Random&) { m.clearItems(); }},
          {"setName", [&](Random& r) { m.setName(id(r), pick(r, texts)); }},
          {"renameChat", [&](Random& r) { m.renameChat(id(r), pick(r, texts)); }},
          {"setMuted", [&](Random& r) { m.setMuted(id(r), coin(r)); }},
          {"setBlocked", [&](Random& r) { m.setBlocked(id(r), coin(r)); }},
          {"setUnreadAndNotifications",
           [&](Random& r) { m.setUnreadAndNotifications(id(r), coin(r), upTo(r, 2)); }},
          {"setLastMessage",
           [&](Random& r) { m.setLastMessage(id(r), pick(r, texts), upTo(r, 2)); }},
          {"setLocked", [&](Random& r) { m.setLocked(id(r), coin(r)); }},
          {"clearPermissionsCheckOngoing",
           [&](Random& r) { m.clearPermissionsCheckOngoing(id(r)); }},
          {"setChannelPermissions",
           [&](Random& r) { m.setChannelPermissions(id(r), coin(r), coin(r), coin(r), coin(r)); }},
          {"updateContactDetails",
           [&](Random& r) {
             m.updateContactDetails(id(r), pick(r, texts), coin(r), pick(r, texts),
                                    static_cast<cs::TrustStatus>(upTo(r, 2)));
           }},
          {"updateChannelDetails",
           [&](Random& r) {
             m.updateChannelDetails(id(r), pick(r, texts), pick(r, texts), pick(r, texts),
                                    pick(r, texts), coin(r));
           }},
          {"updateCategoryDetails",
           [&](Random& r) { m.updateCategoryDetails(id(r), pick(r, texts), upTo(r, 3)); }},
          {"setCategoryPosition",
           [&](Random& r) { m.setCategoryPosition(pick(r, categoryIds), upTo(r, 3)); }},
          {"setCategoryMuted",
           [&](Random& r) { m.setCategoryMuted(pick(r, categoryIds), coin(r)); }},
          {"changeCategoryOpened",
           [&](Random& r) { m.changeCategoryOpened(pick(r, categoryIds), coin(r)); }},
          {"markActive", [&](Random& r) { m.markActive(id(r)); }},
          {"deactivateLoader", [&](Random& r) { m.deactivateLoader(id(r)); }},
          {"assignChannelsToCategory",
           [&](Random& r) {
             // The target category is drawn apart from the chats' own category ids, so a chat that
             // says "k" can be passed along with "j".
             m.assignChannelsToCategory(randomChats(r), pick(r, categoryIds), upTo(r, 3));
           }},
          {"removeCategory",
           [&](Random& r) { m.removeCategory(pick(r, categoryIds), randomChats(r)); }},
          {"reorderChats", [&](Random& r) { m.reorderChats(randomChats(r)); }},
      },
      kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

using modules::shared::ContactRequestState;
using modules::shared::OnlineStatus;
using modules::shared::TrustStatus;
using modules::shared::UserItem;
using UserModel = modules::shared::user_model::Model;

const std::vector<std::string> keys{"k1", "k2", "k3", "k4"};

// Makes a new object at each call, so two rows with the same key never share one and a change to
// the first can't show up in the second by itself. The current-user flag is a plain coin toss, so
// several users may carry it.
std::shared_ptr<UserItem> randomUser(Random& r) {
  auto item = std::make_shared<UserItem>();
  item->pubKey = pick(r, keys);
  item->displayName = pick(r, texts);
  item->ensName = pick(r, texts);
  item->isEnsVerified = coin(r);
  item->alias = pick(r, texts);
  item->isCurrentUser = coin(r);
  item->trustStatus = static_cast<TrustStatus>(upTo(r, 2));
  return item;
}

TEST(ChatSectionModelsCheck, TheUserList) {
  auto model = dispatch::make<UserModel>();
  ModelCheck check(*model);
  auto& m = *model;
  check.drive(
      {
          {"addItems",
           [&](Random& r) {
             // A batch of up to three draws from four keys, so it can repeat a key within itself
             // as well as one already listed.
             std::vector<std::shared_ptr<UserItem>> items;
             for (int i = upTo(r, 3); i > 0; --i) items.push_back(randomUser(r));
             m.addItems(items);
           }},
          {"addItem", [&](Random& r) { m.addItem(randomUser(r)); }},
          {"removeItemWithIndex",
           [&](Random& r) {
             // Unlike the chat list's removal, this one passes only valid indexes: with three
             // rows, 0 to 2. The guard is needed because an empty list would make the upper bound
             // -1; the step then does nothing.
             if (!m.items().empty())
               m.removeItemWithIndex(upTo(r, static_cast<int>(m.items().size()) - 1));
           }},
          {"updateItem",
           [&](Random& r) {
             // The key may match no row. Names and flags come from tiny sets, so an update often
             // repeats a value the row already holds, and unchanged fields are exercised beside
             // changed ones.
             m.updateItem(pick(r, keys), pick(r, texts), pick(r, texts), pick(r, texts),
                          pick(r, texts), pick(r, texts), static_cast<TrustStatus>(upTo(r, 2)),
                          coin(r) ? OnlineStatus::Online : OnlineStatus::Inactive, coin(r), coin(r),
                          static_cast<ContactRequestState>(upTo(r, 4)), upTo(r, 1), upTo(r, 1),
                          pick(r, texts), pick(r, texts), pick(r, texts), coin(r), coin(r),
                          coin(r));
           }},
          {"setName",
           [&](Random& r) {
             m.setName(pick(r, keys), pick(r, texts), pick(r, texts), pick(r, texts));
           }},
          {"setOnlineStatus",
           [&](Random& r) {
             m.setOnlineStatus(pick(r, keys),
                               coin(r) ? OnlineStatus::Online : OnlineStatus::Inactive);
           }},
          {"updateTrustStatus",
           [&](Random& r) {
             m.updateTrustStatus(pick(r, keys), static_cast<TrustStatus>(upTo(r, 2)));
           }},
      },
      kSteps, kSeed);
  EXPECT_EQ(check.faults(), Lines{});
  model->release();
}

namespace tp = modules::shared::token_permissions;

// Builds up to two criteria and up to two channels, so either nested list can be empty. Channel
// ids are drawn with repeats, and a criterion has one pair whose number is 0 to 2.
tp::TokenPermissionItem randomPermission(Random& r) {
  std::vector<tp::TokenCriteriaItem> criteria;
  for (int i = upTo(r, 2); i > 0; --i)
    criteria.push_back(tp::initTokenCriteriaItem(pick(r, texts), pick(r, texts), "1",
                                                 static_cast<tp::TokenType>(upTo(r, 5)),
                                                 pick(r, texts), coin(r), {{upTo(r, 2), "0x1"}}));
  std::vector<tp::TokenPermissionChatListItem> channels;
  for (int i = upTo(r, 2); i > 0; --i) channels.push_back({pick(r, chatIds), pick(r, texts)});
  return tp::initTokenPermissionItem(pick(r, std::vector<std::string>{"p1", "p2", "p3"}),
                                     static_cast<tp::TokenPermissionType>(upTo(r, 6)), criteria,
                                     channels, coin(r), coin(r),
                                     static_cast<tp::TokenPermissionState>(upTo(r, 3)));
}

// Nothing here is random: the row is fixed so that the nested check starts from known contents.
// Channel "a" appears twice, so renaming "a" meets two matches, while "c", "k" and "j" meet none.
tp::TokenPermissionItem randomPermissionWithChannels() {
  return tp::initTokenPermissionItem("p1", tp::TokenPermissionType::View, {},
                                     {{"a", "A"}, {"b", "B"}, {"a", "A2"}}, false, false,
                                     tp::TokenPermissionState::Approved);
}

TEST(ChatSectionModelsCheck, TheTokenPermissions) {
  auto model = dispatch::make<tp::TokenPermissionsModel>();
  ModelCheck check(*model);
  auto& m = *model;
  // The same three ids that randomPermission uses. As updateItem draws its target apart from the
  // new item, it can ask to replace "p1" with an item whose id is "p2".
  const auto permissionId = [](Random& r) {
    return pick(r, std::vector<std::string>{"p1", "p2", "p3"});
  };
  check.drive(
      {
          {"setItems",
           [&](Random& r) {
             std::vector<tp::TokenPermissionItem> items;
             for (int i = upTo(r, 3); i > 0; --i) items.push_back(randomPermission(r));
             m.setItems(items);
           }},
          {"addItem", [&](Random& r) { m.addItem(randomPermission(r)); }},
          {"updateItem", [&](Random& r) { m.updateItem(permissionId(r), randomPermission(r)); }},
          {"removeItemById", [&](Random& r) { m.removeItemById(permissionId(r)); }},
      },
      kSteps, kSeed);
  // This check is read before the nested part starts, so its result covers the random sequence
  // alone.
  EXPECT_EQ(check.faults(), Lines{});

  // The nested models of one row, with their own operations.
  m.setItems({randomPermissionWithChannels()});
  // Taken after setItems, which put the single row in place, so front() has a row to return. The
  // pointer is then held through the whole nested drive: it follows the row's channels only while
  // updateItem refills this same list instead of giving the row another.
  auto channels = m.items().front().chatList;
  ModelCheck nested(*channels);
  // The rename goes straight to the nested list, the update comes through the outer model and
  // brings none to two channels. Mixing them makes renames run against a list whose length keeps
  // changing.
  nested.drive({{"renameChannel",
                 [&](Random& r) { channels->renameChannel(pick(r, chatIds), pick(r, texts)); }},
                {"updateItem", [&](Random& r) { m.updateItem("p1", randomPermission(r)); }}},
               kSteps, kSeed);
  EXPECT_EQ(nested.faults(), Lines{});
  model->release();
}

}  // namespace
