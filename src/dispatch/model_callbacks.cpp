/*
 * Adapts the bridge's C model callbacks to the C++ list models. An entry recovers the model from
 * the raw pointer, then either calls the model's own methods or hands the question back to the
 * bridge's base-class implementation, and answers through an out parameter. Borrowed indexes and
 * variants are copied into owning wrappers before program code sees them. Exceptions stop at the
 * entry, where they are logged with the class name, because they must not unwind into the bridge.
 */
#include "dispatch/model_callbacks.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "core/error.h"
#include "dispatch/bridge_call.h"
#include "dispatch/callback_guard.h"
#include "dispatch/dos_api.h"
#include "dispatch/errors.h"
#include "dispatch/list_model_base.h"

namespace dispatch {

namespace {

// The pointer is read back as a QObjectBase first and only then downcast, so the address stays
// right even if that base does not sit at offset zero. The downcast is unchecked: the object must
// really be a list model.
QAbstractListModelBase& modelOf(void* self) {
  if (self == nullptr) throw NilAccessDefect("model callback on a nil model");
  return *static_cast<QAbstractListModelBase*>(static_cast<QObjectBase*>(self));
}

// A view, so that naming the class in a catch block allocates nothing that could throw there.
std::string_view classNameOf(void* self) {
  // The null test matters because a catch block also runs after modelOf has thrown on null.
  return self == nullptr ? std::string_view()
                         : std::string_view(static_cast<QObjectBase*>(self)->classInfo().name());
}

void rowCountCallback(void* self, const DosQModelIndex*, int* result) {
  // Opened outside the try, so the scope still covers the logging of a failure.
  BridgeCallScope scope;
  try {
    *result = count32(modelOf(self).rowCount());
  } catch (...) {
    logCallbackFailure("rowCount", classNameOf(self), "");
  }
}

// Answered by the bridge's list-model implementation; the model supplies only its handle.
void columnCountCallback(void* self, const DosQModelIndex* parent, int* result) {
  try {
    *result = dosApi().dos_qabstractlistmodel_columnCount(modelOf(self).vptr(), parent);
  } catch (...) {
    logCallbackFailure("columnCount", classNameOf(self), "");
  }
}

void dataCallback(void* self, const DosQModelIndex* index, int role, DosQVariant* result) {
  BridgeCallScope scope;
  try {
    // The bridge keeps its index; the wrapper deletes its own copy on leaving the block, also when
    // data throws.
    ModelIndex wrapped = ModelIndex::copyOf(index);
    std::optional<QVariant> value = modelOf(self).data(wrapped, role);
    // An empty optional leaves the bridge's variant as it came. Otherwise the content is assigned
    // into it, and the local variant is deleted with its wrapper.
    if (value) dosApi().dos_qvariant_assign(result, value->vptr());
  } catch (...) {
    logCallbackFailure("data", classNameOf(self), std::to_string(role));
  }
}

void setDataCallback(void* self, const DosQModelIndex* index, const DosQVariant* value, int role,
                     bool* result) {
  BridgeCallScope scope;
  // The answer is false before anything can throw, so a failed call reads as a refused edit.
  try {
    *result = false;
    ModelIndex wrappedIndex = ModelIndex::copyOf(index);
    QVariant wrappedValue = QVariant::copyOf(value);
    *result = modelOf(self).setData(wrappedIndex, wrappedValue, role);
  } catch (...) {
    logCallbackFailure("setData", classNameOf(self), std::to_string(role));
  }
}

void roleNamesCallback(void* self, DosQHashIntQByteArray* hash) {
  try {
    const RoleTable* table = modelOf(self).classInfo().roles();
    // A class without a role table adds nothing to the hash.
    if (table == nullptr) return;
    // Roles are numbered consecutively from the table's first: with first 300 and three names, the
    // keys are 300, 301 and 302. Reordering the names therefore changes the role numbers.
    for (std::size_t i = 0; i < table->names.size(); ++i) {
      std::string name(table->names[i]);
      dosApi().dos_qhash_int_qbytearray_insert(hash, table->first + static_cast<int>(i),
                                               name.c_str());
    }
  } catch (...) {
    logCallbackFailure("roleNames", classNameOf(self), "");
  }
}

// Answers no flags for every index without touching the model, so there is nothing to catch.
void flagsCallback(void*, const DosQModelIndex*, int* result) {
  *result = 0;
}

void headerDataCallback(void* self, int, int orientation, int, DosQVariant*) {
  try {
    // Only the orientation is checked, 1 being Qt's horizontal and 2 its vertical. A 3 throws, is
    // caught just below and ends as a log entry; the result is not written in either case.
    if (orientation != 1 && orientation != 2) {
      throw RangeDefect("value out of range: " + std::to_string(orientation));
    }
  } catch (...) {
    logCallbackFailure("headerData", classNameOf(self), "");
  }
}

void indexCallback(void* self, int row, int column, const DosQModelIndex* parent,
                   DosQModelIndex* result) {
  try {
    QAbstractListModelBase& model = modelOf(self);
    DosQModelIndex* index = nullptr;
    // The Qt base named in the class's descriptor picks the matching bridge implementation. A
    // plain item model has none to fall back on, so it ends in the default branch.
    switch (model.classInfo().qtBase()) {
      case QtBase::QAbstractListModel:
        index = dosApi().dos_qabstractlistmodel_index(model.vptr(), row, column, parent);
        break;
      case QtBase::QAbstractTableModel:
        index = dosApi().dos_qabstracttablemodel_index(model.vptr(), row, column, parent);
        break;
      default:
        throw Defect("QAbstractItemModel::index is pure virtual");
    }
    dosApi().dos_qmodelindex_assign(result, index);
    // The index the bridge returned belongs to this call, so it is deleted once its value has been
    // assigned to the result.
    dosApi().dos_qmodelindex_delete(index);
  } catch (...) {
    logCallbackFailure("index", classNameOf(self), "");
  }
}

void parentCallback(void* self, const DosQModelIndex* child, DosQModelIndex* result) {
  try {
    QAbstractListModelBase& model = modelOf(self);
    DosQModelIndex* index = nullptr;
    // Chosen by Qt base as in indexCallback, with the same ownership of the returned index.
    switch (model.classInfo().qtBase()) {
      case QtBase::QAbstractListModel:
        index = dosApi().dos_qabstractlistmodel_parent(model.vptr(), child);
        break;
      case QtBase::QAbstractTableModel:
        index = dosApi().dos_qabstracttablemodel_parent(model.vptr(), child);
        break;
      default:
        throw Defect("QAbstractItemModel::parent is pure virtual");
    }
    dosApi().dos_qmodelindex_assign(result, index);
    dosApi().dos_qmodelindex_delete(index);
  } catch (...) {
    logCallbackFailure("parent", classNameOf(self), "");
  }
}

void hasChildrenCallback(void* self, const DosQModelIndex* parent, bool* result) {
  try {
    *result = dosApi().dos_qabstractitemmodel_hasChildren(modelOf(self).vptr(), parent);
  } catch (...) {
    logCallbackFailure("hasChildren", classNameOf(self), "");
  }
}

void canFetchMoreCallback(void* self, const DosQModelIndex* parent, bool* result) {
  BridgeCallScope scope;
  try {
    *result = false;
    ModelIndex wrapped = ModelIndex::copyOf(parent);
    *result = modelOf(self).canFetchMore(wrapped);
  } catch (...) {
    logCallbackFailure("canFetchMore", classNameOf(self), "");
  }
}

void fetchMoreCallback(void* self, const DosQModelIndex* parent) {
  BridgeCallScope scope;
  try {
    ModelIndex wrapped = ModelIndex::copyOf(parent);
    modelOf(self).fetchMore(wrapped);
  } catch (...) {
    logCallbackFailure("fetchMore", classNameOf(self), "");
  }
}

}  // namespace

// The table is filled by position, so the order must match the struct's fields. Swapping rowCount
// and columnCount, which share a signature, would still compile. The static lives until the
// program ends, so the reference may be kept.
const DosQAbstractItemModelCallbacks& modelCallbacks() {
  static const DosQAbstractItemModelCallbacks table{
      rowCountCallback,  columnCountCallback, dataCallback,         setDataCallback,
      roleNamesCallback, flagsCallback,       headerDataCallback,   indexCallback,
      parentCallback,    hasChildrenCallback, canFetchMoreCallback, fetchMoreCallback,
  };
  return table;
}

}  // namespace dispatch
