/*
 * Tests the section list model against a fake of the Qt bridge, through its C++ methods, its slots
 * and the data callback the bridge calls. The fixture supplies a fresh model and an empty event
 * log; a typical test then changes the model and compares the events taken from the log with the
 * expected lines, order included. Taking events consumes them, so a later check sees only what
 * happened since. The helpers build rows and members whose lists are separate objects, which the
 * tests of copying and updating depend on. Event lines carry role numbers, so a renumbered role
 * breaks the expected texts.
 */
#include "modules/main/section_model.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/json/json_node.h"
#include "dispatch/dos_api.h"
#include "dispatch/role_tables.h"
#include "dispatch/slot_call.h"
#include "modules/main/section_rows.h"
#include "modules/shared/bridge_events.h"

namespace {

using dispatch_test::callSlot;
using dispatch_test::params;
using modules::main::SectionItem;
using modules::main::SectionModel;
using modules::main::SectionType;
using modules::shared::MemberItem;
using modules::shared::MemberRole;
using modules::shared::TokenModel;
using modules::shared::member_model::Model;
using shared_test::dataText;
using shared_test::fake;
using shared_test::take;
using shared_test::takeAll;
using Lines = std::vector<std::string>;

// Names are looked up here, while many expected events spell out the numbers; the 37 roles run
// from 257 ("id") to 293 ("tokensLoading").
constexpr const dispatch::RoleTable& roles = modules::main::sectionRoles;

// Makes a new object on every call, so two lists built from the same keys share no member, and a
// name changed in one cannot show up in the other.
std::shared_ptr<MemberItem> member(const std::string& key, const std::string& name = "") {
  return main_test::memberRow(key, name);
}

// Keeps the order and any repeated key: {"d", "x", "c", "d", "y"} gives five objects, two of them
// with the key "d".
std::vector<std::shared_ptr<MemberItem>> members(std::initializer_list<const char*> keys) {
  std::vector<std::shared_ptr<MemberItem>> out;
  for (const char* key : keys) out.push_back(member(key));
  return out;
}

// An enabled row with its own (empty) member list and token model.
SectionItem section(const std::string& id, SectionType type = SectionType::Community) {
  // Two calls with the same id give equal plain fields but different list objects, which lets a
  // test pass new members for an existing row.
  SectionItem item = main_test::sectionRow(id, type);
  item.membersModel = dispatch::make<Model>();
  item.communityTokensModel = dispatch::make<TokenModel>();
  return item;
}

// A row whose every field differs from the defaults.
SectionItem fullSection() {
  // The section type stays Community (3), so a full row can stand in for a row made by section()
  // without a change of type.
  SectionItem item = section("0xc0");
  // The quotes here and in the tags make the JSON test go through escaping.
  item.name = "Cats \"the\" club";
  item.memberRole = MemberRole::Admin;
  item.isControlNode = true;
  item.description = "All about cats";
  item.introMessage = "Hello";
  item.outroMessage = "Bye";
  item.image = "thumb";
  item.bannerImageData = "banner";
  item.icon = "cat";
  item.color = "#ff0000";
  item.tags = R"(["Pets"])";
  item.hasNotification = true;
  item.notificationsCount = 7;
  item.active = true;
  // section() turns this on, so false is the value that makes an update announce role 273.
  item.enabled = false;
  item.joined = true;
  item.spectated = true;
  item.canJoin = true;
  item.canManageUsers = true;
  item.canRequestAccess = true;
  item.isMember = true;
  item.isBanned = true;
  item.access = 3;
  item.ensOnly = true;
  item.muted = true;
  item.joinedMembersCount = 42;
  item.historyArchiveSupportEnabled = true;
  item.pinMessageAllMembersEnabled = true;
  item.encrypted = true;
  item.isPendingOwnershipRequest = true;
  item.activeMembersCount = 5;
  item.membersLoaded = true;
  item.tokensLoading = true;
  return item;
}

// Decimal text, the form in which roles appear in event lines.
std::string role(std::string_view name) {
  return std::to_string(roles.number(name));
}

// Row order with repeated ids kept, so a comparison shows both position and duplicates.
std::vector<std::string> ids(const SectionModel& model) {
  std::vector<std::string> out;
  for (const auto& item : model.items()) out.push_back(item.id);
  return out;
}

std::vector<std::string> keys(const Model& list) {
  std::vector<std::string> out;
  for (const auto& item : list.items()) out.push_back(item->pubKey);
  return out;
}

// What a data request leaves in the result the bridge passed (holding "as passed").
std::string rawData(const SectionModel& model, int row, bool valid, int role) {
  // Calls the model's data callback directly with its own self pointer, so row, index validity and
  // role can be out of range. The result starts with a known text: a callback that leaves it alone
  // can be told from one that writes an empty value. The text has to be read before the variant is
  // deleted.
  const auto object = fake().object(model.vptr());
  void* index = fake().makeIndex(row, 0, valid);
  void* result = fake().makeVariant(std::string("as passed"));
  object->modelCallbacks->data(object->self, static_cast<DosQModelIndex*>(index), role,
                               static_cast<DosQVariant*>(result));
  std::string text = shared_test::render(fake().variantValue(result));
  dispatch::dosApi().dos_qvariant_delete(static_cast<DosQVariant*>(result));
  dispatch::dosApi().dos_qmodelindex_delete(static_cast<DosQModelIndex*>(index));
  return text;
}

class SectionModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The returned fake is not needed here; the call comes first so that the fake is there before
    // the model is made.
    fake();
    model = dispatch::make<SectionModel>();
    // Drops whatever was logged up to here, so the first events a test takes come from its own
    // calls.
    shared_test::clearEvents();
  }
  // Errors recorded by the fake fail any test of this fixture, even one that never looks at them.
  void TearDown() override { EXPECT_EQ(fake().errors(), Lines{}); }

  std::shared_ptr<SectionModel> model;
};

// Contrasts the calls that check for a present id (addItem, insertItem) with addItems, which does
// not. Event ranges include both ends.
TEST_F(SectionModelTest, AddingRows) {
  model->addItem(section("a"));
  EXPECT_EQ(take(*model), (Lines{"insert 0 0", "countChanged"}));
  SectionItem again = section("a");
  // A different name shows that the present row is kept rather than overwritten.
  again.name = "Other";
  model->addItem(again);  // a present id: nothing at all
  EXPECT_EQ(take(*model), Lines{});
  EXPECT_EQ(model->items()[0].name, "Name a");

  model->addItems({});
  EXPECT_EQ(take(*model), Lines{});
  model->addItems({section("b"), section("c"), section("a")});  // ids are not checked
  // One insertion and one count signal for the whole batch: three rows after the single existing
  // one take positions 1 to 3.
  EXPECT_EQ(take(*model), (Lines{"insert 1 3", "countChanged"}));
  EXPECT_EQ(ids(*model), (Lines{"a", "b", "c", "a"}));
  EXPECT_EQ(callSlot(*model, "getCount").toInt64(), 4);
  EXPECT_EQ(fake().rowCount(model->vptr()), 4);

  model->insertItem(section("b"), 0);  // present: nothing, whatever the position
  EXPECT_EQ(take(*model), Lines{});
  // There are four rows before this call and five after it, so position 5 in the next call is the
  // end of the list.
  model->insertItem(section("d"), 1);
  model->insertItem(section("e"), 5);  // the count appends
  EXPECT_EQ(take(*model), (Lines{"insert 1 1", "countChanged", "insert 5 5", "countChanged"}));
  EXPECT_EQ(ids(*model), (Lines{"a", "d", "b", "c", "a", "e"}));

  auto empty = dispatch::make<SectionModel>();
  empty->insertItem(section("x"), 0);
  EXPECT_EQ(take(*empty), (Lines{"insert 0 0", "countChanged"}));
  EXPECT_EQ(ids(*empty), Lines{"x"});
  empty->removeItem("missing");
  EXPECT_EQ(take(*empty), Lines{});
  empty->removeItem("x");  // the last row
  EXPECT_EQ(take(*empty), (Lines{"remove 0 0", "countChanged"}));
  EXPECT_TRUE(empty->items().empty());
}

// Rows are w1, w2, two with an empty id, and p, at positions 0 to 4. Both wallets and both empty
// ids are there to show that the earlier row wins.
TEST_F(SectionModelTest, LookupsTakeTheFirstMatch) {
  SectionItem firstWallet = section("w1", SectionType::Wallet);
  firstWallet.enabled = false;
  SectionItem firstEmpty = section("", SectionType::Chat);  // the empty id is an ordinary key
  firstEmpty.name = "First empty";
  SectionItem secondEmpty = section("", SectionType::Chat);
  secondEmpty.name = "Second empty";
  model->addItems({firstWallet, section("w2", SectionType::Wallet), firstEmpty, secondEmpty,
                   section("p", SectionType::ProfileSettings)});

  EXPECT_EQ(model->getItemById("").name, "First empty");
  EXPECT_EQ(model->getItemIndex(""), 2);
  EXPECT_EQ(model->getItemIndex("p"), 4);
  EXPECT_EQ(model->getItemIndex("P"), -1);  // exact bytes
  EXPECT_TRUE(model->hasItem("w2"));
  EXPECT_FALSE(model->hasItem("w"));
  // A missing id gives a default item rather than an error. Its id is empty, just like that of a
  // real row with an empty id, so the id alone cannot tell the two apart; getItemIndex answers -1
  // for a missing row.
  EXPECT_EQ(model->getItemById("none").id, "");
  EXPECT_EQ(model->getItemBySectionType(SectionType::Wallet).id, "w1");
  EXPECT_EQ(model->getItemBySectionType(SectionType::ProfileSettings).id, "p");
  // The default item reports HomePage as its type although no such row exists, so the type of the
  // result does not prove a match.
  EXPECT_EQ(model->getItemBySectionType(SectionType::Browser).sectionType, SectionType::HomePage);

  // The type is a plain integer because the slot takes a number, which may match no section type,
  // such as -1 or 11.
  struct Case {
    std::int64_t sectionType;
    bool enabled;
  };
  const Case cases[] = {
      {1, false},   // two Wallet rows: only the first counts
      {4, true},    // ProfileSettings
      {10, false},  // no Browser row
      {-1, false},  // no section type at all
      {11, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sectionType);
    EXPECT_EQ(callSlot(*model, "getItemEnabledBySectionType", params(c.sectionType)).toBool(),
              c.enabled);
  }
  // A row found by type whose id is empty counts as none.
  EXPECT_FALSE(model->getItemEnabledBySectionType(static_cast<int>(SectionType::Chat)));
  // The Chat row above is enabled too, so its empty id alone makes the answer false; this row has
  // the id "p" and answers true.
  EXPECT_TRUE(model->getItemEnabledBySectionType(static_cast<int>(SectionType::ProfileSettings)));

  EXPECT_EQ(callSlot(*model, "getSectionNameById", params("p")).toString(), "Name p");
  EXPECT_EQ(callSlot(*model, "getSectionNameById", params("none")).toString(), "");
}

TEST_F(SectionModelTest, JsonOfOneSection) {
  model->addItem(fullSection());
  // Comparing the whole text fixes the key order as well as the values. Two keys differ from their
  // fields: "amIBanned" holds isBanned and "nbMembers" holds joinedMembersCount. The tags go out
  // as an escaped string, not as an array.
  const std::string text = callSlot(*model, "getSectionByIdJson", params("0xc0")).toString();
  EXPECT_EQ(text,
            R"({"id":"0xc0","name":"Cats \"the\" club","memberRole":4,"isControlNode":true,)"
            R"("description":"All about cats","introMessage":"Hello","outroMessage":"Bye",)"
            R"("image":"thumb","bannerImageData":"banner","icon":"cat","color":"#ff0000",)"
            R"("tags":"[\"Pets\"]","hasNotification":true,"notificationsCount":7,"active":true,)"
            R"("enabled":false,"joined":true,"spectated":true,"canJoin":true,)"
            R"("canManageUsers":true,"canRequestAccess":true,"isMember":true,"amIBanned":true,)"
            R"("access":3,"ensOnly":true,"nbMembers":42,"encrypted":true})");
  // Parsing the text back shows that the escaped quotes leave valid JSON, with 27 keys at the top
  // level.
  EXPECT_EQ(core::json::JsonNode::parse(text).size(), 27u);
  // An unknown id gives an empty string, not an empty JSON object, so a caller has to check before
  // parsing.
  EXPECT_EQ(callSlot(*model, "getSectionByIdJson", params("none")).toString(), "");
}

// Reads the same full row through every role by name, then fixes the numbers of the roles that are
// used as literals.
TEST_F(SectionModelTest, EveryRoleReadsItsField) {
  const SectionItem item = fullSection();
  model->addItem(item);
  struct Case {
    const char* role;
    std::string value;
  };
  const Case cases[] = {
      {"id", "0xc0"},
      {"sectionType", "3"},
      {"name", "Cats \"the\" club"},
      {"memberRole", "4"},
      {"isControlNode", "true"},
      {"description", "All about cats"},
      {"introMessage", "Hello"},
      {"outroMessage", "Bye"},
      {"image", "thumb"},
      {"bannerImageData", "banner"},
      {"icon", "cat"},
      {"color", "#ff0000"},
      {"tags", R"(["Pets"])"},
      {"hasNotification", "true"},
      {"notificationsCount", "7"},
      {"active", "true"},
      {"enabled", "false"},
      {"joined", "true"},
      {"spectated", "true"},
      {"isMember", "true"},
      {"canJoin", "true"},
      {"canManageUsers", "true"},
      {"canRequestAccess", "true"},
      {"access", "3"},
      {"ensOnly", "true"},
      {"muted", "true"},
      {"allMembers", "<object>"},
      {"joinedMembersCount", "42"},
      {"historyArchiveSupportEnabled", "true"},
      {"pinMessageAllMembersEnabled", "true"},
      {"encrypted", "true"},
      {"communityTokens", "<object>"},
      {"amIBanned", "true"},
      {"isPendingOwnershipRequest", "true"},
      {"activeMembersCount", "5"},
      {"membersLoaded", "true"},
      {"tokensLoading", "true"},
  };
  // Ties the hand-written table to the 37 role names checked at the end, so that a new role needs
  // a case here.
  ASSERT_EQ(std::size(cases), 37u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.role);
    EXPECT_EQ(dataText(*model, 0, roles.number(c.role)), c.value);
  }
  // The two model roles answer the row's own objects; "amIBanned" is the banned flag.
  EXPECT_EQ(roles.number("allMembers"), 283);
  EXPECT_EQ(roles.number("communityTokens"), 288);
  EXPECT_EQ(roles.number("amIBanned"), 289);
  // The table only sees "<object>" for both model roles, so the pointers are compared to tell the
  // two apart. The local item can be used for this because the row holds the same shared objects.
  EXPECT_EQ(std::get<const void*>(fake().data(model->vptr(), 0, 283)), item.membersModel->vptr());
  EXPECT_EQ(std::get<const void*>(fake().data(model->vptr(), 0, 288)),
            item.communityTokensModel->vptr());
  // The flag was true in the table above; turning it off shows that role 289 follows the setter.
  model->setAmIBanned("0xc0", false);
  EXPECT_EQ(dataText(*model, 0, 289), "false");

  const auto names = fake().roleNames(model->vptr());
  // 37 different numbers from 257 to 293 leave no gap, since 293 - 257 + 1 = 37.
  ASSERT_EQ(names.size(), 37u);
  EXPECT_EQ(names.begin()->first, 257);
  EXPECT_EQ(names.rbegin()->first, 293);
}

TEST_F(SectionModelTest, RequestsOutsideTheModelGiveNoValue) {
  model->addItems({section("a"), section("b")});
  // The cases sit just past the limits: 256 and 294 on either side of the roles, rows -1 and 2 on
  // either side of the two rows, and an invalid index whose row and role would otherwise be fine.
  struct Case {
    const char* what;
    int row;
    bool valid;
    int role;
  };
  const Case cases[] = {
      {"role 256", 0, true, 256},       {"role 294", 0, true, 294},
      {"row -1", -1, true, 257},        {"row equal to the count", 2, true, 257},
      {"invalid index", 0, false, 257},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Counting string variants shows that none is even built for a refused request. The variant
    // rawData makes for itself does not enter this count.
    const std::size_t built = fake().countOf("dos_qvariant_create_string");
    EXPECT_EQ(rawData(*model, c.row, c.valid, c.role), "as passed");
    EXPECT_EQ(fake().countOf("dos_qvariant_create_string"), built);
  }
  // The same route with a good request does overwrite the result, so the refusals above do not
  // come from the helper.
  EXPECT_EQ(rawData(*model, 1, true, 257), "b");
}

TEST_F(SectionModelTest, CopiesShareTheMemberListAndTokens) {
  model->addItem(section("a"));
  // The item returned is a copy whose pointers still lead to the row's own models. A member added
  // through it appears in the row at once, while a changed plain field such as the name stays in
  // the copy until updateItem is called.
  const SectionItem copy = model->getItemById("a");
  EXPECT_EQ(copy.membersModel, model->items()[0].membersModel);
  EXPECT_EQ(copy.communityTokensModel, model->items()[0].communityTokensModel);
  copy.membersModel->addItem(member("0x1"));
  EXPECT_EQ(keys(*model->items()[0].membersModel), Lines{"0x1"});
  SectionItem changed = copy;
  changed.name = "Changed";  // the other fields are the row's own
  EXPECT_EQ(model->items()[0].name, "Name a");
}

TEST_F(SectionModelTest, UpdateItemAnnouncesChangedRolesInOrder) {
  model->addItems({section("x"), section("a")});
  shared_test::clearEvents();
  // The cases build on one another: each starts from the row as the previous one left it. The
  // announced roles follow the model's own fixed order, neither the order of assignment nor the
  // numeric one, as 284 comes after 291.
  struct Case {
    const char* what;
    void (*change)(SectionItem&);
    Lines announced;
  };
  const Case cases[] = {
      {"equal item", [](SectionItem&) {}, {}},
      {"name and joined members",
       [](SectionItem& item) {
         // Set before the name on purpose: the name's role is still announced first.
         item.joinedMembersCount = 9;
         item.name = "New";
       },
       {"dataChanged 1 1: " + role("name") + " " + role("joinedMembersCount")}},
      {"active and joined members (284 after 291)",
       [](SectionItem& item) {
         item.joinedMembersCount = 10;
         item.activeMembersCount = 3;
       },
       {"dataChanged 1 1: 291 284"}},
      {"fields it never writes",
       [](SectionItem& item) {
         item.isBanned = true;
         item.membersLoaded = true;
         item.tokensLoading = true;
         item.sectionType = SectionType::Wallet;
       },
       {}},
      {"every editable field",
       [](SectionItem& item) {
         const SectionItem full = fullSection();
         const auto membersModel = item.membersModel;
         item = full;
         // updateItem finds the row by id, so the full row's "0xc0" has to give way to "a". The 30
         // roles expected below leave out id, type, both model roles, the banned flag and the two
         // loading flags.
         item.id = "a";
         item.membersModel = membersModel;
       },
       {"dataChanged 1 1: 259 260 261 262 263 264 265 266 267 268 269 270 271 272 273 274 275 "
        "276 277 278 279 280 281 282 285 286 287 290 291 284"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SectionItem item = model->getItemById("a");
    // The copy shares the row's list, so a new one keeps the given item's list separate from the
    // row's.
    item.membersModel = dispatch::make<Model>();  // no members on either side
    c.change(item);
    // Making the item may log events of its own; only those of updateItem are to be compared.
    shared_test::clearEvents();
    model->updateItem(item);
    EXPECT_EQ(take(*model), c.announced);
  }
  const SectionItem& row = model->items()[1];
  // The last two cases passed true for all three, and the row still has false: these flags change
  // through their own methods.
  EXPECT_FALSE(row.isBanned || row.membersLoaded || row.tokensLoading);
  EXPECT_EQ(row.sectionType, SectionType::Community);
  EXPECT_EQ(row.name, "Cats \"the\" club");
  EXPECT_TRUE(row.pinMessageAllMembersEnabled);

  SectionItem unknown = section("missing");
  unknown.name = "Missing";
  // An unknown id is ignored rather than added, and takeAll shows that no other object reported
  // anything either.
  model->updateItem(unknown);
  EXPECT_EQ(takeAll(), Lines{});
}

TEST_F(SectionModelTest, UpdateItemReconcilesTheMemberList) {
  SectionItem row = section("c");
  row.membersModel->setItems(members({"a", "b", "c"}));
  model->addItem(row);
  const auto list = row.membersModel;
  shared_test::clearEvents();

  SectionItem given = section("c");
  given.membersModel->setItems({member("c", "Carol"), member("b"), member("d")});
  shared_test::clearEvents();
  // From a, b, c to Carol, b, d: "a" leaves row 0, which moves "c" up to row 1, where its new name
  // is announced; "b" is equal and stays silent; "d" goes in at row 2. Members that stay keep
  // their old order, so the result is b, c, d although "c" was given first.
  model->updateItem(given);
  // Removals, then in-place updates, then additions; the list object stays the row's.
  const Lines events = take(*list);
  // Stops the test on a wrong count, since the lines below index into the events.
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0], "remove 0 0");
  EXPECT_EQ(events[1], "countChanged");
  EXPECT_THAT(events[2], testing::StartsWith("dataChanged 1 1:"));  // only Carol changed
  EXPECT_EQ(events[3], "insert 2 2");
  EXPECT_EQ(events[4], "countChanged");
  EXPECT_EQ(model->items()[0].membersModel, list);
  EXPECT_EQ(keys(*list), (Lines{"b", "c", "d"}));
  EXPECT_EQ(list->items()[1]->displayName, "Carol");
  EXPECT_EQ(take(*model), Lines{});  // members are not a role of the section row

  // The same keys: no member is added or removed.
  model->updateItem(given);
  // In-place changes would be acceptable here; an insertion, a removal, a reset or a count signal
  // would not.
  for (const auto& line : take(*list)) EXPECT_THAT(line, testing::StartsWith("dataChanged"));

  // An empty new list resets once; a second one changes nothing.
  SectionItem none = section("c");
  model->updateItem(none);
  // Three members go in a single reset instead of three removals.
  EXPECT_EQ(take(*list), (Lines{"reset", "countChanged"}));
  // This resets the shared pointer, so updateItem has to cope with a null list.
  none.membersModel.reset();  // no list at all counts as an empty one
  model->updateItem(none);
  EXPECT_EQ(takeAll(), Lines{});
  EXPECT_TRUE(list->items().empty());

  // Into an empty list: one insertion.
  model->updateItem(given);
  EXPECT_EQ(take(*list), (Lines{"insert 0 2", "countChanged"}));

  // Another order and a repeated key: membership is by key, not by position.
  SectionItem shuffled = section("c");
  // The list now holds c, b, d. Removing "b" leaves c at 0 and d at 1; "c" gets its default name
  // back; "x" and "y", though apart in the given list, go in together as rows 2 and 3. The second
  // "d" adds nothing.
  shuffled.membersModel->setItems(members({"d", "x", "c", "d", "y"}));
  shared_test::clearEvents();
  model->updateItem(shuffled);
  const Lines moved = take(*list);
  ASSERT_EQ(moved.size(), 5u);
  EXPECT_EQ(moved[0], "remove 1 1");  // "b", the only key not given
  EXPECT_EQ(moved[1], "countChanged");
  EXPECT_THAT(moved[2], testing::StartsWith("dataChanged 0 0:"));  // Carol's name goes back
  EXPECT_EQ(moved[3], "insert 2 3");                               // "x" and "y"
  EXPECT_EQ(moved[4], "countChanged");
  EXPECT_EQ(keys(*list), (Lines{"c", "d", "x", "y"}));
  EXPECT_EQ(list->items()[0]->displayName, "Member c");
}

TEST_F(SectionModelTest, ActiveRows) {
  model->addItems({section("a"), section("b"), section("c")});
  shared_test::clearEvents();
  // Rows that are already inactive are not announced, so the first activation gives one event, for
  // role 272.
  model->setActive("b");
  EXPECT_EQ(take(*model), Lines{"dataChanged 1 1: 272"});
  model->setActive("b");  // the active row: inactive, then active again
  EXPECT_EQ(take(*model), (Lines{"dataChanged 1 1: 272", "dataChanged 1 1: 272"}));
  EXPECT_TRUE(model->items()[1].active);
  model->setActive("c");  // row order: the old row before the new one
  EXPECT_EQ(take(*model), (Lines{"dataChanged 1 1: 272", "dataChanged 2 2: 272"}));
  // An unknown id still clears the active row, which leaves the list with none active.
  model->setActive("none");
  EXPECT_EQ(take(*model), Lines{"dataChanged 2 2: 272"});
  for (const auto& item : model->items()) EXPECT_FALSE(item.active);
}

TEST_F(SectionModelTest, SingleFlagsAndVisibility) {
  model->addItems({section("a"), section("w", SectionType::Browser)});
  shared_test::clearEvents();
  // Pairs a setter with the field it writes and the role it announces, so one loop can put all
  // four through the same three calls.
  struct Case {
    void (SectionModel::*set)(std::string_view, bool);
    bool SectionItem::*field;
    int role;
  };
  const Case cases[] = {
      {&SectionModel::setMuted, &SectionItem::muted, 282},
      {&SectionModel::setTokensLoading, &SectionItem::tokensLoading, 293},
      {&SectionModel::setIsPendingOwnershipRequest, &SectionItem::isPendingOwnershipRequest, 290},
      {&SectionModel::setAmIBanned, &SectionItem::isBanned, 289},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.role);
    ((*model).*c.set)("w", true);
    ((*model).*c.set)("w", true);  // unchanged
    ((*model).*c.set)("none", true);
    // One event for three calls: repeating the value and naming an unknown id both stay silent.
    EXPECT_EQ(take(*model), Lines{"dataChanged 1 1: " + std::to_string(c.role)});
    EXPECT_TRUE(model->items()[1].*c.field);
    EXPECT_FALSE(model->items()[0].*c.field);
  }

  // The visibility signal goes out on every call, even when no row changes or none has the type;
  // only the row event depends on a real change.
  model->setEnabledBySectionType(SectionType::Browser, true);  // already enabled
  EXPECT_EQ(take(*model), Lines{"sectionVisibilityUpdated"});
  model->setEnabledBySectionType(SectionType::Browser, false);
  EXPECT_EQ(take(*model), (Lines{"dataChanged 1 1: 273", "sectionVisibilityUpdated"}));
  model->setEnabledBySectionType(SectionType::Market, false);  // no such row
  EXPECT_EQ(take(*model), Lines{"sectionVisibilityUpdated"});
}

TEST_F(SectionModelTest, NotificationCounts) {
  model->addItems({section("a"), section("b")});
  shared_test::clearEvents();
  // A new row already has no notification and a count of 0, so this changes nothing.
  model->updateNotifications("b", false, 0);  // unchanged
  model->updateNotifications("none", true, 3);
  EXPECT_EQ(takeAll(), Lines{});
  model->updateNotifications("b", true, 3);
  EXPECT_EQ(take(*model), (Lines{"dataChanged 1 1: 270 271", "notificationsCountChanged"}));
  // Only the count moves from 3 to 4, so role 270 is left out of the event.
  model->updateNotifications("b", true, 4);
  EXPECT_EQ(take(*model), (Lines{"dataChanged 1 1: 271", "notificationsCountChanged"}));
  EXPECT_EQ(model->items()[1].notificationsCount, 4);
}

TEST_F(SectionModelTest, MembersAndAirdropAddresses) {
  model->addItems({section("a"), section("b")});
  const auto list = model->items()[1].membersModel;
  shared_test::clearEvents();
  model->setMembers("b", members({"0x1", "0x2"}));
  // takeAll puts a number before each line to tell the objects apart: 0 is the member list, 1 the
  // section model. The list is filled before the row announces membersLoaded (292), so whoever
  // reacts to that role finds the members in place.
  EXPECT_EQ(takeAll(), (Lines{"0 reset", "0 countChanged", "1 dataChanged 1 1: 292"}));
  model->setMembers("b", members({"0x1", "0x2"}));  // announced every time
  EXPECT_EQ(take(*model), Lines{"dataChanged 1 1: 292"});
  EXPECT_TRUE(model->items()[1].membersLoaded);
  model->setMembers("none", members({"0x3"}));
  // The second setMembers left events of the list unread; they must go before the list is checked
  // below.
  shared_test::clearEvents();

  const int airdrop = modules::shared::member_model::roleTable.number("airdropAddress");
  // The pairs are applied in the order given: "0x2" changes row 1, "0x9" matches no member and is
  // skipped, "0x1" changes row 0, and the repeated "0x2" brings an equal address and is not
  // announced again.
  model->setMembersAirdropAddress(
      "b", {{"0x2", "0xaa"}, {"0x9", "0xbb"}, {"0x1", "0xcc"}, {"0x2", "0xaa"}});
  EXPECT_EQ(take(*list), (Lines{"dataChanged 1 1: " + std::to_string(airdrop),
                                "dataChanged 0 0: " + std::to_string(airdrop)}));
  // An address belongs to the member, so the list announces it and the section row stays silent.
  EXPECT_EQ(take(*model), Lines{});
  EXPECT_EQ(list->items()[0]->airdropAddress, "0xcc");
  model->setMembersAirdropAddress("none", {{"0x1", "0xdd"}});
  EXPECT_EQ(takeAll(), Lines{});
}

}  // namespace
