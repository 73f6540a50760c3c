// The chat section's chat list and active item over the recording fake bridge: where a new row
// lands, the exact roles each update reports (and nothing when nothing changed), the active
// row, opening a category, the hidden-for-permissions role, the JSON form, and the category
// edits that move channels without moving rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dispatch/slot_call.h"
#include "modules/main/chat_section/active_item.h"
#include "modules/main/chat_section/model.h"
#include "modules/shared/bridge_events.h"
#include "modules/shared/class_table.h"

namespace modules::main::chat_section {
namespace {

using shared_test::dataText;
using shared_test::take;
using Lines = std::vector<std::string>;

// The literals here are the stored values that the `same` half of the update cases passes back,
// such as "name-a", "#fff", "about", "last" and timestamp 5. Changing one makes that half report a
// role, so both must change together. The default category position -1 is the value for a chat
// outside any category.
ItemPtr chat(const std::string& id, const std::string& categoryId = "", std::int64_t position = 0,
             std::int64_t categoryPosition = -1) {
  return initItem(id, "name-" + id, false, "icon", "#fff", "", "about", 6, MemberRole::None, 5,
                  "last", false, 0, false, false, false, position, categoryId, categoryPosition, 1,
                  false, true, OnlineStatus::Inactive, false, false, false, true, true, true, true,
                  false, false);
}

// A category is an ordinary row whose type is `kCategoryType` and whose category id is its own id.
// That is why updates made by category id reach the heading row as well as its channels. Its own
// position is -1; its place comes from `categoryPosition`.
ItemPtr category(const std::string& id, std::int64_t categoryPosition = 0) {
  return initItem(id, "cat-" + id, false, "", "", "", "", kCategoryType, MemberRole::None, 0, "",
                  false, 0, false, false, false, -1, id, categoryPosition, 0, false, true,
                  OnlineStatus::Inactive, false, false, false, true, true, true, true, false,
                  false);
}

// A channel hidden from a member who may neither view nor post.
ItemPtr hidden(const std::string& id, const std::string& categoryId) {
  // Built as an ordinary chat and then closed, so the row differs from `chat(id, categoryId)` in
  // these three flags alone. The role and everything else stay as `chat` sets them.
  auto item = chat(id, categoryId);
  item->canPost = false;
  item->canView = false;
  item->hideIfPermissionsNotMet = true;
  return item;
}

// Only the id, position and category id are filled in, which are the values the category edits
// below work from. The other fields keep their defaults.
services::chat::ChatDto dto(const std::string& id, std::int64_t position,
                            const std::string& categoryId = "") {
  services::chat::ChatDto chat;
  chat.id = id;
  chat.position = position;
  chat.categoryId = categoryId;
  return chat;
}

// The same row is passed as first and last, so the expected text is a notice covering one row. An
// update that reported a wider range would not match it.
std::string changed(int row, const std::vector<std::string_view>& roles) {
  return shared_test::changedLine(row, row, roles, chatSectionChatList);
}

class ChatListModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shared_test::fake();
    model = dispatch::make<Model>();
    shared_test::clearEvents();
  }
  // Loads rows and throws away the notices this causes, the reset and the count change. What a
  // test takes next comes only from the calls it makes after `fill`.
  void fill(std::vector<ItemPtr> items) {
    model->setItems(std::move(items));
    take(*model);
  }
  std::vector<std::string> ids() const {
    std::vector<std::string> out;
    for (const auto& item : model->items()) out.push_back(item->id);
    return out;
  }
  // Looks the role up by name and reads it through the model's data call, the way a view would, so
  // computed roles can be checked as well as stored ones.
  std::string read(int row, std::string_view role) const {
    return dataText(*model, row, chatSectionChatList.number(role));
  }

  std::shared_ptr<Model> model;
};

TEST_F(ChatListModelTest, ClassTablesAndEmptyAnswers) {
  EXPECT_EQ(shared_test::classTable(Model::staticClassInfo()),
            (shared_test::ClassTable{
                "Model",
                {"property count: int read getCount notify countChanged"},
                {"signal countChanged()"},
                {"slot getCount(): int",
                 "slot changeCategoryOpened(categoryId: QString, opened: bool): void"}}));
  const auto names = shared_test::fake().roleNames(model->vptr());
  // If the 36 roles are numbered without gaps up to 292, they begin at 257, the first number after
  // Qt's own roles. Inserting a role in the middle would shift the later numbers, which the two
  // checks on 290 and 292 would catch.
  ASSERT_EQ(names.size(), 36u);
  EXPECT_EQ(names.at(290), "shouldBeHiddenBecausePermissionsAreNotMet");
  EXPECT_EQ(names.at(292), "permissionsCheckOngoing");
  fill({chat("a")});
  // Two ways to miss: 293 lies one past the last role on a row that exists, and row 1 lies one
  // past the end of a list of one row. Both must answer with no value.
  EXPECT_EQ(dataText(*model, 0, 293), "<none>");
  EXPECT_EQ(dataText(*model, 1, 257), "<none>");
  EXPECT_EQ(read(0, "itemId"), "a");
  EXPECT_EQ(read(0, "isCategory"), "false");
  EXPECT_EQ(read(0, "type"), "6");
  EXPECT_EQ(read(0, "lastMessageText"), "last");
}

TEST_F(ChatListModelTest, WhereANewRowLands) {
  struct Case {
    std::string name;
    ItemPtr item;
    bool atEnd;
    int row;  // -1: not inserted
  };
  // Five rows, the category "k" at row 3.
  const auto start = [] {
    // A lambda rather than one shared list, because items are held by shared pointer and each case
    // should begin with rows no earlier case has touched.
    return std::vector<ItemPtr>{chat("a"), chat("b"), chat("c"), category("k", 3), chat("d")};
  };
  // A category goes to its category position, limited to the range 0 to 5 here. A chat outside
  // categories goes to its own position. A channel goes to its category's row + 1 + its position:
  // with "k" at row 3, position 0 gives row 4 and position 1 gives row 5. With `atEnd` set,
  // position 0 still gives row 5.
  const std::vector<Case> cases = {
      {"a category at its position", category("n", 2), false, 2},
      {"a category past the end", category("n", 9), false, 5},
      {"a category before the start", category("n", -3), false, 0},
      {"a chat at its position", chat("n", "", 1), false, 1},
      {"a channel after its category", chat("n", "k", 0), false, 4},
      {"a channel further into its category", chat("n", "k", 1), false, 5},
      {"a channel at the end", chat("n", "k", 0), true, 5},
      {"a channel without its category row", chat("n", "gone", 0), false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fill(start());
    model->insertItem(c.item, c.atEnd);
    // A channel naming a category that has no row is dropped without a trace: the count stays 5
    // and neither a row notice nor a count notice goes out.
    if (c.row < 0) {
      EXPECT_EQ(model->getCount(), 5);
      EXPECT_EQ(take(*model), Lines{});
      continue;
    }
    // The row is looked up before the notices are compared, so a wrong landing place shows up
    // separately from a wrong notice. The comparison also fixes the order: the insert is told
    // first, then the count.
    EXPECT_EQ(model->indexOfItem("n"), c.row);
    const std::string at = std::to_string(c.row);
    EXPECT_EQ(take(*model), (Lines{"insert " + at + " " + at, "countChanged"}));
  }
}

TEST_F(ChatListModelTest, CountNoticesFollowTheRowNotices) {
  model->setItems({chat("a"), chat("b")});
  EXPECT_EQ(take(*model), (Lines{"reset", "countChanged"}));
  model->removeItemAt(0);
  model->removeItemAt(5);  // outside the rows: nothing
  EXPECT_EQ(take(*model), (Lines{"remove 0 0", "countChanged"}));
  // Emptied by a reset: the count moved, and says so.
  model->clearItems();
  EXPECT_EQ(take(*model), (Lines{"reset", "countChanged"}));
  model->clearItems();  // already empty: the count stays
  // Clearing an empty list still resets the model, but the count notice is held back because 0
  // stays 0.
  EXPECT_EQ(take(*model), Lines{"reset"});
  EXPECT_EQ(model->getCount(), 0);
  EXPECT_EQ(model->getItemById("a"), nullptr);
}

TEST_F(ChatListModelTest, EachUpdateReportsItsRolesAndNothingWhenEqual) {
  struct Case {
    std::string name;
    std::function<void(Model&)> same;  // with the stored values
    // Run twice in a row by the loop: the first run must report `roles`, and the second must be
    // silent because the values are by then the stored ones.
    std::function<void(Model&)> change;
    // The order counts, since the notices are compared as text.
    std::vector<std::string_view> roles;
  };
  const std::vector<Case> cases = {
      {"setName",
       [](Model& m) { m.setName("a", "name-a"); },
       [](Model& m) { m.setName("a", "A"); },
       {"name"}},
      {"renameChat",
       [](Model& m) { m.renameChat("a", "name-a"); },
       [](Model& m) { m.renameChat("a", "A"); },
       {"name", "usesDefaultName"}},
      {"setMuted",
       [](Model& m) { m.setMuted("a", false); },
       [](Model& m) { m.setMuted("a", true); },
       {"muted"}},
      {"setBlocked",
       [](Model& m) { m.setBlocked("a", false); },
       [](Model& m) { m.setBlocked("a", true); },
       {"blocked"}},
      {"setHasUnreadMessages",
       [](Model& m) { m.setHasUnreadMessages("a", false); },
       [](Model& m) { m.setHasUnreadMessages("a", true); },
       {"hasUnreadMessages"}},
      {"setUnreadAndNotifications",
       [](Model& m) { m.setUnreadAndNotifications("a", false, 0); },
       [](Model& m) { m.setUnreadAndNotifications("a", true, 2); },
       {"hasUnreadMessages", "notificationsCount"}},
      {"setLastMessage",
       [](Model& m) { m.setLastMessage("a", "last", 5); },
       [](Model& m) { m.setLastMessage("a", "new", 6); },
       {"lastMessageText", "lastMessageTimestamp"}},
      {"setOnlineStatus",
       [](Model& m) { m.setOnlineStatus("a", OnlineStatus::Inactive); },
       [](Model& m) { m.setOnlineStatus("a", OnlineStatus::Online); },
       {"onlineStatus"}},
      {"setRequiresPermissions",
       [](Model& m) { m.setRequiresPermissions("a", false); },
       [](Model& m) { m.setRequiresPermissions("a", true); },
       {"requiresPermissions"}},
      {"setLocked",
       [](Model& m) { m.setLocked("a", false); },
       [](Model& m) { m.setLocked("a", true); },
       {"locked"}},
      {"setMissingEncryptionKey",
       [](Model& m) { m.setMissingEncryptionKey("a", false); },
       [](Model& m) { m.setMissingEncryptionKey("a", true); },
       {"missingEncryptionKey"}},
      {"setChannelPermissions",
       [](Model& m) { m.setChannelPermissions("a", true, true, true, true); },
       [](Model& m) { m.setChannelPermissions("a", false, false, true, false); },
       {"canView", "canPost", "viewersCanPostReactions", "hideIfPermissionsNotMet",
        "shouldBeHiddenBecausePermissionsAreNotMet"}},
      {"updateNameColorIcon",
       [](Model& m) { m.updateNameColorIcon("a", "name-a", "#fff", "icon"); },
       [](Model& m) { m.updateNameColorIcon("a", "A", "#000", "i2"); },
       {"name", "color", "icon"}},
      {"updateContactDetails",
       [](Model& m) { m.updateContactDetails("a", "name-a", false, "icon", TrustStatus::Unknown); },
       [](Model& m) { m.updateContactDetails("a", "A", true, "i2", TrustStatus::Trusted); },
       {"name", "icon", "trustStatus", "usesDefaultName"}},
      {"updateChannelDetails",
       [](Model& m) { m.updateChannelDetails("a", "name-a", "about", "", "#fff", false); },
       [](Model& m) { m.updateChannelDetails("a", "A", "d", "e", "#000", false); },
       {"name", "description", "emoji", "color"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // "a" is placed second so that the expected row is 1. An update that always reported row 0
    // would pass with a single row but fails here. The rows are rebuilt for each case, so no
    // change carries over to the next.
    fill({chat("b"), chat("a")});
    c.same(*model);
    EXPECT_EQ(take(*model), Lines{});
    c.change(*model);
    EXPECT_EQ(take(*model), Lines{changed(1, c.roles)});
    c.change(*model);
    EXPECT_EQ(take(*model), Lines{});
  }
  // An id no row has changes nothing.
  model->setName("zz", "x");
  // On a row that exists, `deactivateLoader` reports without comparing values, so its silence here
  // comes from the failed lookup alone.
  model->deactivateLoader("zz");
  EXPECT_EQ(take(*model), Lines{});
}

TEST_F(ChatListModelTest, PermissionCheckOngoingIsOnlyCleared) {
  auto item = chat("a");
  item->permissionsCheckOngoing = true;
  fill({item});
  // The first call turns the flag off and reports it; the second finds it already off. Only one
  // notice is expected for the two calls.
  model->clearPermissionsCheckOngoing("a");
  model->clearPermissionsCheckOngoing("a");
  EXPECT_EQ(take(*model), Lines{changed(0, {"permissionsCheckOngoing"})});
}

TEST_F(ChatListModelTest, CategoryWideUpdatesReportEachChangedRow) {
  // This channel is muted beforehand so that muting the whole category has one row to skip. The
  // notices then name rows 0 and 2 but not row 1, and "z" at row 3 stays out because it belongs to
  // no category.
  auto channel = chat("x", "k", 0, 0);
  channel->muted = true;
  fill({category("k", 0), channel, chat("y", "k", 1, 0), chat("z")});
  model->setCategoryMuted("k", true);
  EXPECT_EQ(take(*model), (Lines{changed(0, {"muted"}), changed(2, {"muted"})}));
  model->setCategoryPosition("k", 0);
  EXPECT_EQ(take(*model), Lines{});
  // Moving the category from 0 to 4 rewrites the copy of the position held by each of its
  // channels, so three rows report it.
  model->setCategoryPosition("k", 4);
  EXPECT_EQ(take(*model), (Lines{changed(0, {"categoryPosition"}), changed(1, {"categoryPosition"}),
                                 changed(2, {"categoryPosition"})}));
  // Equal to what is stored by now: the name was never changed and the line above moved the
  // position to 4.
  model->updateCategoryDetails("k", "cat-k", 4);
  model->updateCategoryDetails("z", "other", 9);  // not a category row
  EXPECT_EQ(take(*model), Lines{});
  // Unlike `setCategoryPosition`, this touches the category's own row only. The channels at rows 1
  // and 2 keep category position 4 while the heading goes to 1.
  model->updateCategoryDetails("k", "K", 1);
  EXPECT_EQ(take(*model), Lines{changed(0, {"name", "categoryPosition"})});
}

TEST_F(ChatListModelTest, MarkActiveAndTheLoader) {
  fill({chat("a"), chat("b")});
  // Activating a row also turns its loader on, and both roles go out in one notice. Repeating the
  // call for the active row is silent.
  model->markActive("a");
  EXPECT_EQ(take(*model), Lines{changed(0, {"active", "loaderActive"})});
  model->markActive("a");
  EXPECT_EQ(take(*model), Lines{});
  model->markActive("b");
  // The row that was active loses only `active`, and the notices come in row order, old row 0
  // before new row 1.
  EXPECT_EQ(take(*model), (Lines{changed(0, {"active"}), changed(1, {"active", "loaderActive"})}));
  EXPECT_EQ(read(0, "loaderActive"), "true");  // the old row keeps its view
  EXPECT_EQ(read(1, "loaderActive"), "true");
  // Turns off both the loader and the active flag. The second call has nothing left to turn off
  // and still sends the same notice, so two equal lines are expected.
  model->deactivateLoader("b");
  model->deactivateLoader("b");  // without comparing
  EXPECT_EQ(take(*model), (Lines{changed(1, {"active", "loaderActive"}),
                                 changed(1, {"active", "loaderActive"})}));
  EXPECT_EQ(read(1, "active"), "false");
}

TEST_F(ChatListModelTest, OpeningACategoryStopsAtARowAlreadySo) {
  auto closedChannel = chat("y", "k", 1, 0);
  closedChannel->categoryOpened = false;
  // The rows start out of step on purpose: the category is open while its channel "y" is closed. A
  // call to open "k" meets the open category row first and ends there, so "y" is not brought into
  // line.
  fill({category("k", 0), chat("x", "k", 0, 0), closedChannel});
  // The category row is open already: nothing changes, not even its closed channel.
  dispatch_test::callSlot(*model, "changeCategoryOpened",
                          dispatch_test::params(std::string_view("k"), true));
  EXPECT_EQ(take(*model), Lines{});
  // Closing changes rows 0 and 1; "y" at row 2 was closed from the start and is not reported.
  // After this all three agree, so opening again reports all three.
  model->changeCategoryOpened("k", false);
  EXPECT_EQ(take(*model), (Lines{changed(0, {"categoryOpened"}), changed(1, {"categoryOpened"})}));
  EXPECT_EQ(read(2, "categoryOpened"), "false");
  model->changeCategoryOpened("k", true);
  EXPECT_EQ(take(*model), (Lines{changed(0, {"categoryOpened"}), changed(1, {"categoryOpened"}),
                                 changed(2, {"categoryOpened"})}));
}

TEST_F(ChatListModelTest, HiddenBecausePermissionsAreNotMet) {
  struct Case {
    std::string name;
    std::vector<ItemPtr> rows;
    int row;
    bool hidden;
  };
  // Changes the item it is given and hands the same pointer back, so that a case can be written in
  // one expression.
  const auto privileged = [](ItemPtr item, MemberRole role) {
    item->memberRole = role;
    return item;
  };
  // The owner, admin and token master roles lift the hiding; the moderator role does not. A
  // category is hidden only when it has channels and all of them are hidden: none at all, or one
  // visible channel, keeps it shown. For a category the role is read from its own row, so an
  // admin's category stays although its channel row carries no role.
  const std::vector<Case> cases = {
      {"a hidden chat", {hidden("a", "")}, 0, true},
      {"a chat it may view", {chat("a")}, 0, false},
      {"an owner's hidden chat", {privileged(hidden("a", ""), MemberRole::Owner)}, 0, false},
      {"an admin's", {privileged(hidden("a", ""), MemberRole::Admin)}, 0, false},
      {"a token master's", {privileged(hidden("a", ""), MemberRole::TokenMaster)}, 0, false},
      {"a moderator's", {privileged(hidden("a", ""), MemberRole::ModerateContent)}, 0, true},
      {"a category without channels", {category("k")}, 0, false},
      {"a category all hidden", {category("k"), hidden("a", "k"), hidden("b", "k")}, 0, true},
      {"one channel visible", {category("k"), hidden("a", "k"), chat("b", "k")}, 0, false},
      {"an admin's category",
       {privileged(category("k"), MemberRole::Admin), hidden("a", "k")},
       0,
       false},
  };
  for (const auto& c : cases) {
    fill(c.rows);
    EXPECT_EQ(read(c.row, "shouldBeHiddenBecausePermissionsAreNotMet"), c.hidden ? "true" : "false")
        << c.name;
  }
}

TEST_F(ChatListModelTest, AChannelsHideFlagTellsItsCategoryToo) {
  fill({category("k"), hidden("a", "k"), chat("b", "k")});
  // Turns on the hide flag of "b" while its view permission stays. The category at row 0 is told
  // after the channel, although its answer remains false: the notice means the role should be read
  // again, not that its value differs.
  model->updateChannelDetails("b", "name-b", "about", "", "#fff", true);
  EXPECT_EQ(
      take(*model),
      (Lines{changed(2, {"shouldBeHiddenBecausePermissionsAreNotMet", "hideIfPermissionsNotMet"}),
             changed(0, {"shouldBeHiddenBecausePermissionsAreNotMet"})}));
  EXPECT_EQ(read(0, "shouldBeHiddenBecausePermissionsAreNotMet"), "false");  // b may still view
  // The category's answer moves with its channels' permissions, and it is told.
  model->setChannelPermissions("b", false, false, true, true);
  // The hide flag was already on before this call and is not one of its arguments, yet its role is
  // listed along with the permissions that changed. The category follows in a notice of its own,
  // and this time its answer does turn.
  EXPECT_EQ(take(*model), (Lines{changed(2, {"canView", "canPost", "hideIfPermissionsNotMet",
                                             "shouldBeHiddenBecausePermissionsAreNotMet"}),
                                 changed(0, {"shouldBeHiddenBecausePermissionsAreNotMet"})}));
  EXPECT_EQ(read(0, "shouldBeHiddenBecausePermissionsAreNotMet"), "true");
  // A visible channel joining the category makes it visible again.
  model->insertItem(chat("c", "k", 2), false);
  // Position 2 in the category at row 0 gives row 0 + 1 + 2 = 3. The category's notice comes
  // between the insert and the count change, when the new row is already in the list.
  EXPECT_EQ(take(*model),
            (Lines{"insert 3 3", changed(0, {"shouldBeHiddenBecausePermissionsAreNotMet"}),
                   "countChanged"}));
  EXPECT_EQ(read(0, "shouldBeHiddenBecausePermissionsAreNotMet"), "false");
}

TEST_F(ChatListModelTest, TheJsonFormOfARow) {
  auto admin = chat("a");
  admin->memberRole = MemberRole::Admin;
  // Set to true so that the missing key further down shows the field is left out of the form, not
  // merely skipped for being false.
  admin->missingEncryptionKey = true;
  const auto json = toJsonNode(*admin);
  // 32 keys against 36 roles: the form is not a dump of all roles. Enums such as the member role
  // are written by name, while the chat type stays a number. The first and last keys are checked
  // too, so the order of the fields is part of the form.
  ASSERT_EQ(json.size(), 32u);
  EXPECT_EQ(json.begin().key(), "itemId");
  EXPECT_EQ(json["itemId"], "a");
  EXPECT_EQ(json["memberRole"], "Admin");
  EXPECT_EQ(json["trustStatus"], "Unknown");
  EXPECT_EQ(json["onlineStatus"], "Inactive");
  EXPECT_EQ(json["type"], 6);
  EXPECT_EQ(json["categoryPosition"], -1);
  EXPECT_FALSE(json.contains("lastMessageText"));
  EXPECT_FALSE(json.contains("missingEncryptionKey"));
  EXPECT_EQ((--json.end()).key(), "permissionsCheckOngoing");
}

TEST_F(ChatListModelTest, ChannelsJoinAndLeaveCategoriesWithoutMovingRows) {
  fill({category("k", 1), chat("a", "", 0), chat("b", "k", 0, 1), chat("c", "", 1)});
  // The category id in each entry decides. "a" names "k" and joins it, taking category position 1
  // from the call; "b" names no category and leaves "k", dropping to category position -1. Leaving
  // also reports `categoryOpened`, which joining does not here. "zz" has no row and is passed
  // over.
  model->assignChannelsToCategory({dto("a", 3, "k"), dto("b", 5, ""), dto("zz", 0, "k")}, "k", 1);
  EXPECT_EQ(take(*model),
            (Lines{changed(1, {"position", "categoryId", "categoryPosition"}),
                   changed(2, {"position", "categoryId", "categoryPosition", "categoryOpened"})}));
  EXPECT_EQ(ids(), (Lines{"k", "a", "b", "c"}));
  EXPECT_EQ(read(1, "categoryPosition"), "1");
  EXPECT_EQ(read(2, "categoryPosition"), "-1");

  // Chats move: a new category of no row leaves the chat as it was.
  model->reorderChats({dto("c", 4, "k"), dto("a", 0, "gone"), dto("b", 2, ""), dto("zz", 1)});
  // The notices follow the order of the list passed in, not the rows, so row 3 comes before row 2.
  // "b" was already outside any category and reports its position alone. "a" names a category
  // without a row and keeps both its category "k" and its position 3.
  EXPECT_EQ(take(*model), (Lines{changed(3, {"position", "categoryId", "categoryPosition"}),
                                 changed(2, {"position"})}));
  EXPECT_EQ(read(3, "categoryId"), "k");
  EXPECT_EQ(read(1, "categoryId"), "k");
  EXPECT_EQ(read(1, "position"), "3");

  // The category goes: its listed channels leave it, an unlisted one keeps its id.
  model->removeCategory("k", {dto("a", 7)});
  EXPECT_EQ(take(*model),
            (Lines{"remove 0 0", "countChanged",
                   changed(0, {"position", "categoryId", "categoryPosition", "categoryOpened"})}));
  EXPECT_EQ(ids(), (Lines{"a", "b", "c"}));
  EXPECT_EQ(read(0, "categoryId"), "");
  EXPECT_EQ(read(2, "categoryId"), "k");
}

TEST_F(ChatListModelTest, TheActiveItemReadsTheSharedRow) {
  auto active = dispatch::make<ActiveItem>();
  // With no row set, the getters must answer with empty or zero values instead of reading through
  // a null pointer.
  EXPECT_EQ(active->getId(), "");
  EXPECT_EQ(active->getType(), 0);
  EXPECT_EQ(active->getPosition(), 0);
  EXPECT_FALSE(active->getMuted());

  auto row = chat("a", "", 4);
  row->memberRole = MemberRole::Admin;
  row->notificationsCount = 7;
  fill({row, chat("b")});
  shared_test::clearEvents();
  // Hands over the model's own row, not a copy, which is why `setMuted` on the model shows at once
  // in the active item. Setting the item sends no `idChanged`; only the reset below does.
  active->setItem(model->getItemById("a"));
  EXPECT_EQ(take(*active), Lines{});
  model->setMuted("a", true);
  EXPECT_TRUE(active->getMuted());
  // Called by slot name as QML would, so the role arrives as the plain number 4 and not as the
  // enum.
  EXPECT_EQ(dispatch_test::callSlot(*active, "getMemberRole").toInt64(), 4);
  EXPECT_EQ(dispatch_test::callSlot(*active, "getNotificationCount").toInt64(), 7);
  EXPECT_EQ(dispatch_test::callSlot(*active, "getPosition").toInt64(), 4);

  // The row leaves the list; the active item still reads it.
  model->removeItemAt(model->indexOfItem("a"));
  // The active item shares ownership of the row, so removing it from the list does not end its
  // life.
  EXPECT_EQ(active->getId(), "a");
  EXPECT_EQ(dispatch_test::callSlot(*active, "getName").toString(), "name-a");
  EXPECT_EQ(take(*active), Lines{});

  active->resetItem();
  EXPECT_EQ(take(*active), Lines{"idChanged"});
  EXPECT_EQ(active->getId(), "");
  EXPECT_EQ(active->getType(), 0);
}

TEST_F(ChatListModelTest, ARepeatedIdFindsItsFirstRowUntilThatRowGoes) {
  fill({chat("a"), chat("b"), chat("a")});
  EXPECT_EQ(model->indexOfItem("a"), 0);
  // Removing the first "a" must bring the second one forward: the rows are now "b", "a", so the
  // lookup of "a" moves to row 1. Forgetting the id along with the removed row would lose a row
  // that is still there.
  model->removeItemAt(0);
  EXPECT_EQ(model->indexOfItem("b"), 0);
  EXPECT_EQ(model->indexOfItem("a"), 1);
  EXPECT_EQ(model->getItemById("a"), model->items()[1]);
  // Inserted ahead of the surviving "a", the new row takes over the lookup, and "b" moves on to
  // row 1.
  model->insertItem(chat("a", "", 0), false);
  EXPECT_EQ(model->indexOfItem("a"), 0);
  EXPECT_EQ(model->indexOfItem("b"), 1);
  take(*model);
  // Every row of the id turns active.
  model->markActive("a");
  EXPECT_EQ(take(*model), (Lines{changed(0, {"active", "loaderActive"}),
                                 changed(2, {"active", "loaderActive"})}));
  // Removed from the back so that row 0 keeps its number for the second removal.
  model->removeItemAt(2);
  model->removeItemAt(0);
  EXPECT_EQ(model->indexOfItem("a"), -1);
  EXPECT_EQ(model->indexOfItem("b"), 0);
}

TEST_F(ChatListModelTest, TheActiveRowLeavesWithItsRowOrItsLoader) {
  fill({chat("a"), chat("b"), chat("c")});
  model->markActive("a");
  model->removeItemAt(0);
  take(*model);
  model->markActive("b");
  // One notice only: the active row "a" has left the list, so there is no old row to turn off. A
  // remembered row number would have pointed at "b", which now stands at row 0.
  EXPECT_EQ(take(*model), Lines{changed(0, {"active", "loaderActive"})});
  model->deactivateLoader("b");
  take(*model);
  model->markActive("c");
  // The loader call had already cleared "b", so the switch to "c" must not report row 0 again.
  EXPECT_EQ(take(*model), Lines{changed(1, {"active", "loaderActive"})});
  // A row that comes in active is one of the active rows.
  auto active = chat("d", "", 0);
  active->active = true;
  model->insertItem(active, false);
  take(*model);
  // No row has an empty id, so this only turns rows off. The rows are now "d", "b", "c", and both
  // active ones, the inserted "d" and the earlier "c", are told.
  model->markActive("");
  EXPECT_EQ(take(*model), (Lines{changed(0, {"active"}), changed(2, {"active"})}));
  // A reset reads which of its rows come in active.
  auto again = chat("f");
  again->active = true;
  model->setItems({chat("e"), again});
  take(*model);
  model->markActive("e");
  EXPECT_EQ(take(*model), (Lines{changed(0, {"active", "loaderActive"}), changed(1, {"active"})}));
}

// Random inserts, removals, resets and switches of the active row from a fixed seed, over ids
// that repeat: after each, every lookup finds the first row of its id, and a switch tells
// exactly the rows whose flag turned, in row order.
TEST_F(ChatListModelTest, LookupsAndTheActiveRowFollowEveryChangeOfTheRows) {
  // Few ids over many steps make repeats and misses frequent. `someRows` draws from the first four
  // only; the other two come in through single inserts, so despite its name "gone" can be present.
  const std::vector<std::string> pool = {"a", "b", "c", "k", "m", "gone"};
  // A fixed seed makes a failing step repeatable with the same standard library; the distribution
  // used below may give other numbers with another one.
  std::mt19937 random(20261228);
  const auto pick = [&](std::size_t n) {
    // `n` must be at least 1, as `n - 1` wraps round for an unsigned 0. The callers that use the
    // row count add 1 or 2 to it for this reason.
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  const auto someRows = [&] {
    std::vector<ItemPtr> rows;
    for (std::size_t n = pick(6); n > 0; --n) rows.push_back(chat(pool[pick(4)]));
    return rows;
  };
  fill(someRows());
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE(step);
    const auto count = static_cast<std::int64_t>(model->getCount());
    const std::string id = pool[pick(pool.size())];
    std::vector<bool> before;
    // The flags are noted before the step because the expected notices depend on which rows turn.
    // `markActive` moves no rows, so these entries still line up with the rows when they are
    // compared.
    for (const auto& row : model->items()) before.push_back(row->active);
    take(*model);
    switch (pick(8)) {
      case 0:
      case 1: {
        // The position runs from 0 to count + 1, so it can also lie past the end. About one row in
        // four comes in already active, which lets several rows be active at once.
        auto row =
            chat(id, "", static_cast<std::int64_t>(pick(static_cast<std::size_t>(count) + 2)));
        row->active = pick(4) == 0;
        model->insertItem(row, false);
        break;
      }
      case 2:
        model->insertItem(category("k", static_cast<std::int64_t>(pick(3))), false);
        break;
      case 3:
        // Without a category row "k" this insert does nothing, which is a state the lookups must
        // survive too.
        model->insertItem(chat(id, "k", static_cast<std::int64_t>(pick(3))), pick(2) == 0);
        break;
      case 4:
      case 5:
        // The row can equal the count, one past the last, and then nothing may be removed.
        model->removeItemAt(static_cast<int>(pick(static_cast<std::size_t>(count) + 1)));
        break;
      case 6:
        if (pick(4) == 0)
          model->clearItems();
        else
          model->setItems(someRows());
        break;
      default: {
        model->markActive(id);
        Lines expected;
        for (std::size_t row = 0; row < model->items().size(); ++row) {
          const bool active = model->items()[row]->id == id;
          EXPECT_EQ(model->items()[row]->active, active);
          // A row that was active and stays so gets no notice. One that turns active is expected
          // to report `loaderActive` as well, even if its loader was still on from an earlier
          // turn.
          if (active == before[row]) continue;
          expected.push_back(active ? changed(static_cast<int>(row), {"active", "loaderActive"})
                                    : changed(static_cast<int>(row), {"active"}));
        }
        EXPECT_EQ(take(*model), expected);
        // Leaves some steps with no active row for the next switch. It runs after the comparison,
        // and its notices are dropped by the `take` at the start of the next step.
        if (pick(3) == 0) model->deactivateLoader(id);
      }
    }
    for (const auto& wanted : pool) {
      const auto& rows = model->items();
      // A plain search from the front gives the answer the model's lookup must match, including -1
      // and null for an id without a row.
      const auto first = std::find_if(rows.begin(), rows.end(),
                                      [&](const ItemPtr& row) { return row->id == wanted; });
      const int row = first == rows.end() ? -1 : static_cast<int>(first - rows.begin());
      // Stops the test at the first wrong row number, since later steps would only repeat the
      // failure. The item check after it compares pointers, so a different row with the same id
      // does not pass.
      ASSERT_EQ(model->indexOfItem(wanted), row) << wanted;
      EXPECT_EQ(model->getItemById(wanted), first == rows.end() ? nullptr : *first);
    }
  }
}

TEST(ActiveItemTable, ThirteenReadOnlyPropertiesOnlyIdNotified) {
  const auto table = shared_test::classTable(ActiveItem::staticClassInfo());
  EXPECT_EQ(table.signals, Lines{"signal idChanged()"});
  // Each of the 13 properties is matched by one getter slot. Only the id carries a notify signal,
  // so a change in another value, such as the count at index 8, is not announced by this object.
  ASSERT_EQ(table.slots.size(), 13u);
  EXPECT_EQ(table.slots.front(), "slot getId(): QString");
  EXPECT_EQ(table.slots[8], "slot getNotificationCount(): qlonglong");
  EXPECT_EQ(table.slots.back(), "slot getPermissionsCheckOngoing(): bool");
  ASSERT_EQ(table.properties.size(), 13u);
  EXPECT_EQ(table.properties[0], "property id: QString read getId notify idChanged");
  EXPECT_EQ(table.properties[8], "property notificationCount: qlonglong read getNotificationCount");
}

}  // namespace
}  // namespace modules::main::chat_section
