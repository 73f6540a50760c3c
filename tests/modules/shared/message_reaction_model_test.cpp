/*
 * Scripts additions and removals against a MessageReactionModel and compares what it announces and
 * what it ends up holding. Each Case is a list of steps: the parameterised test applies one step,
 * drains the recorded notices with take, and compares them with that step's own list before it
 * goes on. Once the script is done it reads the rows cell by cell through their role numbers. A
 * separate test covers the lookups by emoji and user, which depend on the order of entries, and
 * then the class table and the role names.
 */
#include "modules/shared/message_reaction_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge_events.h"
#include "class_table.h"

namespace {

using modules::shared::message_reaction_model::MessageReactionModel;
using modules::shared::message_reaction_model::roleTable;
using shared_test::dataText;
using shared_test::take;
using Lines = std::vector<std::string>;

// One step on a model and what it must give.
struct Step {
  // The kind decides which fields count: a Remove step passes emoji, reactionId and flag but not
  // user, so the tables leave user empty there.
  enum Kind { Add, Remove } kind;
  std::string emoji;
  bool flag;
  std::string user;  // Add: public key; the display name is "name-" + key
  std::string reactionId;
  // Exactly the notices of this one step, in order; an empty list demands that the model stays
  // silent.
  Lines notices;
};

struct Case {
  std::string name;
  std::vector<Step> steps;
  // Each row afterwards: emoji, flag, count, names.
  std::vector<std::vector<std::string>> rows;
};

class MessageReactionModelTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { shared_test::fake(); }
};

TEST_P(MessageReactionModelTest, Steps) {
  const Case& c = GetParam();
  auto model = dispatch::make<MessageReactionModel>();
  // Drops whatever was recorded up to here, so that step 0 is compared with its own notices alone.
  shared_test::clearEvents();
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const Step& s = c.steps[i];
    if (s.kind == Step::Add) {
      model->addReaction(s.emoji, s.flag, s.user, "name-" + s.user, s.reactionId);
    } else {
      model->removeReaction(s.emoji, s.reactionId, s.flag);
    }
    EXPECT_EQ(take(*model), s.notices) << "step " << i;
  }
  // The loop below walks the expected rows, so a surplus row in the model would show up only in
  // this count.
  ASSERT_EQ(model->rowCount(), c.rows.size());
  for (std::size_t row = 0; row < c.rows.size(); ++row) {
    // Roles 257 to 260 match columns 0 to 3 of a row; role 259, for example, is compared with
    // column 2, the count as text.
    for (int role = 257; role <= 260; ++role) {
      EXPECT_EQ(dataText(*model, static_cast<int>(row), role), c.rows[row][role - 257])
          << "row " << row << " role " << role;
    }
  }
}

const Step::Kind Add = Step::Add;
const Step::Kind Remove = Step::Remove;
const std::string kChanged0 = "dataChanged 0 0:";

// In the ordering case, removing r2 leaves r4 under "b", so row 1 only changes; removing r4
// empties it, the row goes and "c" moves up to row 1. In the last case the unknown id leaves the
// entry and its count of 1 in place but the flag falls to false, and an emoji without a row gives
// no notice.
INSTANTIATE_TEST_SUITE_P(
    Reactions, MessageReactionModelTest,
    ::testing::Values(
        Case{"FirstAddInsertsSecondNotifies",
             {{Add, "👍", false, "a", "r1", {"insert 0 0"}},
              {Add, "👍", false, "b", "r2", {kChanged0}},
              {Add, "❤", true, "a", "r3", {"insert 1 1"}}},
             {{"👍", "false", "2", R"(["name-a","name-b"])"}, {"❤", "true", "1", R"(["name-a"])"}}},
        Case{"AFalseFlagKeepsTheFlag",
             {{Add, "👍", true, "me", "r1", {"insert 0 0"}},
              {Add, "👍", false, "b", "r2", {kChanged0}}},
             {{"👍", "true", "2", R"(["name-me","name-b"])"}}},
        Case{"OneUserTwiceGivesTwoEntries",
             {{Add, "👍", false, "a", "r1", {"insert 0 0"}},
              {Add, "👍", false, "a", "r2", {kChanged0}}},
             {{"👍", "false", "2", R"(["name-a","name-a"])"}}},
        Case{"TheLastEntryRemovesTheRowKeepingTheOrder",
             {{Add, "a", false, "u", "r1", {"insert 0 0"}},
              {Add, "b", false, "u", "r2", {"insert 1 1"}},
              {Add, "c", false, "u", "r3", {"insert 2 2"}},
              {Add, "b", false, "v", "r4", {"dataChanged 1 1:"}},
              {Remove, "b", false, "", "r2", {"dataChanged 1 1:"}},
              {Remove, "b", false, "", "r4", {"remove 1 1"}}},
             {{"a", "false", "1", R"(["name-u"])"}, {"c", "false", "1", R"(["name-u"])"}}},
        Case{"AnUnknownIdWithTheFlagStillClearsIt",
             {{Add, "👍", true, "me", "r1", {"insert 0 0"}},
              {Remove, "👍", true, "", "nope", {kChanged0}},
              {Remove, "🙂", true, "", "r1", {}}},
             {{"👍", "false", "1", R"(["name-me"])"}}}),
    [](const auto& info) { return info.param.name; });

TEST(MessageReactionModelLookups, ShouldAddAndReactionId) {
  shared_test::fake();
  auto model = dispatch::make<MessageReactionModel>();
  model->addReaction("👍", true, "me", "Me", "r1");
  // The same user gets a second entry under the same emoji, so that getReactionId has two ids to
  // choose from.
  model->addReaction("👍", false, "me", "Me", "r2");
  struct Case {
    std::string emoji, user;
    bool shouldAdd;
    std::string reactionId;
  } cases[] = {
      {"👍", "me", false, "r1"},  // the first entry decides
      {"👍", "other", true, ""},
      {"❤", "me", true, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(model->shouldAddReaction(c.emoji, c.user), c.shouldAdd) << c.emoji << c.user;
    EXPECT_EQ(model->getReactionId(c.emoji, c.user), c.reactionId) << c.emoji << c.user;
  }
  EXPECT_EQ(model->findIndexOfEmoji("❤"), -1);
  // Both additions share one row, so role 261 lies one past the last role and row 1 one past the
  // last row.
  EXPECT_EQ(dataText(*model, 0, 261), "<none>");
  EXPECT_EQ(dataText(*model, 1, 257), "<none>");
  EXPECT_EQ(shared_test::classTable(MessageReactionModel::staticClassInfo()),
            (shared_test::ClassTable{"MessageReactionModel", {}, {}, {}}));
  // The names are ordered by role number, so the last one belongs to the highest role.
  const auto names = shared_test::fake().roleNames(model->vptr());
  EXPECT_EQ(names.rbegin()->second, "jsonArrayOfUsersReactedWithThisEmoji");
}

}  // namespace
