// The currency amount object over the recording fake bridge.
#include "services/currency/currency_amount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dispatch/class_info.h"
#include "support/fake_dos_api.h"

namespace services::currency {
namespace {

using test_support::FakeValue;

// One fake bridge serves all tests of this file, so the meta objects registered with it stay valid
// from one test to the next.
test_support::FakeDosApi& fake() {
  static test_support::FakeDosApi instance;
  return instance;
}

class CurrencyAmountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first call creates the fake, which has to exist before the meta objects are built
    // through it.
    fake();
    static const dispatch::ClassInfo* const classes[] = {&CurrencyAmount::staticClassInfo()};
    dispatch::buildMetaObjects(classes);
    // Drops the calls made during setup, so a test sees only its own.
    fake().clearCalls();
  }
  // An error recorded by the fake bridge fails the test even when its own checks passed.
  void TearDown() override { EXPECT_EQ(fake().errors(), std::vector<std::string>{}); }
};

TEST_F(CurrencyAmountTest, ReadOnlyPropertiesAndSlots) {
  auto amount = newCurrencyAmount(1.5, "ETH", "ETH", 4, true);
  const auto meta = fake().metaObject(fake().object(amount->vptr())->metaObject);
  ASSERT_TRUE(meta);
  EXPECT_EQ(meta->className, "CurrencyAmount");
  EXPECT_TRUE(meta->signals.empty());
  struct Expected {
    const char* property;
    int metaType;
    const char* slot;
  };
  // The numbers are Qt's meta type ids: 6 is double, 10 QString, 2 int and 1 bool. Row i describes
  // both property i and slot i, so the two must be declared in the same order.
  const Expected expected[] = {{"amount", 6, "getAmount"},
                               {"tokenKey", 10, "getTokenKey"},
                               {"symbol", 10, "getSymbol"},
                               {"displayDecimals", 2, "getDisplayDecimals"},
                               {"stripTrailingZeroes", 1, "isStripTrailingZeroesActive"}};
  // The sizes are asserted first because the loop indexes both lists by the rows of the table.
  ASSERT_EQ(meta->properties.size(), std::size(expected));
  ASSERT_EQ(meta->slots.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].property);
    EXPECT_EQ(meta->properties[i].name, expected[i].property);
    EXPECT_EQ(meta->properties[i].metaType, expected[i].metaType);
    EXPECT_EQ(meta->properties[i].readSlot, expected[i].slot);
    EXPECT_EQ(meta->properties[i].writeSlot, "");
    EXPECT_EQ(meta->properties[i].notifySignal, "");
    EXPECT_EQ(meta->slots[i].name, expected[i].slot);
    EXPECT_EQ(meta->slots[i].returnMetaType, expected[i].metaType);
    EXPECT_TRUE(meta->slots[i].parameters.empty());
  }

  EXPECT_EQ(fake().callSlot(amount->vptr(), "getAmount"), FakeValue(1.5));
  EXPECT_EQ(fake().callSlot(amount->vptr(), "getTokenKey"), FakeValue(std::string("ETH")));
  EXPECT_EQ(fake().callSlot(amount->vptr(), "getSymbol"), FakeValue(std::string("ETH")));
  EXPECT_EQ(fake().callSlot(amount->vptr(), "getDisplayDecimals"), FakeValue(int64_t{4}));
  EXPECT_EQ(fake().callSlot(amount->vptr(), "isStripTrailingZeroesActive"), FakeValue(true));
  // No setter, and no other name answers.
  EXPECT_EQ(fake().callSlot(amount->vptr(), "setAmount", {FakeValue(2.0)}, FakeValue(7.0)),
            FakeValue(7.0));
  EXPECT_EQ(amount->getAmount(), 1.5);
}

TEST_F(CurrencyAmountTest, JsonForm) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Comparing the whole text fixes the order of the members as well as their values.
  EXPECT_EQ(toJson(*newCurrencyAmount(1.5, "1-0xab", "DAI", 2, false)).dump(),
            R"({"amount":1.5,"tokenKey":"1-0xab","symbol":"DAI","displayDecimals":2,)"
            R"("stripTrailingZeroes":false})");
  // JSON has no number for NaN or the infinities, so these amounts are written as text.
  EXPECT_EQ(toJson(*newCurrencyAmount(nan, "", "", 0, false))["amount"], "nan");
  EXPECT_EQ(toJson(*newCurrencyAmount(inf, "", "", 0, false))["amount"], "inf");
  EXPECT_EQ(toJson(*newCurrencyAmount(-inf, "", "", 0, false))["amount"], "-inf");
  const auto zero = toJson(*newCurrencyAmount(0, "", "", 0, false))["amount"];
  EXPECT_TRUE(zero.is_number());
  // Zero stays a floating point number and is written as 0.0, not 0.
  EXPECT_EQ(zero.dump(), "0.0");
}

TEST_F(CurrencyAmountTest, ReleasingDeletesTheQObjectOnce) {
  auto amount = newCurrencyAmount(1, "ETH", "ETH", 4, true);
  // The address is kept aside because vptr is null after release. It serves only to pick out this
  // object's delete calls.
  const void* handle = amount->vptr();
  auto deletesOf = [&] {
    std::size_t n = 0;
    for (const auto& call : fake().callsTo("dos_qobject_delete"))
      if (std::get<const void*>(call.args.at(0)) == handle) ++n;
    return n;
  };
  amount->release();
  EXPECT_EQ(amount->vptr(), nullptr);
  amount.reset();
  // Counted after both release and reset, so the destructor must not delete the object a second
  // time.
  EXPECT_EQ(deletesOf(), 1u);
  auto dropped = newCurrencyAmount(1, "ETH", "ETH", 4, true);
  const void* other = dropped->vptr();
  // Without a release beforehand, destroying the amount has to delete its QObject itself.
  dropped.reset();
  EXPECT_FALSE(fake().isLiveObject(other));
}

}  // namespace
}  // namespace services::currency
