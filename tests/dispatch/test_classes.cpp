/*
 * Defines the descriptors through which the test classes become known to the framework, and the
 * data access of the sample models. Each staticClassInfo builds its ClassInfo on the first call,
 * keeps it in a function-local static and returns the same object from then on. The paged and
 * checked models also attach a role table, whose numbers their data() methods must agree with.
 */
#include "test_classes.h"

#include "dispatch/class_builder.h"
#include "dispatch/role_table.h"

namespace dispatch_test {

using dispatch::ClassBuilder;
using dispatch::ClassInfo;

const ClassInfo& ChatView::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<ChatView>("View")
          .signal("nameChanged")
          .property("name", &ChatView::getName, &ChatView::setName, "nameChanged")
          .slot("add", &ChatView::add, {"a", "b"})
          .slot("half", &ChatView::half)
          .slot("scale", &ChatView::scale)
          .slot("negate", &ChatView::negate)
          .slot("echo", &ChatView::echo)
          .slot("fail", &ChatView::fail)
          .slot("self", &ChatView::self)
          .slot("shout",
                [](ChatView& v, const std::string& text) { return v.name + ": " + text + "!"; })
          .build();
  return info;
}

const ClassInfo& WalletView::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<WalletView>("View").slot("which", &WalletView::which).build();
  return info;
}

const ClassInfo& WalletAccountItem::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<WalletAccountItem>("WalletAccountItem")
                                    .slot("getName", &WalletAccountItem::getName)
                                    .build();
  return info;
}

const ClassInfo& Item::staticClassInfo() {
  // Passing the parent's descriptor builds that one first and bases this one on it, so "getExtra"
  // adds to the parent's "getName".
  static const ClassInfo info = ClassBuilder<Item>("Item", WalletAccountItem::staticClassInfo())
                                    .slot("getExtra", &Item::getExtra)
                                    .build();
  return info;
}

namespace {
// The order sets the numbers: "name" is 257 and "position" 258. PagedModel::data compares against
// these literals, so both must change together.
constexpr std::string_view pagedRoleNames[] = {"name", "position"};
constexpr dispatch::RoleTable pagedRoles{"PagedModel", 257, pagedRoleNames};
}  // namespace

const ClassInfo& PagedModel::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<PagedModel>("PagedModel").signal("loadMoreItems").roles(pagedRoles).build();
  return info;
}

std::optional<dispatch::QVariant> PagedModel::data(const dispatch::ModelIndex& index,
                                                   int role) const {
  int row = index.row();
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return std::nullopt;
  if (role == 257) return dispatch::QVariant(rows[row]);
  if (role == 258) return dispatch::QVariant(row);
  // A number outside the table that makes data() throw on purpose. The row check comes first, so
  // this needs an existing row.
  if (role == 999) throw std::runtime_error("broken role");
  return std::nullopt;
}

const ClassInfo& EditableModel::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<EditableModel>("EditableModel").signal("selectionChanged").build();
  return info;
}

bool EditableModel::setData(const dispatch::ModelIndex& index, const dispatch::QVariant& value,
                            int role) {
  // Nothing below checks the row or role again; the access to rows relies on this refusal.
  if (!acceptsEdit(index, role, 257, 258)) return false;
  Row& row = rows[index.row()];
  if (role == 257) row.name = value.toString();
  if (role == 258) row.selected = value.toBool();
  const int changed[] = {role};
  // Sent after the row is changed, so a listener reading back sees the new value. The same index
  // at both ends limits the notice to one row.
  dataChanged(index, index, changed);
  if (role == 258) emitSignal("selectionChanged");
  return true;
}

namespace {
constexpr std::string_view checkedRoleNames[] = {"name", "upper", "length"};
constexpr dispatch::RoleTable checkedRoles{"CheckedModel", 257, checkedRoleNames};
}  // namespace

const ClassInfo& CheckedModel::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<CheckedModel>("CheckedModel").roles(checkedRoles).build();
  return info;
}

std::optional<dispatch::QVariant> CheckedModel::data(const dispatch::ModelIndex& index,
                                                     int role) const {
  // A negative row means the request was refused. With the role check skipped, a row "a" asked for
  // role 999 gives "a/999"; with it, only 257 to 259 can answer.
  const int row = rowForRole(index, role, skipRoleCheck ? RoleCheck::Skip : RoleCheck::Table);
  if (row < 0) return std::nullopt;
  return dispatch::QVariant(rows[row] + "/" + std::to_string(role));
}

}  // namespace dispatch_test
