/*
 * Calls the model callbacks directly, the way Qt's views would, and checks what they ask of the
 * C++ model and what they write back. Requests carry the model as an untyped pointer, an index and
 * a place for the result. Results are preset to a value that the right answer would change, or to
 * "untouched" where nothing may be written, so a missing or unwanted write shows up. The last two
 * tests walk the limits of rows and roles for writing and for reading.
 */
#include "dispatch/model_callbacks.h"

#include <gtest/gtest.h>

#include "bridge_probe.h"
#include "test_classes.h"

namespace dispatch_test {
namespace {

using dispatch::make;
using dispatch::QVariant;

// Taking the model as QObjectBase first fixes which address goes into the void pointer: that of
// the base part, even for a derived class whose own address differs.
void* self(dispatch::QObjectBase& model) {
  return static_cast<void*>(&model);
}

class ModelCallbacksTest : public ::testing::Test {
 protected:
  void SetUp() override { installFakeBridge(); }
  void TearDown() override { EXPECT_EQ(fake().errors(), std::vector<std::string>{}); }
  const DosQAbstractItemModelCallbacks& cb = dispatch::modelCallbacks();
};

TEST_F(ModelCallbacksTest, RowCountAndDataForwardToTheModel) {
  auto model = make<PagedModel>();
  model->rows = {"a", "b"};
  int rows = -1;
  // The invalid index stands for the root of the list, which is the parent of the rows in a flat
  // model.
  cb.rowCount(self(*model), newIndex(-1, false), &rows);
  EXPECT_EQ(rows, 2);

  QVariant out("untouched");
  cb.data(self(*model), newIndex(1, true), 257, out.vptr());
  EXPECT_EQ(out.toString(), "b");
  // Role 258 answers with the row number, so row 1 gives 1.
  cb.data(self(*model), newIndex(1, true), 258, out.vptr());
  EXPECT_EQ(out.toInt64(), 1);

  QVariant none("untouched");
  cb.data(self(*model), newIndex(5, true), 257, none.vptr());  // no value: result left alone
  EXPECT_EQ(none.toString(), "untouched");
  // An unknown role is no error: views may ask for roles that the model does not have.
  EXPECT_NO_THROW(cb.data(self(*model), newIndex(0, true), 999, none.vptr()));
  EXPECT_EQ(none.toString(), "untouched");

  DosQModelIndex* index = newIndex(-1, false);
  cb.index(self(*model), 1, 0, newIndex(-1, false), index);
  EXPECT_EQ(fake().index(index).row, 1);
  EXPECT_TRUE(fake().index(index).valid);
  // The same index is passed as child and as result, so the callback must cope with both being one
  // object. Rows in a flat list have no parent, hence the index becomes invalid.
  cb.parent(self(*model), index, index);
  EXPECT_FALSE(fake().index(index).valid);

  int flags = -1;
  cb.flags(self(*model), newIndex(0, true), &flags);
  EXPECT_EQ(flags, 0);
  QVariant header("none");
  EXPECT_NO_THROW(cb.headerData(self(*model), 0, 3, 0, header.vptr()));
  EXPECT_EQ(header.toString(), "none");
}

TEST_F(ModelCallbacksTest, FetchMoreFollowsThePagedModelAndDefaultsElsewhere) {
  auto paged = make<PagedModel>();
  // Starts as the opposite of the expected answer, so a callback that writes nothing fails the
  // check.
  bool more = true;
  cb.canFetchMore(self(*paged), newIndex(-1, false), &more);
  EXPECT_FALSE(more);
  paged->hasMore = true;
  cb.canFetchMore(self(*paged), newIndex(-1, false), &more);
  EXPECT_TRUE(more);
  cb.fetchMore(self(*paged), newIndex(-1, false));
  EXPECT_EQ(emittedSignals(), (std::vector<std::vector<std::string>>{{"loadMoreItems"}}));
  EXPECT_TRUE(paged->rows.empty());  // rows only come with the owner's next page
  // The paged model answers for itself and the question never reaches Qt's default.
  EXPECT_EQ(callCount("dos_qabstractitemmodel_canFetchMore"), 0u);

  auto editable = make<EditableModel>();
  more = true;
  cb.canFetchMore(self(*editable), newIndex(-1, false), &more);
  EXPECT_FALSE(more);
  cb.fetchMore(self(*editable), newIndex(-1, false));
  // EditableModel does not page, so both requests are handed on to Qt's default, one call for
  // each.
  EXPECT_EQ(callCount("dos_qabstractitemmodel_canFetchMore"), 1u);
  EXPECT_EQ(callCount("dos_qabstractitemmodel_fetchMore"), 1u);
}

TEST_F(ModelCallbacksTest, SetDataAcceptsOnlyRowsAndRolesInRange) {
  auto model = make<EditableModel>();
  model->rows = {{"a", false}, {"b", false}};
  // One write request; accepted tells both the expected answer and whether a change notice must
  // follow.
  struct Case {
    const char* what;
    int row;
    bool valid;
    int role;
    bool accepted;
  };
  const Case cases[] = {
      {"first row, first role", 0, true, 257, true},   {"last row, last role", 1, true, 258, true},
      {"row equal to the count", 2, true, 257, false}, {"negative row", -1, true, 257, false},
      {"invalid index", 0, false, 257, false},         {"role past the range", 0, true, 259, false},
      {"role before the range", 0, true, 256, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::size_t changes = dataChangedNotices().size();
    // The value has to suit the role: 258 is the flag selected, the others get text.
    QVariant value(c.role == 258 ? QVariant(true) : QVariant("edited"));
    bool result = !c.accepted;
    cb.setData(self(*model), newIndex(c.row, c.valid), value.vptr(), c.role, &result);
    EXPECT_EQ(result, c.accepted);
    // A refused write must not announce a change, or views would reload data that is still the
    // same.
    EXPECT_EQ(dataChangedNotices().size(), changes + (c.accepted ? 1 : 0));
  }
  EXPECT_EQ(model->rows[0].name, "edited");
  EXPECT_TRUE(model->rows[1].selected);
  // The last accepted case wrote row 1 and role 258; the refused ones after it left no newer
  // notice.
  EXPECT_EQ(dataChangedNotices().back(), (std::vector<int>{1, 258}));

  auto other = make<PagedModel>();
  other->rows = {"a"};
  bool result = true;
  QVariant value("x");
  // Row and role are both in range, but PagedModel does not support writing, so the answer is
  // false and the row stays "a".
  cb.setData(self(*other), newIndex(0, true), value.vptr(), 257, &result);
  EXPECT_FALSE(result);
  EXPECT_EQ(other->rows[0], "a");
}

// The checks of every data request, in their order: a failed check builds no value, leaves the
// bridge's result as it was, and asks nothing that a later check needs.
TEST_F(ModelCallbacksTest, DataChecksRunInOrderAndLeaveTheResultAlone) {
  auto model = make<CheckedModel>();
  model->rows = {"a", "b"};
  // The two asked flags show how far the checks got: reading the row needs a valid index, and the
  // row count is requested only once the row is not negative and the role has passed.
  struct Case {
    const char* what;
    bool skipRoleCheck;
    int row;
    bool valid;
    int role;
    const char* value;  // null: no value
    bool rowAsked;
    bool countAsked;
  };
  const Case cases[] = {
      {"first role", false, 0, true, 257, "a/257", true, true},
      {"last role", false, 1, true, 259, "b/259", true, true},
      {"invalid index", false, 0, false, 257, nullptr, false, false},
      {"negative row", false, -1, true, 257, nullptr, true, false},
      {"role below the table", false, 0, true, 256, nullptr, true, false},
      {"role zero", false, 0, true, 0, nullptr, true, false},
      {"role past the table", false, 0, true, 260, nullptr, true, false},
      {"row equal to the count", false, 2, true, 257, nullptr, true, true},
      {"any role when skipped", true, 1, true, 300, "b/300", true, true},
      {"a skipped role still needs a row", true, 2, true, 300, nullptr, true, true},
      {"a skipped role still needs a valid index", true, 0, false, 300, nullptr, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    model->skipRoleCheck = c.skipRoleCheck;
    // Reset for each case, since the model is shared by all of them.
    model->countRequests = 0;
    DosQModelIndex* index = newIndex(c.row, c.valid);
    QVariant out("untouched");
    // Installed after the index and out exist, so that the calls which made them are not counted
    // below; a string variant created for out would otherwise look like a value built by the
    // callback.
    installFakeBridge();
    cb.data(self(*model), index, c.role, out.vptr());
    EXPECT_EQ(out.toString(), c.value ? c.value : "untouched");
    EXPECT_EQ(callCount("dos_qmodelindex_row") > 0, c.rowAsked);
    EXPECT_EQ(model->countRequests > 0, c.countAsked);
    // Exactly one value is built on success and none after a failed check.
    EXPECT_EQ(callCount("dos_qvariant_create_string"), c.value ? 1u : 0u);
  }
}

}  // namespace
}  // namespace dispatch_test
