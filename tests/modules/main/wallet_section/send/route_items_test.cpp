// The route, fee and estimate objects of one router answer.
#include <gtest/gtest.h>

#include "dispatch/slot_call.h"
#include "modules/main/wallet_section/send/transaction_routes.h"
#include "modules/shared/bridge_events.h"
#include "modules/shared/class_table.h"

namespace {

namespace send = modules::main::wallet_section::send;
using shared_test::objectOf;

// The fake bridge is fetched before any object is made, as the tests read from it how many objects
// were created.
class RouteItemsTest : public ::testing::Test {
 protected:
  void SetUp() override { shared_test::fake(); }
};

TEST_F(RouteItemsTest, FirstItemOfAnEmptyModelIsOneEmptyItem) {
  const auto model = send::newSuggestedRouteModel();
  // With no items the slot still has to return an object, so that QML can read properties from it
  // without a null check.
  const auto first = dispatch_test::callSlot(*model, "firstItem", {});
  ASSERT_NE(objectOf(first), nullptr);
  // Every later call hands out the same one: nothing piles up while QML asks.
  const std::size_t made = shared_test::fake().countOf("dos_qobject_create");
  int others = 0;
  // Counts differing objects and expects one total, instead of up to a thousand separate failures.
  // The creation count taken before the loop must also stay the same, which rules out new objects
  // that are made and dropped.
  for (int call = 0; call < 1000; ++call)
    if (objectOf(dispatch_test::callSlot(*model, "firstItem", {})) != objectOf(first)) ++others;
  EXPECT_EQ(others, 0);
  EXPECT_EQ(shared_test::fake().countOf("dos_qobject_create"), made);
  const auto empty = send::newSuggestedRouteItem();
  EXPECT_EQ(empty->getBridgeName(), "");
  EXPECT_EQ(empty->getfromNetwork(), 0);
  EXPECT_EQ(empty->getEstimatedTime(), 0);
  // Even an item built without a route has a fees object behind it, so reading through the item to
  // its fees never meets null.
  EXPECT_NE(objectOf(empty->getGasFees()), nullptr);

  const auto item = send::newSuggestedRouteItem();
  model->setItems({item});
  // Once the model has a row, the slot returns that very item, compared by its bridge pointer, and
  // no longer the empty one.
  EXPECT_EQ(objectOf(dispatch_test::callSlot(*model, "firstItem", {})), item->vptr());
  EXPECT_EQ(shared_test::dataText(*model, 0, 257), "<object>");
  EXPECT_EQ(shared_test::dataText(*model, 0, 258), "<none>");
}

TEST_F(RouteItemsTest, AmountToReceiveAsDecimalText) {
  const auto empty = send::newEmptyTransactionRoutes();
  EXPECT_EQ(empty->getAmountToReceive(), "0");
  EXPECT_EQ(empty->getUuid(), "");
  // Both models exist in an empty answer too. They are returned by reference, so a caller has no
  // null to test and just finds zero rows.
  EXPECT_EQ(empty->toNetworksRouteModel().getCount(), 0);
  EXPECT_EQ(empty->suggestedRoutes().getCount(), 0);
  // Null models are accepted here because only the amount and the id are read. The amount is a 1
  // with 18 zeros, so its text must be exactly 19 characters long.
  const auto routes = send::newTransactionRoutes(
      "u", nullptr, nullptr, core::types::fromDecimal("1000000000000000000"), nullptr, "[]");
  EXPECT_EQ(routes->getAmountToReceive(), "1000000000000000000");
  EXPECT_EQ(routes->getAmountToReceive().size(), 19u);
  EXPECT_EQ(dispatch_test::callSlot(*routes, "getUuid", {}).toString(), "u");
}

// QML finds slots by their exact name, so correcting the odd spelling in C++ alone would break its
// callers. The opening parenthesis in the compared text makes the whole name count, not just its
// beginning.
TEST_F(RouteItemsTest, TheFromNetworkGetterKeepsItsLowerCaseLetter) {
  const auto table = shared_test::classTable(send::SuggestedRouteItem::staticClassInfo());
  bool lower = false;
  bool upper = false;
  for (const auto& line : table.slots) {
    lower = lower || line.starts_with("slot getfromNetwork(");
    upper = upper || line.starts_with("slot getFromNetwork(");
  }
  EXPECT_TRUE(lower);
  EXPECT_FALSE(upper);
  const auto routes = shared_test::classTable(send::TransactionRoutes::staticClassInfo());
  EXPECT_EQ(routes.className, "TransactionRoutes");
}

}  // namespace
