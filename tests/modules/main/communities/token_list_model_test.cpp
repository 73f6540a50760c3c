// The token list model over the recording fake bridge: appending (nothing for no items, one
// insertion for several), replacing, the exact lookup by symbol and community, and the roles
// that repeat a field or read outside the table.
#include "modules/main/communities/token_list_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/shared/bridge_events.h"
#include "modules/shared/class_table.h"

namespace {

using namespace modules::main::communities;
using shared_test::dataText;
using shared_test::take;
using Lines = std::vector<std::string>;

// The texts are derived from the symbol, so "A" gives key "key-A", name "Name A" and image
// "img-A", and two calls with the same symbol and community give equal items. The remaining values
// are the same for all tokens made here.
TokenListItem token(const std::string& symbol, const std::string& communityId = "") {
  return initTokenListItem("key-" + symbol, "Name " + symbol, symbol, "img-" + symbol, 2,
                           communityId, "1000", false, 18, 1);
}

class TokenListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shared_test::fake();
    model = dispatch::make<TokenListModel>();
    // Events from building the model are dropped, so the first take() of a test starts empty.
    shared_test::clearEvents();
  }
  std::shared_ptr<TokenListModel> model;
};

TEST_F(TokenListTest, ClassTable) {
  EXPECT_EQ(shared_test::classTable(TokenListModel::staticClassInfo()),
            (shared_test::ClassTable{"TokenListModel",
                                     {"property count: int read getCount notify countChanged"},
                                     {"signal countChanged()"},
                                     {"slot getCount(): int"}}));
  const auto names = shared_test::fake().roleNames(model->vptr());
  ASSERT_EQ(names.size(), 12u);
  EXPECT_EQ(names.at(259), "shortName");
  EXPECT_EQ(names.at(262), "icon");
  EXPECT_EQ(names.at(268), "privilegesLevel");
  EXPECT_EQ(model->getCount(), 0);
}

TEST_F(TokenListTest, AppendingAndReplacing) {
  // An empty append announces neither an insertion nor the count.
  model->addItems({});
  EXPECT_EQ(take(*model), Lines{});
  model->addItems({token("A"), token("B")});
  EXPECT_EQ(take(*model), (Lines{"insert 0 1", "countChanged"}));
  // Three items after the first two fill rows 2 to 4 and are announced as one range, with one
  // count signal. The second "A" is kept as row 4 beside the one in row 0.
  model->addItems({token("C"), token("D"), token("A")});  // no duplicate check
  EXPECT_EQ(take(*model), (Lines{"insert 2 4", "countChanged"}));
  EXPECT_EQ(model->getCount(), 5);
  EXPECT_EQ(dataText(*model, 4, 260), "A");

  model->setItems({token("X")});
  EXPECT_EQ(take(*model), (Lines{"reset", "countChanged"}));
  model->setItems({token("Y")});  // the count stays, it is announced anyway
  EXPECT_EQ(take(*model), (Lines{"reset", "countChanged"}));
  model->setItems({});
  EXPECT_EQ(take(*model), (Lines{"reset", "countChanged"}));
  EXPECT_EQ(model->getCount(), 0);
}

// Symbol and community must both match on the same row, and case counts. "ABC" without a community
// is not found because its only row belongs to "0xc", while "abc" without one is found in row 0.
TEST_F(TokenListTest, HasItemIsExact) {
  model->setItems({token("abc"), token("ABC", "0xc"), token("DEF")});
  struct Case {
    std::string symbol;
    std::string communityId;
    bool found;
  };
  const Case cases[] = {
      {"ABC", "", false}, {"abc", "", true}, {"ABC", "0xc", true},  {"ABC", "0xC", false},
      {"DEF", "", true},  {"", "", false},   {"DEF", "0xc", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(model->hasItem(c.symbol, c.communityId), c.found) << c.symbol << "/" << c.communityId;
  }
}

TEST_F(TokenListTest, RolesOfARow) {
  model->setItems({initTokenListItem("k", "Name", "SNT", "icon.png", 3, "0xc", "42", true, 8, 2)});
  // The values stand in role order from 257, so role 259 reads values[2]. The symbol appears twice
  // because shortName (259) and role 260 both show it, and role 261 is the empty color.
  const Lines values = {"k", "Name", "SNT", "SNT",  "",  "icon.png",
                        "3", "0xc",  "42",  "true", "8", "2"};
  for (int role = 257; role <= 268; ++role) {
    EXPECT_EQ(dataText(*model, 0, role), values[role - 257]) << role;
  }
  EXPECT_EQ(shared_test::fake().data(model->vptr(), 0, 261),
            test_support::FakeValue(std::string()));  // color: empty text, not no value
  // One step outside on each side: roles 256 and 269 around the range 257 to 268, and rows 1 and
  // -1 around the only row, 0.
  for (const auto& [row, role] : {std::pair{0, 256}, {0, 269}, {1, 257}, {-1, 257}}) {
    EXPECT_EQ(dataText(*model, row, role), "<none>") << row << " " << role;
  }
}

}  // namespace
