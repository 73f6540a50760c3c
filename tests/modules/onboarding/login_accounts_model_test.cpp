// The stored profiles as the login screen reads them: roles, edges and removal.
#include "modules/onboarding/login_accounts_model.h"

#include <gtest/gtest.h>

#include <variant>

#include "onboarding_fixture.h"

namespace modules::onboarding::testing {
namespace {

using services::testing::fake;

// Each row starts as a stored account and goes through the real loginAccountItems conversion. Only
// the key uid, the name made from it and the pairing differ, so {"0xa", ""} reads false under role
// 265 and {"0xb", "pairing"} reads true.
std::vector<LoginAccountItem> itemsOf(
    const std::vector<std::pair<std::string, std::string>>& rows) {
  std::vector<services::accounts::AccountDto> accounts;
  for (const auto& [keyUid, pairing] : rows) {
    services::accounts::AccountDto account;
    account.name = "name of " + keyUid;
    account.keyUid = keyUid;
    account.quenletPairing = pairing;
    account.colorId = 4;
    account.images.thumbnail = "thumb";
    accounts.push_back(account);
  }
  return loginAccountItems(accounts);
}

class LoginAccounts : public OnboardingTest {
 protected:
  void SetUp() override {
    OnboardingTest::SetUp();
    model = dispatch::make<LoginAccountsModel>();
  }
  // The model is released before the base fixture is torn down, the reverse of the order in SetUp.
  void TearDown() override {
    model->release();
    OnboardingTest::TearDown();
  }
  // Counts from the fake bridge's call record, matching the emitting object as well as the signal
  // name. The total grows over the whole test, so callers compare it with an earlier reading.
  std::size_t countSignals() {
    std::size_t count = 0;
    for (const auto& call : fake().callsTo("dos_qobject_signal_emit"))
      if (std::get<const void*>(call.args[0]) == model->vptr() &&
          std::get<std::string>(call.args[1]) == "countChanged")
        ++count;
    return count;
  }
  std::shared_ptr<LoginAccountsModel> model;
};

TEST_F(LoginAccounts, RolesAndEdges) {
  model->setItems(itemsOf({{"0xa", ""}, {"0xb", "pairing"}}));
  EXPECT_EQ(model->getCount(), 2);
  // The role numbers matter outside the model: the QML in the road test passes 258, 262 and 265 to
  // data() directly, so renumbering breaks it.
  EXPECT_EQ(fake().roleNames(model->vptr()).at(258), "username");
  EXPECT_EQ(fake().roleNames(model->vptr()).size(), 9u);
  const void* vptr = model->vptr();
  EXPECT_EQ(std::get<std::int64_t>(fake().data(vptr, 1, 257)), 1);
  EXPECT_EQ(std::get<std::string>(fake().data(vptr, 0, 258)), "name of 0xa");
  EXPECT_EQ(std::get<std::string>(fake().data(vptr, 0, 259)), "");
  EXPECT_EQ(std::get<std::string>(fake().data(vptr, 0, 260)), "thumb");
  EXPECT_EQ(std::get<std::int64_t>(fake().data(vptr, 0, 263)), 4);
  EXPECT_EQ(std::get<bool>(fake().data(vptr, 0, 265)), false);
  EXPECT_EQ(std::get<bool>(fake().data(vptr, 1, 265)), true);
  EXPECT_EQ(std::get<std::string>(fake().data(vptr, 1, 264)), "pairing");
  for (const auto& [row, role] : std::vector<std::pair<int, int>>{{0, 256}, {0, 266}, {2, 258}})
    EXPECT_FALSE(model->data(dispatch::ModelIndex(), role).has_value()) << row << " " << role;
}

TEST_F(LoginAccounts, RemovalTakesTheFirstMatchOnly) {
  model->setItems(itemsOf({{"0xa", ""}, {"", ""}, {"0xa", ""}}));
  // Taken after setItems, so that only signals sent by the removals below are compared.
  const std::size_t before = countSignals();
  model->removeItem("0xmissing");
  EXPECT_EQ(countSignals(), before);
  model->removeItem("0xa");
  ASSERT_EQ(model->getCount(), 2);
  EXPECT_EQ(model->items()[0].keyUid, "");
  EXPECT_EQ(model->items()[1].keyUid, "0xa");
  // An empty key uid is matched like any other value: it takes the one row that has it and leaves
  // "0xa". Three rows become one in two removals, with one signal each.
  model->removeItem("");
  ASSERT_EQ(model->getCount(), 1);
  EXPECT_EQ(model->items()[0].keyUid, "0xa");
  EXPECT_EQ(countSignals(), before + 2);
}

}  // namespace
}  // namespace modules::onboarding::testing
