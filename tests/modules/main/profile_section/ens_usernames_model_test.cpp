// The ENS usernames screen's list over the recording fake bridge: its roles, a pair added once,
// removals keeping the order, and a confirmation that names one role and counts nothing.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dispatch/role_tables.h"
#include "modules/main/profile_section/ens_usernames/model.h"
#include "modules/shared/bridge_events.h"
#include "modules/shared/class_table.h"

namespace modules::main::profile_section::ens_usernames {
namespace {

using shared_test::dataText;
using shared_test::take;
using Lines = std::vector<std::string>;

// Every test starts on a fresh model with no recorded events. rows() turns the list into text so
// that a whole state compares in one expectation: a pending name on chain 1 reads "alice.eth@1
// pending", a confirmed one "alice.eth@1".
class EnsUsernamesModel : public ::testing::Test {
 protected:
  void SetUp() override {
    shared_test::fake();
    model = dispatch::make<Model>();
    // Cleared after the model is made, so the event lines a test takes come from its own calls.
    shared_test::clearEvents();
  }
  void TearDown() override { model->release(); }
  Lines rows() const {
    Lines out;
    for (const auto& item : model->items())
      out.push_back(item.ensUsername + "@" + std::to_string(item.chainId) +
                    (item.isPending ? " pending" : ""));
    return out;
  }

  std::shared_ptr<Model> model;
};

TEST_F(EnsUsernamesModel, ClassTableRolesAndWhatEachRoleReads) {
  EXPECT_EQ(shared_test::classTable(Model::staticClassInfo()),
            (shared_test::ClassTable{"Model",
                                     {"property count: int read getCount notify countChanged"},
                                     {"signal countChanged()"},
                                     {"slot getCount(): int"}}));
  const std::map<int, std::string> expected = {
      {257, "ensUsername"}, {258, "isPending"}, {259, "chainId"}};
  EXPECT_EQ(shared_test::fake().roleNames(model->vptr()), expected);
  // The empty list first: count 0, a lookup that gives -1, and a first row that has no data yet.
  EXPECT_EQ(model->getCount(), 0);
  EXPECT_EQ(model->findIndex(1, "alice.eth"), -1);
  EXPECT_EQ(dataText(*model, 0, 257), "<none>");
  // All three are pending. The differing chain is in row 2, which is where the table below reads
  // the chainId role.
  for (const auto& [name, chain] :
       {std::pair<const char*, std::int64_t>{"a.eth", 1}, {"b.eth", 1}, {"c.eth", 10}})
    model->addItem(name, true, chain);
  // Roles 256 and 260 sit just outside the valid 257 to 259. With three rows, row 3 is one past
  // the end and row -1 is before the start. Each of these must read as nothing rather than as a
  // neighbour's value.
  const struct {
    int row;
    int role;
    const char* value;
  } cases[] = {{0, 256, "<none>"}, {0, 257, "a.eth"},  {0, 258, "true"},   {2, 259, "10"},
               {0, 260, "<none>"}, {3, 257, "<none>"}, {-1, 257, "<none>"}};
  for (const auto& c : cases) EXPECT_EQ(dataText(*model, c.row, c.role), c.value) << c.role;
}

TEST_F(EnsUsernamesModel, RowsChangeOnlyForTheirPair) {
  // First and last row are the same, and isPending is the only role named, so a change that
  // announced further roles or rows would not match.
  const auto changedPending = [](int at) {
    return shared_test::changedLine(at, at, {"isPending"}, dispatch::roles::ensUsernames);
  };
  // The steps share one model and build on each other: each step's rows are those the previous
  // steps left plus its own change. Reordering or dropping one alters what the later ones must
  // expect.
  const struct {
    const char* step;
    std::function<void(Model&)> change;
    Lines rows;
    Lines lines;
  } steps[] = {
      {"a pending name",
       [](Model& m) { m.addItem("alice.eth", true, 1); },
       {"alice.eth@1 pending"},
       {"insert 0 0", "countChanged"}},
      {"the same pair confirmed stays pending",
       [](Model& m) { m.addItem("alice.eth", false, 1); },
       {"alice.eth@1 pending"},
       {}},
      {"another chain and another case are other rows",
       [](Model& m) {
         m.addItem("alice.eth", false, 10);
         m.addItem("Alice.eth", false, 1);
       },
       {"alice.eth@1 pending", "alice.eth@10", "Alice.eth@1"},
       {"insert 1 1", "countChanged", "insert 2 2", "countChanged"}},
      {"confirming names one role",
       [](Model& m) { m.confirmItem(1, "alice.eth"); },
       {"alice.eth@1", "alice.eth@10", "Alice.eth@1"},
       {changedPending(0)}},
      {"removing the middle keeps the order",
       [](Model& m) { m.removeItem(10, "alice.eth"); },
       {"alice.eth@1", "Alice.eth@1"},
       {"remove 1 1", "countChanged"}},
      {"unknown pairs change nothing",
       [](Model& m) {
         // The previous step already removed this pair. The two calls after it miss by one part of
         // the key each: the right name on chain 2, then the right chain with another letter case.
         m.removeItem(10, "alice.eth");
         m.confirmItem(2, "alice.eth");
         m.removeItem(1, "ALICE.eth");
       },
       {"alice.eth@1", "Alice.eth@1"},
       {}},
  };
  for (const auto& s : steps) {
    s.change(*model);
    // Taking the lines also empties them for the next step, which is why a step without effect
    // expects an empty list although earlier ones emitted.
    EXPECT_EQ(rows(), s.rows) << s.step;
    EXPECT_EQ(take(*model), s.lines) << s.step;
  }
  EXPECT_EQ(model->getCount(), 2);
}

}  // namespace
}  // namespace modules::main::profile_section::ens_usernames
