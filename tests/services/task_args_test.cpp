// The JSON text of every task-argument type: written in its exact member order,
// read back into an equal record; and the cases the task procedures rely on.
// The types are listed in task_args_cases_*.cpp (see task_args_check.h).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/json_round_trip.h"
#include "task_args_check.h"

namespace services::task_args_check {

void checkRoundTrip(const RoundTrip& r) {
  std::vector<std::string> expected{"$type"};
  expected.insert(expected.end(), r.ownKeys.begin(), r.ownKeys.end());
  expected.push_back("vptr");
  expected.push_back("slot");
  EXPECT_EQ(test_support::topLevelKeys(r.text), expected) << r.text;
  EXPECT_EQ(r.text.rfind("{\"$type\":\"" + r.name + "\",", 0), 0u) << r.text;
  EXPECT_EQ(r.text.find_first_of(" \n\t\r"), std::string::npos) << r.text;

  ASSERT_TRUE(r.decoded);
  EXPECT_TRUE(r.taskCleared);
  EXPECT_TRUE(r.sameBack) << r.text;
  EXPECT_EQ(r.backText, r.text);

  ASSERT_TRUE(r.emptyDecoded);
  EXPECT_TRUE(r.emptyIsDefault);
  EXPECT_TRUE(r.nullIsNothing);
  EXPECT_EQ(r.defaultText, r.emptyText);
}

namespace {

TEST(TaskArgsTest, EveryTypeWritesItsMembersInOrderAndReadsBack) {
  std::vector<TaskArgCase> cases;
  for (auto part : {&messagingCases, &communityCases, &walletCases, &othersCases}) {
    for (TaskArgCase& c : part()) cases.push_back(std::move(c));
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.check();
  }
}

}  // namespace
}  // namespace services::task_args_check
