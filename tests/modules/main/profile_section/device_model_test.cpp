// The devices screen's list over the recording fake bridge: its roles, the paired count announced
// once per real change, the exact roles of each row update, and the first of two rows of one id.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dispatch/role_tables.h"
#include "modules/main/profile_section/devices/model.h"
#include "modules/shared/bridge_events.h"
#include "modules/shared/class_table.h"

namespace modules::main::profile_section::devices {
namespace {

using shared_test::dataText;
using shared_test::take;
using Lines = std::vector<std::string>;

// Identity and token are derived from the id, so a value read from the wrong row is recognisable:
// row "a" has "identity-a" and "token-a".
std::shared_ptr<InstallationDto> installation(const std::string& id, bool enabled,
                                              const std::string& name = "") {
  auto record = std::make_shared<InstallationDto>();
  record->id = id;
  record->identity = "identity-" + id;
  record->version = 2;
  record->enabled = enabled;
  record->timestamp = 1700000000;
  record->metadata = {name, "linux", "token-" + id};
  return record;
}

// Each call makes a new record, so rows built this way never share one.
DeviceItem row(const std::string& id, bool enabled, bool current = false) {
  return DeviceItem{installation(id, enabled), current};
}

// The expected event text for an update that covers exactly one row. Roles are given by name and
// looked up in the role table, so the tests need not repeat numbers.
std::string changed(const std::vector<std::string_view>& roles, int at) {
  return shared_test::changedLine(at, at, roles, dispatch::roles::pairedDevices);
}

// Gives each test an empty model of its own, with the events of its construction already dropped.
class DeviceModel : public ::testing::Test {
 protected:
  void SetUp() override {
    shared_test::fake();
    model = dispatch::make<Model>();
    shared_test::clearEvents();
  }
  Lines ids() const {
    Lines out;
    for (const auto& item : model->items()) out.push_back(item.installation->id);
    return out;
  }
  // Reads through the model's data lookup as QML would, not from the item, so the role mapping is
  // tested along with the value.
  std::string read(int at, std::string_view role) const {
    return dataText(*model, at, dispatch::roles::pairedDevices.number(role));
  }

  std::shared_ptr<Model> model;
};

TEST_F(DeviceModel, ClassTableRolesAndWhatEachRoleReads) {
  EXPECT_EQ(shared_test::classTable(Model::staticClassInfo()),
            (shared_test::ClassTable{
                "Model",
                {"property pairedCount: qlonglong read getPairedCount notify pairedCountChanged"},
                {"signal pairedCountChanged()"},
                {"slot getPairedCount(): qlonglong"}}));
  const auto names = shared_test::fake().roleNames(model->vptr());
  const std::map<int, std::string> expected = {
      {257, "installationId"}, {258, "identity"},  {259, "version"},
      {260, "enabled"},        {261, "timestamp"}, {262, "name"},
      {263, "deviceType"},     {264, "fcmToken"},  {265, "isCurrentDevice"}};
  EXPECT_EQ(names, expected);
  // A known role on an empty model has no value to give.
  EXPECT_EQ(dataText(*model, 0, 257), "<none>");
  model->setItems({DeviceItem{installation("a", true, "Laptop"), true}});
  // Roles run from 257 to 265. The numbers 256 and 266 lie just outside at either end and must
  // read as nothing.
  const struct {
    int role;
    const char* value;
  } cases[] = {{256, "<none>"},  {257, "a"},          {258, "identity-a"}, {259, "2"},
               {260, "true"},    {261, "1700000000"}, {262, "Laptop"},     {263, "linux"},
               {264, "token-a"}, {265, "true"},       {266, "<none>"}};
  for (const auto& c : cases) EXPECT_EQ(dataText(*model, 0, c.role), c.value) << c.role;
  // One past the last row and a negative row are both out of range and give no value.
  EXPECT_EQ(dataText(*model, 1, 257), "<none>");
  EXPECT_EQ(dataText(*model, -1, 257), "<none>");
}

TEST_F(DeviceModel, ThePairedCountIsAnnouncedOncePerRealChange) {
  // The steps share one model and run in order, so each count builds on the step before: two
  // enabled rows, three after "d" is paired, two after "a" is unpaired, one after "c" is removed.
  const struct {
    const char* step;
    std::function<void(Model&)> change;
    std::int64_t count;
    Lines lines;
  } steps[] = {
      {"empty stays 0", [](Model& m) { m.setItems({}); }, 0, {"reset"}},
      {"three rows, two enabled",
       [](Model& m) {
         // Two of the three rows are enabled, so the count goes from 0 to 2 and is announced once,
         // after the reset.
         m.setItems({row("a", true), row("b", false), row("c", true)});
       },
       2,
       {"reset", "pairedCountChanged"}},
      {"an unpaired row", [](Model& m) { m.addItem(row("d", false)); }, 2, {"insert 3 3"}},
      {"pairing it",
       [](Model& m) { m.updateItemEnabled("d", true); },
       3,
       {changed({"enabled"}, 3), "pairedCountChanged"}},
      {"pairing it again", [](Model& m) { m.updateItemEnabled("d", true); }, 3, {}},
      {"unpairing the first",
       [](Model& m) { m.updateItemEnabled("a", false); },
       2,
       {changed({"enabled"}, 0), "pairedCountChanged"}},
      {"a name changes no count",
       [](Model& m) { m.updateItemName("c", "Phone"); },
       2,
       {changed({"name"}, 2)}},
      {"the same name again", [](Model& m) { m.updateItemName("c", "Phone"); }, 2, {}},
      {"removing a paired row",
       [](Model& m) { m.removeItemById("c"); },
       1,
       {"remove 2 2", "pairedCountChanged"}},
      {"unknown ids change nothing",
       [](Model& m) {
         // None of the four calls may touch a row, and updateItem() in particular does not append
         // a record whose id is missing.
         m.removeItemById("x");
         m.updateItemEnabled("x", true);
         m.updateItemName("x", "n");
         m.updateItem(installation("x", true));
       },
       1,
       {}},
      {"empty again", [](Model& m) { m.setItems({}); }, 0, {"reset", "pairedCountChanged"}},
  };
  for (const auto& s : steps) {
    s.change(*model);
    EXPECT_EQ(model->getPairedCount(), s.count) << s.step;
    // take() hands over the events and empties the list, so a step is compared with its own
    // events. An empty expectation therefore means that the step was silent.
    EXPECT_EQ(take(*model), s.lines) << s.step;
  }
}

TEST_F(DeviceModel, AReplacedRecordKeepsTheRowsFlagAndNamesSevenRoles) {
  // Row "a" starts unpaired and flagged as the current device, so the replacement can show one
  // value changing and the other staying.
  model->setItems({row("a", false, true), row("b", false)});
  take(*model);
  auto replacement = installation("a", true, "Other name");
  replacement->metadata.deviceType = "ios";
  model->updateItem(replacement);
  // The seven roles are those read from the record, apart from its id. They are named as a block,
  // including version and timestamp, which have the same values in both records. The count goes
  // from 0 to 1 and is announced after the row change.
  EXPECT_EQ(take(*model), (Lines{changed({"identity", "version", "enabled", "timestamp", "name",
                                          "deviceType", "fcmToken"},
                                         0),
                                 "pairedCountChanged"}));
  // The row holds the very record that was passed in, not a copy.
  EXPECT_EQ(model->items()[0].installation, replacement);
  // The flag belongs to the row and not to the record, so swapping the record must leave it alone.
  EXPECT_TRUE(model->items()[0].isCurrentDevice);
  EXPECT_EQ(read(0, "deviceType"), "ios");
  EXPECT_EQ(read(0, "isCurrentDevice"), "true");
}

TEST_F(DeviceModel, RemovingTheMiddleRowKeepsTheOthersInOrder) {
  model->setItems({row("a", true), row("b", true), row("c", true)});
  take(*model);
  model->removeItemById("b");
  EXPECT_EQ(ids(), (Lines{"a", "c"}));
  EXPECT_EQ(take(*model), (Lines{"remove 1 1", "pairedCountChanged"}));
  // After the removal "c" has moved up from row 2 to row 1, and reads must follow.
  EXPECT_EQ(read(1, "installationId"), "c");
}

TEST_F(DeviceModel, TwoRowsOfOneIdActOnTheFirst) {
  auto first = installation("same", false);
  auto second = installation("same", false, "Named");
  // Both records have the same id but differ in name and flag, so each check can tell which of
  // them was used.
  model->setItems({DeviceItem{first, false}, DeviceItem{second, true}});
  EXPECT_EQ(model->findIndexByInstallationId("same"), 0);
  // The second row's name does not make the id set up while the search goes on past the first.
  EXPECT_TRUE(model->isDeviceSetup("same"));
  EXPECT_FALSE(model->isDeviceSetup("other"));
  model->updateItemEnabled("same", true);
  EXPECT_TRUE(first->enabled);
  // Updates stop at the first match and leave the second record as it was.
  EXPECT_FALSE(second->enabled);
  model->updateItemName("same", "First");
  EXPECT_EQ(first->metadata.name, "First");
  EXPECT_EQ(second->metadata.name, "Named");
  model->removeItemById("same");
  ASSERT_EQ(model->items().size(), 1u);
  // Removal takes away one row, not all rows of that id.
  EXPECT_EQ(model->items()[0].installation, second);
  // An empty id is an id like any other.
  model->addItem(row("", false));
  // With one row left, the added one lands at index 1.
  EXPECT_EQ(model->findIndexByInstallationId(""), 1);
  EXPECT_EQ(dispatch::make<Model>()->findIndexByInstallationId("same"), -1);
}

}  // namespace
}  // namespace modules::main::profile_section::devices
