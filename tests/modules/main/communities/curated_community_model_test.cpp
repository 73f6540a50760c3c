// The curated community model over the recording fake bridge: add then update by id (one notice
// naming no roles, no count), `popularity` as the row's place, the lookups, the roles' numbering
// and kinds, and reads outside the table.
#include "modules/main/communities/curated_community_model.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "modules/shared/bridge_events.h"
#include "modules/shared/class_table.h"

namespace {

using namespace modules::main::communities;
using modules::shared::token_permissions::TokenPermissionsModel;
using shared_test::dataText;
using shared_test::take;
using Lines = std::vector<std::string>;

// Checks the curated community model through the rows it exposes and the signals it sends. Each
// test starts with a fresh, empty model, adds items built here and then drains the recorded
// signals with take, so every comparison covers just what happened since the previous drain.
// Adding goes by id: an unknown id appends a row and a known one replaces the row where it stands.
CuratedCommunityItem community(const std::string& id, const std::string& name) {
  CuratedCommunityItem item;
  item.id = id;
  item.name = name;
  item.available = true;
  item.members = 12;
  item.permissionModel = dispatch::make<TokenPermissionsModel>();
  return item;
}

class CuratedCommunityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shared_test::fake();
    model = dispatch::make<CuratedCommunityModel>();
    shared_test::clearEvents();
  }
  // Looks the role number up by name, so these checks do not depend on the numbering, which
  // ClassTable pins down separately.
  std::string at(int row, std::string_view role) {
    return dataText(*model, row, curatedCommunityRoles.number(role));
  }
  std::shared_ptr<CuratedCommunityModel> model;
};

TEST_F(CuratedCommunityTest, ClassTable) {
  EXPECT_EQ(shared_test::classTable(CuratedCommunityModel::staticClassInfo()),
            (shared_test::ClassTable{"CuratedCommunityModel",
                                     {"property count: int read getCount notify countChanged"},
                                     {"signal countChanged()"},
                                     {"slot getCount(): int"}}));
  const auto names = shared_test::fake().roleNames(model->vptr());
  // Sixteen roles numbered without a gap run from 257 to 272, which is why 256 and 273 serve as
  // the outside values further down.
  ASSERT_EQ(names.size(), 16u);
  EXPECT_EQ(names.at(258), "available");
  EXPECT_EQ(names.at(259), "name");
  EXPECT_EQ(names.at(266), "popularity");
  EXPECT_EQ(names.at(267), "color");
  EXPECT_EQ(names.at(269), "permissionsModel");
  EXPECT_EQ(names.at(272), "encrypted");
}

TEST_F(CuratedCommunityTest, AKnownIdIsReplacedInPlace) {
  model->addOrUpdateItem(community("0xa", "Alpha"));
  EXPECT_EQ(take(*model), (Lines{"insert 0 0", "countChanged"}));
  CuratedCommunityItem renamed = community("0xa", "Alpha 2");
  renamed.joined = true;
  model->addOrUpdateItem(renamed);
  // Nothing after the colon means that the notice names no roles. There is no countChanged either,
  // as the number of rows is still one.
  EXPECT_EQ(take(*model), (Lines{"dataChanged 0 0:"}));
  EXPECT_EQ(model->getCount(), 1);
  EXPECT_EQ(at(0, "name"), "Alpha 2");
  EXPECT_EQ(at(0, "joined"), "true");
  // The row takes the new item's permissions model.
  const auto object = shared_test::fake().data(model->vptr(), 0, 269);
  // Stops the test before std::get, which throws when the variant holds another kind.
  ASSERT_TRUE(std::holds_alternative<const void*>(object));
  EXPECT_EQ(std::get<const void*>(object), renamed.permissionModel->vptr());
  // The same item again is still announced.
  model->addOrUpdateItem(renamed);
  EXPECT_EQ(take(*model), (Lines{"dataChanged 0 0:"}));
}

TEST_F(CuratedCommunityTest, PopularityIsTheOrderOfFirstArrival) {
  for (const char* id : {"0xa", "0xb", "0xc"}) model->addOrUpdateItem(community(id, id));
  // Drops the three inserts so that the next check sees the update alone.
  take(*model);
  model->addOrUpdateItem(community("0xb", "Beta"));
  EXPECT_EQ(take(*model), (Lines{"dataChanged 1 1:"}));
  // Updating "0xb" does not move it: the rows still read 0, 1, 2.
  for (int row = 0; row < 3; ++row) EXPECT_EQ(at(row, "popularity"), std::to_string(row));
  EXPECT_EQ(at(1, "id"), "0xb");
  EXPECT_EQ(model->findIndexById("0xb"), 1);
  // The lookup is case-sensitive, and an id that is not found gives -1.
  EXPECT_EQ(model->findIndexById("0xB"), -1);
  EXPECT_EQ(model->findIndexById(""), -1);
}

TEST_F(CuratedCommunityTest, EmptyModelAndReadsOutsideTheTable) {
  EXPECT_EQ(model->findIndexById("0xa"), -1);
  EXPECT_EQ(model->findIndexById(""), -1);
  model->addOrUpdateItem(community("0xa", "Alpha"));
  // The pairs probe one below the first role, one past the last, the row after the single one
  // held, and a negative row.
  for (const auto& [row, role] : {std::pair{0, 256}, {0, 273}, {1, 257}, {-1, 259}}) {
    EXPECT_EQ(dataText(*model, row, role), "<none>") << row << " " << role;
  }
  // Read as the raw variant, because dataText would turn a bool into text and hide its kind.
  const auto available = shared_test::fake().data(model->vptr(), 0, 258);
  ASSERT_TRUE(std::holds_alternative<bool>(available));
  EXPECT_TRUE(std::get<bool>(available));
  EXPECT_EQ(dataText(*model, 0, 259), "Alpha");
  EXPECT_EQ(at(0, "members"), "12");
}

}  // namespace
