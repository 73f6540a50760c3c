// The notification exemptions list and the history-server list over the recording fake bridge:
// what each role reads, `customized` from the four overrides, the exact roles of each row change,
// and the rows an unknown id leaves alone.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dispatch/role_tables.h"
#include "modules/main/profile_section/notifications/model.h"
#include "modules/main/profile_section/sync/model.h"
#include "modules/shared/bridge_events.h"
#include "modules/shared/class_table.h"

namespace modules::main::profile_section::notifications {
namespace {

using shared_test::dataText;
using shared_test::take;
using Lines = std::vector<std::string>;

// Builds a row whose texts all derive from its id, with overrides at their defaults: not muted,
// "SendAlerts" for personal and global mentions, "TurnOff" for other messages. Tests change a
// single field and know the rest, so a new default has to be matched here.
ExemptionItem item(const std::string& id, ExemptionItemType type = ExemptionItemType::GroupChat) {
  return ExemptionItem{id,   "name-" + id, "image-" + id, "#" + id,     1700000000,
                       type, false,        "SendAlerts",  "SendAlerts", "TurnOff"};
}

// The expected line for a change to one row. Roles are given by name and looked up in the shared
// role table, so the tests don't repeat their numbers.
std::string changed(const std::vector<std::string_view>& roles, int at) {
  return shared_test::changedLine(at, at, roles, dispatch::roles::notificationExemptions);
}

// Each test fills its own model. ids() shows which rows remain and in what order, and read()
// fetches a role by name through the same data call the numeric checks use.
class ExemptionsModel : public ::testing::Test {
 protected:
  void SetUp() override {
    shared_test::fake();
    model = dispatch::make<Model>();
    shared_test::clearEvents();
  }
  Lines ids() const {
    Lines out;
    for (const auto& row : model->items()) out.push_back(row.id);
    return out;
  }
  std::string read(int at, std::string_view role) const {
    return dataText(*model, at, dispatch::roles::notificationExemptions.number(role));
  }

  std::shared_ptr<Model> model;
};

TEST_F(ExemptionsModel, RolesAndWhatEachReads) {
  // The class table is empty: the list adds no property, signal or slot of its own, so everything
  // it offers comes through its roles.
  EXPECT_EQ(shared_test::classTable(Model::staticClassInfo()),
            (shared_test::ClassTable{"Model", {}, {}, {}}));
  const std::map<int, std::string> expected = {{257, "itemId"},
                                               {258, "name"},
                                               {259, "image"},
                                               {260, "color"},
                                               {261, "type"},
                                               {262, "customized"},
                                               {263, "muteAllMessages"},
                                               {264, "personalMentions"},
                                               {265, "globalMentions"},
                                               {266, "otherMessages"},
                                               {267, "joinedTimestamp"}};
  EXPECT_EQ(shared_test::fake().roleNames(model->vptr()), expected);
  auto community = item("c", ExemptionItemType::Community);
  // A zero timestamp must read as "0", an ordinary value, and not as nothing.
  community.joinedTimestamp = 0;
  model->setItems(
      {item("a"), item("b", ExemptionItemType::OneToOneChat), community, item("d"), item("e")});
  // The type role reads as a number: 2 for a group chat, 1 for a one-to-one chat, 0 for a
  // community. Roles 256 and 268 lie just outside the table, and row 5 is one past the five rows;
  // all of these read as nothing.
  const struct {
    int row;
    int role;
    const char* value;
  } cases[] = {{0, 257, "a"},       {0, 258, "name-a"},     {0, 259, "image-a"},
               {0, 260, "#a"},      {0, 261, "2"},          {0, 262, "false"},
               {0, 263, "false"},   {0, 264, "SendAlerts"}, {0, 265, "SendAlerts"},
               {0, 266, "TurnOff"}, {0, 267, "1700000000"}, {1, 261, "1"},
               {2, 261, "0"},       {2, 267, "0"},          {0, 268, "<none>"},
               {0, 256, "<none>"},  {5, 257, "<none>"},     {-1, 257, "<none>"}};
  for (const auto& c : cases)
    EXPECT_EQ(dataText(*model, c.row, c.role), c.value) << c.row << " " << c.role;
}

TEST_F(ExemptionsModel, CustomizedIsAnyOverrideAwayFromTheDefaults) {
  // Every case starts from the default row and changes at most one override, so each of the four
  // is shown to be enough on its own.
  const struct {
    const char* what;
    std::function<void(ExemptionItem&)> change;
    bool customized;
  } cases[] = {
      {"defaults", [](ExemptionItem&) {}, false},
      {"mute", [](ExemptionItem& i) { i.muteAllMessages = true; }, true},
      {"other quietly", [](ExemptionItem& i) { i.otherMessages = "DeliverQuietly"; }, true},
      {"personal off", [](ExemptionItem& i) { i.personalMentions = "TurnOff"; }, true},
      {"global quietly", [](ExemptionItem& i) { i.globalMentions = "DeliverQuietly"; }, true},
      // Compared exactly.
      {"other in lower case", [](ExemptionItem& i) { i.otherMessages = "turnoff"; }, true},
  };
  for (const auto& c : cases) {
    auto row = item("a");
    c.change(row);
    // Replaces the whole list, so nothing from the previous case carries over.
    model->setItems({row});
    EXPECT_EQ(read(0, "customized"), c.customized ? "true" : "false") << c.what;
  }
}

TEST_F(ExemptionsModel, EachChangeNamesOnlyTheRolesThatChanged) {
  model->setItems({item("a"), item("b", ExemptionItemType::Community), item("c")});
  // Drops the lines that filling the list recorded, so the first step can expect none.
  take(*model);
  // The steps run in order on one model. A change is announced with exactly the roles whose value
  // differs. "customized" is computed, so it is named along with an override when it flips, as
  // when "c" leaves the defaults; globalMentions stays as it was there and isn't named. Repeating
  // the same values announces nothing.
  const struct {
    const char* step;
    std::function<void(Model&)> change;
    Lines lines;
  } steps[] = {
      {"the same overrides",
       [](Model& m) { m.updateExemptions("a", false, "SendAlerts", "SendAlerts", "TurnOff"); },
       {}},
      {"mute alone",
       [](Model& m) { m.updateExemptions("a", true, "SendAlerts", "SendAlerts", "TurnOff"); },
       {changed({"muteAllMessages", "customized"}, 0)}},
      {"personal and other",
       [](Model& m) { m.updateExemptions("c", false, "TurnOff", "SendAlerts", "SendAlerts"); },
       {changed({"personalMentions", "otherMessages", "customized"}, 2)}},
      {"a colour alone",
       [](Model& m) { m.updateCommunityDetails("b", "name-b", "image-b", "#fff"); },
       {changed({"color"}, 1)}},
      {"the same details",
       [](Model& m) { m.updateCommunityDetails("b", "name-b", "image-b", "#fff"); },
       {}},
      {"a new name", [](Model& m) { m.updateName("c", "Renamed"); }, {changed({"name"}, 2)}},
      {"the same name", [](Model& m) { m.updateName("c", "Renamed"); }, {}},
      {"unknown ids",
       [](Model& m) {
         // Each of the four ways to change a row by id is tried with an id that isn't listed; none
         // may add a row or emit a line.
         m.removeItemById("x");
         m.updateName("x", "n");
         m.updateCommunityDetails("x", "n", "i", "c");
         m.updateExemptions("x", true, "a", "b", "c");
       },
       {}},
      {"a row added last", [](Model& m) { m.addItem(item("d")); }, {"insert 3 3"}},
      {"the second removed", [](Model& m) { m.removeItemById("b"); }, {"remove 1 1"}},
  };
  for (const auto& s : steps) {
    s.change(*model);
    EXPECT_EQ(take(*model), s.lines) << s.step;
  }
  // Removing "b" from row 1 moves "c" up from row 2, so its new name is read at row 1 below. "a"
  // is still muted and therefore still customized.
  EXPECT_EQ(ids(), (Lines{"a", "c", "d"}));
  EXPECT_EQ(read(1, "itemId"), "c");
  EXPECT_EQ(read(1, "name"), "Renamed");
  EXPECT_EQ(read(0, "customized"), "true");
}

// Ids aren't forced to be unique. Lookups and updates take the first match, so of the two "same"
// rows only row 1 is renamed and row 2 keeps its name.
TEST_F(ExemptionsModel, TheFirstRowOfAnIdIsTheOneFound) {
  // An empty id has no special meaning: it isn't found now because the list is empty, and it is
  // found at row 3 once such a row has been added.
  EXPECT_EQ(model->findIndexForItemId(""), -1);
  model->setItems({item("a"), item("same"), item("same")});
  EXPECT_EQ(model->findIndexForItemId("same"), 1);
  model->updateName("same", "First");
  EXPECT_EQ(model->items()[1].name, "First");
  EXPECT_EQ(model->items()[2].name, "name-same");
  model->addItem(item(""));
  EXPECT_EQ(model->findIndexForItemId(""), 3);
}

// This model has role names but no rows. Known roles 257 and 258 and unknown 259 are each read
// before, at and after row 0, and all must give nothing.
TEST(HistoryServerModel, StaysEmptyAndReadsNothing) {
  shared_test::fake();
  auto model = dispatch::make<sync::Model>();
  EXPECT_EQ(shared_test::fake().roleNames(model->vptr()),
            (std::map<int, std::string>{{257, "name"}, {258, "nodeAddress"}}));
  EXPECT_EQ(model->rowCount(), 0u);
  for (int role : {257, 258, 259})
    for (int row : {-1, 0, 1}) EXPECT_EQ(dataText(*model, row, role), "<none>");
}

}  // namespace
}  // namespace modules::main::profile_section::notifications
