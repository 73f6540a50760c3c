// The router screen's paths: what each role shows and the computed time.
#include "modules/main/wallet_section/send_new/path_model.h"

#include <gtest/gtest.h>

#include "core/types/uint256.h"
#include "dispatch/role_tables.h"
#include "modules/shared/bridge_events.h"

namespace {

namespace send_new = modules::main::wallet_section::send_new;
using shared_test::dataText;
constexpr auto& kRoles = dispatch::roles::routerPaths;

// A path with a few chosen values; the rest stay at their defaults, which RolesOfOneRow reads back
// as "0", "false" or an empty text.
backend::router::TransactionPathDtoV2 path(const std::string& processor, std::int64_t approvalTime,
                                           std::int64_t txTime) {
  backend::router::TransactionPathDtoV2 p;
  p.processorName = processor;
  p.approvalEstimatedTime = approvalTime;
  p.txEstimatedTime = txTime;
  // A negative chain id is put in on purpose: the fromChain role is expected to show it as 0,
  // while the valid 10 comes through unchanged.
  p.fromChain.chainId = -5;
  p.toChain.chainId = 10;
  p.amountIn = core::types::fromDecimal("1000000000000000000");
  p.txGasAmount = 21000;
  p.suggestedNonEIP1559Fees = std::make_shared<backend::router::NonEIP1559FeesDto>();
  // The levels are held by pointer, so the object has to exist before its medium level is written
  // on the next line.
  p.suggestedLevelsForMaxFeesPerGas = std::make_shared<backend::router::FeeLevelsDto>();
  p.suggestedLevelsForMaxFeesPerGas->medium = core::types::fromDecimal("7");
  return p;
}

class PathModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shared_test::fake();
    model = dispatch::make<send_new::PathModel>();
  }
  std::string at(int row, std::string_view role) {
    return dataText(*model, row, kRoles.number(role));
  }
  std::shared_ptr<send_new::PathModel> model;
};

TEST_F(PathModelTest, EstimatedTimeByProcessor) {
  // Only some processors change the time. "Hop" with 5 and 2 gives 3, one more than the
  // transaction time, so its approval time is not added. "Paraswap" with 1 and 2 also gives 3. The
  // name is matched with its case: "paraswap" gets the plain transaction time 2, just as
  // "Transfer" ignores its approval time 9 and gives 4.
  const struct {
    const char* processor;
    std::int64_t approval;
    std::int64_t tx;
    const char* time;
  } cases[] = {{"Paraswap", 1, 2, "3"},
               {"Hop", 5, 2, "3"},
               {"paraswap", 1, 2, "2"},
               {"Transfer", 9, 4, "4"}};
  std::vector<std::shared_ptr<send_new::PathItem>> items;
  for (const auto& c : cases)
    items.push_back(send_new::buildPathItem(path(c.processor, c.approval, c.tx)));
  model->setItems(items);
  // Rows keep the order of the items given, so a row number also indexes the table of cases. The
  // bound 4 has to follow that table when a case is added.
  for (int row = 0; row < 4; ++row) EXPECT_EQ(at(row, "estimatedTime"), cases[row].time) << row;
}

TEST_F(PathModelTest, RolesOfOneRow) {
  std::vector<std::shared_ptr<send_new::PathItem>> items;
  for (int i = 0; i < 5; ++i) items.push_back(send_new::buildPathItem(path("Transfer", 0, 1)));
  model->setItems(items);
  // This role answers with the row's own index, which is why five equal paths are enough: the last
  // one says "4". Below, a role number without a value and a row past the end both give none.
  EXPECT_EQ(dataText(*model, 4, 257), "4");
  EXPECT_EQ(dataText(*model, 4, 314), "<none>");
  EXPECT_EQ(dataText(*model, 5, 258), "<none>");
  EXPECT_EQ(at(0, "processorName"), "Transfer");
  EXPECT_EQ(at(0, "fromChain"), "0");
  EXPECT_EQ(at(0, "toChain"), "10");
  // Large amounts are shown as full decimal text, with no rounding or exponent. An amount never
  // set reads "0" rather than an empty text.
  EXPECT_EQ(at(0, "amountIn"), "1000000000000000000");
  EXPECT_EQ(at(0, "amountOut"), "0");
  EXPECT_EQ(at(0, "txGasAmount"), "21000");
  EXPECT_EQ(at(0, "suggestedMaxFeesPerGasMediumLevel"), "7");
  EXPECT_EQ(at(0, "fromToken"), "");
  EXPECT_EQ(at(0, "approvalRequired"), "false");
  EXPECT_EQ(at(0, "approvalL1Fee"), "0");
  // Setting an empty list replaces the old rows instead of adding to them, so the model is empty
  // again.
  model->setItems({});
  EXPECT_EQ(model->rowCount(), 0u);
}

}  // namespace
