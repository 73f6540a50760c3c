/*
 * Connects a program list model to its Qt counterpart through the bridge table. setup() creates
 * the Qt object and stores it in vptr_, which the later bridge calls here pass along, so it has to
 * run before them. Data requests are answered from the class's role table, while changes are
 * announced through the begin and end pairs and dataChanged. A subclass changes its own rows
 * between the begin and the end call, so that Qt sees the old count before and the new one after.
 */
#include "dispatch/list_model_base.h"

#include <cstdint>

#include "dispatch/bridge_call.h"
#include "dispatch/dos_api.h"
#include "dispatch/model_callbacks.h"
#include "dispatch/slot_router.h"

namespace dispatch {

void QAbstractListModelBase::setup() {
  // The cast to QObjectBase* comes before the one to void*, because a void* can only be cast back
  // to the type it was made from. classInfo() is virtual, so the Qt object gets the meta-object of
  // the actual class; called from a base constructor, it would get the base's.
  vptr_ = dosApi().dos_qabstractlistmodel_create(
      static_cast<void*>(static_cast<QObjectBase*>(this)), classInfo().metaObject().vptr,
      &slotCallback, &modelCallbacks());
  owner_ = true;
}

std::optional<QVariant> QAbstractListModelBase::data(const ModelIndex& index, int role) const {
  // The checks of rowForRole, with the table looked up once for them and for the reader.
  if (!index.isValid()) return std::nullopt;
  const int row = index.row();
  const RoleTable* table = classInfo().roles();
  if (row < 0 || table == nullptr || role < table->first) return std::nullopt;
  // The role was checked against first above, so the difference is not negative: with first 257,
  // role 259 reads entry 2. A gap in the table, a null reader, counts as no value.
  const auto at = static_cast<std::size_t>(role - table->first);
  if (at >= table->readers.size() || table->readers[at] == nullptr) return std::nullopt;
  if (static_cast<std::size_t>(row) >= rowCount()) return std::nullopt;
  return table->readers[at](*this, static_cast<std::size_t>(row));
}

bool QAbstractListModelBase::setData(const ModelIndex&, const QVariant&, int) {
  return false;
}

bool QAbstractListModelBase::canFetchMore(const ModelIndex& parent) const {
  return dosApi().dos_qabstractitemmodel_canFetchMore(vptr_, parent.vptr());
}

void QAbstractListModelBase::fetchMore(const ModelIndex& parent) {
  dosApi().dos_qabstractitemmodel_fetchMore(vptr_, parent.vptr());
}

// The role range comes from the caller and includes both ends, so a class can open just some of
// its roles to edits.
bool QAbstractListModelBase::acceptsEdit(const ModelIndex& index, int role, int firstRole,
                                         int lastRole) const {
  if (!index.isValid()) return false;
  int row = index.row();
  if (row < 0 || static_cast<std::size_t>(row) >= rowCount()) return false;
  return role >= firstRole && role <= lastRole;
}

// Passes a role inside the table's range even if its reader is null; data() makes that further
// check itself.
int QAbstractListModelBase::rowForRole(const ModelIndex& index, int role,
                                       RoleCheck roleCheck) const {
  if (!index.isValid()) return -1;
  const int row = index.row();
  if (row < 0) return -1;
  if (roleCheck == RoleCheck::Table) {
    const RoleTable* table = classInfo().roles();
    if (table == nullptr || table->size() == 0) return -1;
    if (role < table->first || role > table->last()) return -1;
  }
  if (static_cast<std::size_t>(row) >= rowCount()) return -1;
  return row;
}

void QAbstractListModelBase::beginResetModel() {
  EmitScope scope;
  dosApi().dos_qabstractitemmodel_beginResetModel(vptr_);
}

void QAbstractListModelBase::endResetModel() {
  EmitScope scope;
  dosApi().dos_qabstractitemmodel_endResetModel(vptr_);
}

// Both ends are inclusive and count the rows as they will be after the insertion: three new rows
// placed at row 2 are announced as 2 to 4.
void QAbstractListModelBase::beginInsertRows(int first, int last) {
  EmitScope scope;
  ModelIndex parent;
  dosApi().dos_qabstractitemmodel_beginInsertRows(vptr_, parent.vptr(), first, last);
}

void QAbstractListModelBase::endInsertRows() {
  EmitScope scope;
  dosApi().dos_qabstractitemmodel_endInsertRows(vptr_);
}

void QAbstractListModelBase::beginRemoveRows(int first, int last) {
  EmitScope scope;
  ModelIndex parent;
  dosApi().dos_qabstractitemmodel_beginRemoveRows(vptr_, parent.vptr(), first, last);
}

void QAbstractListModelBase::endRemoveRows() {
  EmitScope scope;
  dosApi().dos_qabstractitemmodel_endRemoveRows(vptr_);
}

// Qt counts the destination before the move, as the row the block will stand in front of: moving
// row 0 behind row 2 takes destination 3. For rows 1 to 2, destinations 1, 2 and 3 are refused.
bool QAbstractListModelBase::beginMoveRows(int first, int last, int destination) {
  EmitScope scope;
  ModelIndex source;
  ModelIndex target;
  return dosApi().dos_qabstractitemmodel_beginMoveRows(vptr_, source.vptr(), first, last,
                                                       target.vptr(), destination);
}

void QAbstractListModelBase::endMoveRows() {
  EmitScope scope;
  dosApi().dos_qabstractitemmodel_endMoveRows(vptr_);
}

void QAbstractListModelBase::dataChanged(int first, int last, std::span<const int> roles) {
  ModelIndex topLeft = index(first);
  ModelIndex bottomRight = index(last);
  dataChanged(topLeft, bottomRight, roles);
}

void QAbstractListModelBase::dataChanged(const ModelIndex& topLeft, const ModelIndex& bottomRight,
                                         std::span<const int> roles) {
  static_assert(sizeof(int) == sizeof(std::int32_t));
  EmitScope scope;
  // An empty list goes over as a null pointer with count 0, which stands for all roles.
  dosApi().dos_qabstractitemmodel_dataChanged(vptr_, topLeft.vptr(), bottomRight.vptr(),
                                              roles.empty() ? nullptr : roles.data(),
                                              static_cast<std::int32_t>(roles.size()));
}

ModelIndex QAbstractListModelBase::index(int row) const {
  ModelIndex parent;
  return ModelIndex::adopt(dosApi().dos_qabstractitemmodel_index(vptr_, row, 0, parent.vptr()));
}

}  // namespace dispatch
