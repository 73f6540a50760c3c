// The Discord import tasks and errors models over the recording fake bridge: the cap on the
// entries a report stores (per position and code, on a fresh row and on a later report), one
// notice per update naming every role but the type, nothing for an unknown type, the reset, and
// the roles' kinds.
#include "modules/main/communities/discord_import_tasks_model.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "modules/shared/bridge_events.h"
#include "modules/shared/class_table.h"

namespace {

using namespace modules::main::communities;
using services::community::DiscordImportErrorDto;
using shared_test::take;
using Lines = std::vector<std::string>;

// Checks how import progress reports become task rows, each with its own nested model of errors.
// The reports built here number their messages by position, so a skipped entry shows up as a gap
// in the stored list. A first report creates the row and its errors model; later ones overwrite
// the row's figures and append errors to that same model, as far as the cap allows. Signals are
// drained from the tasks model and the errors model separately, since each announces its own
// changes.
DiscordImportTaskProgress report(const std::string& type, const std::vector<std::int64_t>& codes,
                                 double progress = 0.5) {
  DiscordImportTaskProgress record;
  record.type = type;
  record.progress = progress;
  record.state = "import.taskState.saving";
  record.errorsCount = 4;
  record.warningsCount = 1;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    record.errors.push_back(DiscordImportErrorDto{codes[i], "entry " + std::to_string(i)});
  }
  return record;
}

std::vector<std::string> messages(const DiscordImportErrorsModel& errors) {
  std::vector<std::string> out;
  for (const auto& item : errors.items()) out.push_back(item.message);
  return out;
}

class DiscordImportTasksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shared_test::fake();
    tasks = dispatch::make<DiscordImportTasksModel>();
    shared_test::clearEvents();
  }
  // Made anew for each test and owned by the fixture alone, so rows never carry over.
  std::shared_ptr<DiscordImportTasksModel> tasks;
};

TEST_F(DiscordImportTasksTest, ClassTablesCarryOnlyTheNames) {
  // Neither model has properties, signals or slots of its own, which is why the inserts below come
  // without a countChanged.
  EXPECT_EQ(shared_test::classTable(DiscordImportTasksModel::staticClassInfo()),
            (shared_test::ClassTable{"DiscordImportTasksModel", {}, {}, {}}));
  EXPECT_EQ(shared_test::classTable(DiscordImportErrorsModel::staticClassInfo()),
            (shared_test::ClassTable{"DiscordImportErrorsModel", {}, {}, {}}));
  EXPECT_EQ(shared_test::fake().roleNames(tasks->vptr()),
            (std::map<int, std::string>{{257, "type"},
                                        {258, "progress"},
                                        {259, "state"},
                                        {260, "errors"},
                                        {261, "stopped"},
                                        {262, "errorsCount"},
                                        {263, "warningsCount"}}));
}

TEST_F(DiscordImportTasksTest, TheCapOnAFirstReport) {
  struct Case {
    std::vector<std::int64_t> codes;
    std::vector<std::string> kept;
  };
  // The cap looks at an entry's position, not at how many of its code came before. In the third
  // case "entry 3" is just the third entry with code 2, but it stands at position 3 and is
  // dropped, while "entry 4" with code 3 is kept.
  const Case cases[] = {
      {{2, 2, 2, 2, 2}, {"entry 0", "entry 1", "entry 2"}},
      {{3, 3, 3, 3, 3}, {"entry 0", "entry 1", "entry 2", "entry 3", "entry 4"}},
      {{2, 3, 2, 2, 3}, {"entry 0", "entry 1", "entry 2", "entry 4"}},
      {{0, 1, -1, 9}, {"entry 0", "entry 1", "entry 2", "entry 3"}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    const DiscordImportTaskItem item = initDiscordImportTaskItem(report("t", c.codes));
    // Holds for the empty list too: a task without errors still gets a model, so its rows can be
    // read without a null check.
    ASSERT_NE(item.errors, nullptr);
    EXPECT_EQ(messages(*item.errors), c.kept) << ::testing::PrintToString(c.codes);
    for (const auto& entry : item.errors->items()) EXPECT_EQ(entry.taskId, "t");
  }
}

TEST_F(DiscordImportTasksTest, ALaterReportAddsUnderTheCapAndNotifiesOnce) {
  tasks->updateTask(report("comm", {2, 2}));
  EXPECT_EQ(take(*tasks), (Lines{"insert 0 0"}));
  // Keeps hold of the nested model to compare it after the update; the take that follows drops the
  // insert of its first two rows.
  const auto errors = tasks->items()[0].errors;
  take(*errors);

  // Two rows held: the first entry of the report still fits, the second does not.
  DiscordImportTaskProgress second = report("comm", {2, 2, 3}, 0.75);
  second.state = "done";
  second.stopped = true;
  second.errorsCount = 7;
  second.warningsCount = 2;
  tasks->updateTask(second);
  EXPECT_EQ(take(*tasks), (Lines{"dataChanged 0 0: 258 259 260 261 262 263"}));
  // The report's entries go on from the two rows held. Code 2 fits at position 2 but not at 3, and
  // the code 3 entry then takes the free position 3.
  EXPECT_EQ(take(*errors), (Lines{"insert 2 2", "insert 3 3"}));
  EXPECT_EQ(messages(*errors),
            (std::vector<std::string>{"entry 0", "entry 1", "entry 0", "entry 2"}));
  EXPECT_EQ(tasks->items()[0].errors, errors);  // the row keeps its errors model

  // Four rows are held, and of these two entries one is still stored, as row 4.
  tasks->updateItem(report("comm", {0, 5}));
  EXPECT_EQ(take(*errors), (Lines{"insert 4 4"}));
  for (const auto& entry : errors->items()) EXPECT_EQ(entry.taskId, "comm");

  const auto at = [&](int role) { return shared_test::dataText(*tasks, 0, role); };
  EXPECT_EQ(at(257), "comm");
  EXPECT_EQ(at(259), "import.taskState.saving");
  // The latest report wins: "stopped" falls back from true to false, and the error count goes from
  // 7 to 4 instead of adding up. That count is the report's own figure, not the five entries
  // stored.
  EXPECT_EQ(at(261), "false");
  EXPECT_EQ(at(262), "4");
  EXPECT_EQ(at(263), "1");
}

TEST_F(DiscordImportTasksTest, AnUnknownTypeChangesNothing) {
  tasks->updateTask(report("a", {2}));
  take(*tasks);
  const auto errors = tasks->items()[0].errors;
  take(*errors);
  // Types are compared case-sensitively. updateItem touches existing rows only and ignores the
  // rest, errors included.
  tasks->updateItem(report("A", {3}));
  tasks->updateItem(report("", {3}));
  EXPECT_EQ(take(*tasks), Lines{});
  EXPECT_EQ(take(*errors), Lines{});
  EXPECT_FALSE(tasks->hasItemWithType("A"));
  EXPECT_FALSE(tasks->hasItemWithType(""));
  EXPECT_TRUE(tasks->hasItemWithType("a"));

  // updateTask, in contrast, appends a row for a type it does not know, even when the report has
  // no errors.
  tasks->updateTask(report("b", {}));
  EXPECT_EQ(take(*tasks), (Lines{"insert 1 1"}));
  EXPECT_EQ(tasks->rowCount(), 2u);
}

TEST_F(DiscordImportTasksTest, ClearingIsOneResetAndReleasesTheErrors) {
  tasks->updateTask(report("a", {2}));
  tasks->updateTask(report("b", {3}));
  // A weak pointer, because a shared one would itself keep the errors model alive and the expiry
  // check could not succeed.
  std::weak_ptr<DiscordImportErrorsModel> errors = tasks->items()[0].errors;
  take(*tasks);
  tasks->clearItems();
  // Two rows go with a single reset, not with one removal each.
  EXPECT_EQ(take(*tasks), (Lines{"reset"}));
  EXPECT_EQ(tasks->rowCount(), 0u);
  EXPECT_TRUE(errors.expired());
}

TEST_F(DiscordImportTasksTest, RoleKinds) {
  tasks->updateTask(report("a", {2}, 0.25));
  const auto errors = tasks->items()[0].errors;
  const auto progress = shared_test::fake().data(tasks->vptr(), 0, 258);
  // The progress must arrive as a double and the errors as an object pointer, so both are read as
  // raw variants before any conversion to text.
  ASSERT_TRUE(std::holds_alternative<double>(progress));
  EXPECT_DOUBLE_EQ(std::get<double>(progress), 0.25);
  const auto object = shared_test::fake().data(tasks->vptr(), 0, 260);
  ASSERT_TRUE(std::holds_alternative<const void*>(object));
  EXPECT_EQ(std::get<const void*>(object), errors->vptr());

  const auto at = [](const dispatch::QObjectBase& m, int row, int role) {
    return shared_test::dataText(m, row, role);
  };
  EXPECT_EQ(at(*errors, 0, 257), "a");
  EXPECT_EQ(at(*errors, 0, 258), "2");
  EXPECT_EQ(at(*errors, 0, 259), "entry 0");
  // Each entry is one step outside: roles 256 and 264 around the tasks' 257 to 263, role 260 after
  // the errors' last, and row 1 where each model holds one row.
  for (const auto& [model, row, role] :
       {std::tuple<const dispatch::QObjectBase&, int, int>{*tasks, 0, 256},
        {*tasks, 0, 264},
        {*tasks, 1, 257},
        {*errors, 0, 260},
        {*errors, 1, 257}}) {
    EXPECT_EQ(at(model, row, role), "<none>") << row << " " << role;
  }
}

}  // namespace
