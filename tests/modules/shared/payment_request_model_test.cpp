/*
 * Follows payment requests through their model: they are added by the slot that takes five texts,
 * read back by role name, and removed by row or all at once. The fixture makes a new model for
 * each test and empties the event record afterwards. The tests then drain that record with take,
 * so each comparison covers just the calls since the last one.
 */
#include "modules/shared/payment_request_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge_events.h"
#include "class_table.h"
#include "dispatch/slot_call.h"

namespace {

using modules::shared::payment_request_model::Model;
using modules::shared::payment_request_model::roleTable;
using shared_test::dataText;
using shared_test::take;
using Lines = std::vector<std::string>;

class PaymentRequestModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shared_test::fake();
    model = dispatch::make<Model>();
    shared_test::clearEvents();
  }
  // Each argument gets its own prefix, so two swapped arguments show up as a wrong text: add("2")
  // sends "rcv2", "amt2", "key2", "sym2" and "logo2". Going through callSlot covers the unpacking
  // of the arguments as well.
  void add(const std::string& tag) {
    dispatch_test::callSlot(
        *model, "addPaymentRequest",
        dispatch_test::params("rcv" + tag, "amt" + tag, "key" + tag, "sym" + tag, "logo" + tag));
  }
  // Looks the number up by name, so the checks don't depend on how the roles are numbered.
  std::string at(int row, std::string_view role) {
    return dataText(*model, row, roleTable.number(role));
  }
  std::shared_ptr<Model> model;
};

TEST_F(PaymentRequestModelTest, ClassTable) {
  EXPECT_EQ(shared_test::classTable(Model::staticClassInfo()),
            (shared_test::ClassTable{
                "Model",
                {},
                {},
                {"slot removeItemWithIndex(ind: int): void",
                 "slot addPaymentRequest(receiver: QString, amount: QString, tokenKey: QString, "
                 "symbol: QString, logoUri: QString): void"}}));
}

TEST_F(PaymentRequestModelTest, SlotArgumentsLandInTheirRoles) {
  add("0");
  EXPECT_EQ(take(*model), Lines{"insert 0 0"});
  const std::pair<std::string_view, std::string> cases[] = {
      {"tokenKey", "key0"}, {"symbol", "sym0"},   {"amount", "amt0"},
      {"receiver", "rcv0"}, {"logoUri", "logo0"},
  };
  for (const auto& [role, value] : cases) EXPECT_EQ(at(0, role), value) << role;
  // The slot has no argument for the chain, so the field keeps 0.
  EXPECT_EQ(model->items()[0].chainId, 0);
  // The five roles are 257 to 261; 256 and 262 are the numbers just outside, and row 1 is just
  // past the only row.
  EXPECT_EQ(dataText(*model, 0, 256), "<none>");
  EXPECT_EQ(dataText(*model, 0, 262), "<none>");
  EXPECT_EQ(dataText(*model, 1, 257), "<none>");
}

TEST_F(PaymentRequestModelTest, RemoveAndClear) {
  add("0");
  add("0");  // the same request twice is two rows
  add("2");
  take(*model);
  // With three rows the valid indexes are 0 to 2, so 3 is the first one past the end. These must
  // change nothing and announce nothing.
  const int outside[] = {-1, 3, 100};
  for (int ind : outside) model->removeItemWithIndex(ind);
  EXPECT_TRUE(take(*model).empty());
  dispatch_test::callSlot(*model, "removeItemWithIndex", dispatch_test::params(0));
  EXPECT_EQ(take(*model), Lines{"remove 0 0"});
  // Just one of the two equal requests went, since removal goes by row: the second copy moved up
  // to row 0 and "2" to row 1.
  EXPECT_EQ(at(0, "receiver"), "rcv0");
  EXPECT_EQ(at(1, "receiver"), "rcv2");
  model->clearItems();
  model->clearItems();  // an empty model is reset all the same
  EXPECT_EQ(take(*model), (Lines{"reset", "reset"}));
  EXPECT_EQ(model->rowCount(), 0u);
}

}  // namespace
