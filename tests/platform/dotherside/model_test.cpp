// A list model driven by the program's callback table, seen by a QML view.

#include <gtest/gtest.h>

#include "bridge_test_support.h"

namespace {

using namespace bridge_test;

// Keeps the rows in a plain vector and lets the bridge ask for them through C callbacks, then
// compares what QML reports with the text expected after each change. The callbacks reach the
// vector through a shared pointer that the fixture sets for the length of a test. A test edits the
// vector between the bridge's begin and end calls, or announces the edit afterwards, and then
// emits "dump"; the page answers through the "report" slot. Index, parent, column and child
// questions go back to the bridge's base-class functions.
struct Row {
  std::string name;
  int64_t value;
};
// The callbacks dereference this without a check, so the model must not be queried before SetUp or
// after TearDown.
std::vector<Row>* rows = nullptr;  // the model of the running test

void rowCount(void*, const DosQModelIndex*, int32_t* result) {
  *result = static_cast<int32_t>(rows->size());
}
void columnCount(void*, const DosQModelIndex* parent, int32_t* result) {
  *result = api().dos_qabstractlistmodel_columnCount(nullptr, parent);
}
// Leaves the result untouched for an invalid index, a row past the end or an unknown role.
void data(void*, const DosQModelIndex* index, int32_t role, DosQVariant* result) {
  if (!api().dos_qmodelindex_isValid(index)) return;
  const auto row = static_cast<size_t>(api().dos_qmodelindex_row(index));
  // A negative row would have become a huge size_t, so this one comparison covers both ends.
  if (row >= rows->size()) return;
  void* value = role == 257   ? api().dos_qvariant_create_string((*rows)[row].name.c_str())
                : role == 258 ? api().dos_qvariant_create_longlong((*rows)[row].value)
                              : nullptr;
  if (value == nullptr) return;
  // The variant made above belongs to this function, so it is deleted once its value has been
  // assigned.
  api().dos_qvariant_assign(result, value);
  api().dos_qvariant_delete(value);
}
// Accepts a new name for an existing row (role 257) and announces it.
void setData(void* self, const DosQModelIndex* index, const DosQVariant* value, int32_t role,
             bool* result) {
  const int row = api().dos_qmodelindex_row(index);
  if (!api().dos_qmodelindex_isValid(index) || role != 257 || row < 0 ||
      row >= static_cast<int>(rows->size())) {
    return;
  }
  (*rows)[static_cast<size_t>(row)].name = variantText(const_cast<DosQVariant*>(value));
  // The name is stored before the announcement, because a view may read the row again while the
  // signal is being delivered.
  const int32_t roles[] = {257};
  api().dos_qabstractitemmodel_dataChanged(static_cast<Probe*>(self)->handle(), index, index, roles,
                                           1);
  *result = true;
}
// QML finds the roles by these names, so the numbers must match the ones tested in data and
// setData.
void roleNames(void*, DosQHashIntQByteArray* hash) {
  api().dos_qhash_int_qbytearray_insert(hash, 257, "name");
  api().dos_qhash_int_qbytearray_insert(hash, 258, "value");
}
void flags(void*, const DosQModelIndex*, int32_t* result) {
  *result = 0;
}
// The bridge returns a new index object, which is assigned to the caller's result and then deleted
// here.
void index(void* self, int32_t row, int32_t column, const DosQModelIndex* parent,
           DosQModelIndex* result) {
  void* handle = static_cast<Probe*>(self)->handle();
  void* made = api().dos_qabstractlistmodel_index(handle, row, column, parent);
  api().dos_qmodelindex_assign(result, made);
  api().dos_qmodelindex_delete(made);
}
void parent(void* self, const DosQModelIndex* child, DosQModelIndex* result) {
  void* made = api().dos_qabstractlistmodel_parent(static_cast<Probe*>(self)->handle(), child);
  api().dos_qmodelindex_assign(result, made);
  api().dos_qmodelindex_delete(made);
}
void hasChildren(void* self, const DosQModelIndex* parent, bool* result) {
  *result = api().dos_qabstractitemmodel_hasChildren(static_cast<Probe*>(self)->handle(), parent);
}

DosQAbstractItemModelCallbacks callbacks() {
  // The braces zero the table, so a callback that is not set below stays null.
  DosQAbstractItemModelCallbacks table{};
  table.rowCount = rowCount;
  table.columnCount = columnCount;
  table.data = data;
  table.setData = setData;
  table.roleNames = roleNames;
  table.flags = flags;
  table.index = index;
  table.parent = parent;
  table.hasChildren = hasChildren;
  return table;
}

class ListModelTest : public ::testing::Test {
 protected:
  void SetUp() override { rows = &items; }
  void TearDown() override { rows = nullptr; }

  // Reads the last report straight after emitting, so the page has to answer during the emission.
  // The text is the row count, a colon and the name=value pairs, as in "2:a=1,b=2".
  std::string dump() {
    probe.emitSignal("dump");
    auto calls = probe.callsTo("report");
    return calls.empty() ? "" : calls.back().args.at(1);
  }
  // The caller owns the returned index and must delete it.
  void* index(int row) {
    return api().dos_qabstractlistmodel_index(model.handle(), row, 0, nullptr);
  }

  // Declared before the model, so the rows outlive it when the fixture is destroyed.
  std::vector<Row> items{{"a", 1}, {"b", 2}};
  Probe probe{
      buildMeta(api().dos_qobject_qmetaobject(), "ModelProbe",
                {{"dump", {}}, {"edit", {{"row", DosMetaTypeInt}, {"text", DosMetaTypeQString}}}},
                {{"report",
                  DosMetaTypeVoid,
                  {{"key", DosMetaTypeQString}, {"value", DosMetaTypeQVariant}}}})};
  Probe model{buildMeta(api().dos_qabstractlistmodel_qmetaobject(), "Model", {}, {}), callbacks()};
};

TEST_F(ListModelTest, QmlSeesRowsAndEveryKindOfChange) {
  void* engine = loadQml("model.qml", {{"probe", probe.handle()}, {"testModel", model.handle()}});
  EXPECT_EQ(dump(), "2:a=1,b=2");

  void* root = api().dos_qmodelindex_create();
  // First and last are inclusive: 1, 1 announces a single new row at position 1, which is where
  // the insert below puts it.
  api().dos_qabstractitemmodel_beginInsertRows(model.handle(), root, 1, 1);
  items.insert(items.begin() + 1, Row{"c", 3});
  api().dos_qabstractitemmodel_endInsertRows(model.handle());
  EXPECT_EQ(dump(), "3:a=1,c=3,b=2");

  api().dos_qabstractitemmodel_beginRemoveRows(model.handle(), root, 0, 0);
  items.erase(items.begin());
  api().dos_qabstractitemmodel_endRemoveRows(model.handle());
  EXPECT_EQ(dump(), "2:c=3,b=2");

  // The destination names the row to land in front of, so row 1 moves ahead of row 0; the swap
  // below makes the same change in the vector.
  ASSERT_TRUE(api().dos_qabstractitemmodel_beginMoveRows(model.handle(), root, 1, 1, root, 0));
  std::swap(items[0], items[1]);
  api().dos_qabstractitemmodel_endMoveRows(model.handle());
  EXPECT_EQ(dump(), "2:b=2,c=3");
  // A move onto itself is refused, and the model is left as it was.
  EXPECT_FALSE(api().dos_qabstractitemmodel_beginMoveRows(model.handle(), root, 0, 0, root, 1));

  items[0].value = 20;
  // This edit is left out of the signal below, so the view must go on showing "c" while row 0
  // changes to 20.
  items[1].name = "not announced";
  const int32_t roles[] = {258};
  void* first = index(0);
  api().dos_qabstractitemmodel_dataChanged(model.handle(), first, first, roles, 1);
  EXPECT_EQ(dump(), "2:b=20,c=3");

  // QML writes a role through setData; the model announces the change itself.
  void* row = api().dos_qvariant_create_int(1);
  void* text = api().dos_qvariant_create_string("renamed");
  probe.emitSignal("edit", {row, text});
  api().dos_qvariant_delete(row);
  api().dos_qvariant_delete(text);
  EXPECT_EQ(items[1].name, "renamed");
  EXPECT_EQ(dump(), "2:b=20,renamed=3");

  api().dos_qabstractitemmodel_beginResetModel(model.handle());
  items = {{"z", 9}};
  api().dos_qabstractitemmodel_endResetModel(model.handle());
  EXPECT_EQ(dump(), "1:z=9");

  api().dos_qmodelindex_delete(first);
  api().dos_qmodelindex_delete(root);
  api().dos_qqmlapplicationengine_delete(engine);
}

TEST_F(ListModelTest, DefaultsOfTheBaseClasses) {
  void* root = api().dos_qmodelindex_create();
  void* valid = index(1);
  // With two rows, row 2 is one past the end and gives an invalid index.
  void* outside = index(2);
  EXPECT_TRUE(api().dos_qmodelindex_isValid(valid));
  EXPECT_EQ(api().dos_qmodelindex_row(valid), 1);
  EXPECT_EQ(api().dos_qmodelindex_column(valid), 0);
  EXPECT_FALSE(api().dos_qmodelindex_isValid(outside));
  // A list has one column under the root and none under an item, since its items have no children.
  EXPECT_EQ(api().dos_qabstractlistmodel_columnCount(model.handle(), root), 1);
  EXPECT_EQ(api().dos_qabstractlistmodel_columnCount(model.handle(), valid), 0);
  EXPECT_TRUE(api().dos_qabstractitemmodel_hasChildren(model.handle(), root));
  EXPECT_FALSE(api().dos_qabstractitemmodel_hasChildren(model.handle(), valid));
  EXPECT_FALSE(api().dos_qabstractitemmodel_canFetchMore(model.handle(), root));
  api().dos_qabstractitemmodel_fetchMore(model.handle(), root);

  void* value = api().dos_qmodelindex_data(valid, 257);
  EXPECT_EQ(variantText(value), "b");
  api().dos_qvariant_delete(value);
  void* copy = api().dos_qmodelindex_create_qmodelindex(valid);
  EXPECT_EQ(api().dos_qmodelindex_row(copy), 1);
  void* parentIndex = api().dos_qmodelindex_parent(copy);
  EXPECT_FALSE(api().dos_qmodelindex_isValid(parentIndex));

  for (void* i : {root, valid, outside, copy, parentIndex}) api().dos_qmodelindex_delete(i);
}

TEST(RoleHash, InsertAndRead) {
  void* hash = api().dos_qhash_int_qbytearray_create();
  api().dos_qhash_int_qbytearray_insert(hash, 0, "showcaseKey");
  api().dos_qhash_int_qbytearray_insert(hash, 257, "name");
  EXPECT_EQ(take(api().dos_qhash_int_qbytearray_value(hash, 0)), "showcaseKey");
  EXPECT_EQ(take(api().dos_qhash_int_qbytearray_value(hash, 257)), "name");
  // A key that was never inserted reads as an empty string.
  EXPECT_EQ(take(api().dos_qhash_int_qbytearray_value(hash, 258)), "");
  api().dos_qhash_int_qbytearray_delete(hash);
}

}  // namespace
