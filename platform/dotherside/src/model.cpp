// List and table models whose size, data and role names come from the program's
// callback table; model indexes and role hashes.

#include <QAbstractListModel>
#include <QAbstractTableModel>

#include "internal.h"

namespace dos {

namespace {

// A Qt model that answers by asking the program. The query overrides share one pattern: a local is
// set to a default, `ask` passes its address to the matching callback, and whatever the local then
// holds is returned. A missing callback, or one that writes nothing, therefore yields the default.
// The C functions below work the other way: the program calls them to get the default answers or
// to announce changes in its data.
template <class Base>
class DosModel : public DosObject<Base> {
 public:
  DosModel(void* self, const DosMetaObject* meta, DosQObjectCallBack callback,
           const DosQAbstractItemModelCallbacks& callbacks)
      : DosObject<Base>(self, meta, callback), callbacks_(callbacks) {}

  using QObject::parent;

  int rowCount(const QModelIndex& parent) const override {
    int32_t result = 0;
    ask(callbacks_.rowCount, &parent, &result);
    return result;
  }
  int columnCount(const QModelIndex& parent) const override {
    // One column at the root and none below an item, for tables too: a table with more columns
    // needs the callback.
    int32_t result = parent.isValid() ? 0 : 1;
    ask(callbacks_.columnCount, &parent, &result);
    return result;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    QVariant result;
    ask(callbacks_.data, &index, role, &result);
    return result;
  }
  // Nothing is emitted here after a successful edit; the program announces it through
  // `dos_qabstractitemmodel_dataChanged`.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    bool result = false;
    ask(callbacks_.setData, &index, &value, role, &result);
    return result;
  }
  QHash<int, QByteArray> roleNames() const override {
    // Starts empty instead of from Qt's standard names, so even the display role has a name only
    // if the callback inserts one.
    QHash<int, QByteArray> result;
    ask(callbacks_.roleNames, &result);
    return result;
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    // The callback finds the base flags already in the result, so it can add to them or leave them
    // alone.
    int32_t result = static_cast<int32_t>(Base::flags(index));
    ask(callbacks_.flags, &index, &result);
    return Qt::ItemFlags(result);
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    QVariant result;
    // The orientation travels as Qt's number: 1 for horizontal, 2 for vertical.
    ask(callbacks_.headerData, section, static_cast<int>(orientation), role, &result);
    return result;
  }
  QModelIndex index(int row, int column, const QModelIndex& parent) const override {
    // The default is worked out even when a callback will replace it, and its range check asks for
    // the row and column counts. One call can thus run three callbacks.
    QModelIndex result = defaultIndex(row, column, parent);
    ask(callbacks_.index, row, column, &parent, &result);
    return result;
  }
  QModelIndex parent(const QModelIndex& child) const override {
    // An invalid parent means a top-level item, which is right for any flat model; only a tree
    // needs the callback.
    QModelIndex result;
    ask(callbacks_.parent, &child, &result);
    return result;
  }
  bool hasChildren(const QModelIndex& parent) const override {
    bool result = defaultHasChildren(parent);
    ask(callbacks_.hasChildren, &parent, &result);
    return result;
  }
  bool canFetchMore(const QModelIndex& parent) const override {
    bool result = false;
    ask(callbacks_.canFetchMore, &parent, &result);
    return result;
  }
  void fetchMore(const QModelIndex& parent) override { ask(callbacks_.fetchMore, &parent); }

  // The base classes' behaviour, without going back through the callbacks.
  QModelIndex defaultIndex(int row, int column, const QModelIndex& parent) const {
    // `hasIndex` compares with `rowCount` and `columnCount`, so those two callbacks still run, but
    // the index callback does not; that lets an index callback ask for this default without
    // endless recursion. With 3 rows and 1 column, row 2 column 0 gives a valid index and row 3 an
    // invalid one. The new index keeps no trace of its parent.
    return this->hasIndex(row, column, parent) ? this->createIndex(row, column) : QModelIndex();
  }
  bool defaultHasChildren(const QModelIndex& parent) const {
    // Items of a list or table have no children, so only the root gets as far as the counts.
    if (parent.isValid()) return false;
    if constexpr (std::is_same_v<Base, QAbstractListModel>) {
      return rowCount(parent) > 0;
    } else {
      return rowCount(parent) > 0 && columnCount(parent) > 0;
    }
  }

  // Qt keeps the begin and end functions protected. These overrides open them through
  // `DosObjectBase`, so the C functions can call them without knowing which `Base` the model has.
  void beginInsertRows(const QModelIndex& parent, int first, int last) override {
    Base::beginInsertRows(parent, first, last);
  }
  void endInsertRows() override { Base::endInsertRows(); }
  void beginRemoveRows(const QModelIndex& parent, int first, int last) override {
    Base::beginRemoveRows(parent, first, last);
  }
  void endRemoveRows() override { Base::endRemoveRows(); }
  bool beginMoveRows(const QModelIndex& sourceParent, int first, int last,
                     const QModelIndex& destinationParent, int destination) override {
    return Base::beginMoveRows(sourceParent, first, last, destinationParent, destination);
  }
  void endMoveRows() override { Base::endMoveRows(); }
  void beginResetModel() override { Base::beginResetModel(); }
  void endResetModel() override { Base::endResetModel(); }
  QModelIndex makeIndex(int row, int column) const override {
    return this->createIndex(row, column);
  }
  bool isListModel() const override { return std::is_same_v<Base, QAbstractListModel>; }
  bool isTableModel() const override { return std::is_same_v<Base, QAbstractTableModel>; }

  // From now on the base classes' answers: no callback reaches the program.
  void detachFromProgram() override {
    // With every pointer null, `ask` returns at once and the defaults stand: a list then reports 0
    // rows and 1 column. A call already inside `ask` still finishes, since it holds its own copy
    // of the pointer.
    callbacks_ = {};
    DosObjectBase::detachFromProgram();
  }

 private:
  // One callback of the program's table, if it has one; the model is busy meanwhile, and the
  // program's code runs in view of the race checker (ProgramCallScope).
  template <class Callback, class... A>
  void ask(Callback callback, A... args) const {
    // The caller's default stays as the result, and the model is not marked busy.
    if (callback == nullptr) return;
    // Qt's query functions are const while the busy mark changes the object, hence the cast. Both
    // guards last until the callback has returned.
    typename DosObjectBase::Busy busy(const_cast<DosModel&>(*this));
    const ProgramCallScope program;
    // The pointers among the arguments lead to the caller's locals and parameters, so the program
    // may use them only during the call.
    callback(this->self_, args...);
  }

  // A copy, so the program's own table need not outlive the creation of the model.
  DosQAbstractItemModelCallbacks callbacks_;
};

using ListModel = DosModel<QAbstractListModel>;
using TableModel = DosModel<QAbstractTableModel>;

// Accepts any Qt item model, not only those made here; an object of another kind gives null.
QAbstractItemModel* toModel(const void* handle) {
  return handle != nullptr ? qobject_cast<QAbstractItemModel*>(toObject(handle)) : nullptr;
}

// The caller owns the result and releases it with `dos_qmodelindex_delete`. An invalid index is
// still a real handle, not null.
DosQModelIndex* newIndex(const QModelIndex& index) {
  return new QModelIndex(index);
}

// Calls `defaultIndex`, not the virtual `index`, to stay out of the program's index callback. A
// handle to another kind of object gives an invalid index.
template <class Model>
DosQModelIndex* baseIndex(void* handle, int row, int column, const DosQModelIndex* parent) {
  auto* model = dynamic_cast<Model*>(toObject(handle));
  if (model == nullptr) return newIndex({});
  return newIndex(model->defaultIndex(row, column, indexOrRoot(parent)));
}

template <class Model>
void* createModel(void* self, DosQMetaObject* metaObject, DosQObjectCallBack callback,
                  const DosQAbstractItemModelCallbacks* callbacks, DosQMetaObject* fallback) {
  ensureSignalDispatcher();
  // Zeroed first, so that without a table from the program each callback is null and the model
  // runs on defaults alone.
  DosQAbstractItemModelCallbacks table{};
  if (callbacks != nullptr) table = *callbacks;
  const DosMetaObject* meta = toMeta(metaObject != nullptr ? metaObject : fallback);
  auto* model = newDosObject<Model>(self, meta, callback, table);
  keepOwnedByProgram(model);
  return toHandle(model);
}

}  // namespace

}  // namespace dos

using namespace dos;

extern "C" {

// `self` comes back as the first argument of each callback. A null `metaObject` gives the model
// the plain list meta-object.
DosQAbstractListModel* dos_qabstractlistmodel_create(
    void* self, DosQMetaObject* metaObject, DosQObjectCallBack callback,
    const DosQAbstractItemModelCallbacks* callbacks) {
  return createModel<ListModel>(self, metaObject, callback, callbacks,
                                dos_qabstractlistmodel_qmetaobject());
}

DosQAbstractTableModel* dos_qabstracttablemodel_create(
    void* self, DosQMetaObject* metaObject, DosQObjectCallBack callback,
    const DosQAbstractItemModelCallbacks* callbacks) {
  return createModel<TableModel>(self, metaObject, callback, callbacks,
                                 dos_qabstracttablemodel_qmetaobject());
}

// The same answer as the default in `DosModel::columnCount`, given without looking at the model.
int32_t dos_qabstractlistmodel_columnCount(DosQAbstractListModel*, const DosQModelIndex* parent) {
  return indexOrRoot(parent).isValid() ? 0 : 1;
}

DosQModelIndex* dos_qabstractlistmodel_index(DosQAbstractListModel* model, int32_t row,
                                             int32_t column, const DosQModelIndex* parent) {
  return baseIndex<ListModel>(model, row, column, parent);
}

DosQModelIndex* dos_qabstractlistmodel_parent(DosQAbstractListModel*, const DosQModelIndex*) {
  return newIndex({});
}

DosQModelIndex* dos_qabstracttablemodel_index(DosQAbstractTableModel* model, int32_t row,
                                              int32_t column, const DosQModelIndex* parent) {
  return baseIndex<TableModel>(model, row, column, parent);
}

DosQModelIndex* dos_qabstracttablemodel_parent(DosQAbstractTableModel*, const DosQModelIndex*) {
  return newIndex({});
}

bool dos_qabstractitemmodel_hasChildren(DosQAbstractItemModel* model,
                                        const DosQModelIndex* parent) {
  QAbstractItemModel* m = toModel(model);
  if (m == nullptr) return false;
  // The list and table models have their own default; the qualified call at the end serves other
  // models and skips their overrides.
  if (auto* list = dynamic_cast<ListModel*>(m))
    return list->defaultHasChildren(indexOrRoot(parent));
  if (auto* table = dynamic_cast<TableModel*>(m)) {
    return table->defaultHasChildren(indexOrRoot(parent));
  }
  return m->QAbstractItemModel::hasChildren(indexOrRoot(parent));
}

bool dos_qabstractitemmodel_canFetchMore(DosQAbstractItemModel* model,
                                         const DosQModelIndex* parent) {
  QAbstractItemModel* m = toModel(model);
  // The qualified call bypasses the override in `DosModel`; a virtual call would re-enter the
  // program's callback when that callback asks for the default.
  return m != nullptr && m->QAbstractItemModel::canFetchMore(indexOrRoot(parent));
}

void dos_qabstractitemmodel_fetchMore(DosQAbstractItemModel* model, const DosQModelIndex* parent) {
  QAbstractItemModel* m = toModel(model);
  if (m != nullptr) m->QAbstractItemModel::fetchMore(indexOrRoot(parent));
}

DosQModelIndex* dos_qabstractitemmodel_index(DosQAbstractItemModel* model, int32_t row,
                                             int32_t column, const DosQModelIndex* parent) {
  QAbstractItemModel* m = toModel(model);
  // A virtual call, unlike the list and table versions above: it reaches the program's index
  // callback, so that callback must not call this function.
  return newIndex(m != nullptr ? m->index(row, column, indexOrRoot(parent)) : QModelIndex());
}

// Makes an index without any range check, which suits an index callback that has checked the row
// and column itself.
DosQModelIndex* dos_qabstractitemmodel_createIndex(DosQAbstractItemModel* model, int32_t row,
                                                   int32_t column) {
  DosObjectBase* dos = dosObject(model);
  return newIndex(dos != nullptr ? dos->makeIndex(row, column) : QModelIndex());
}

// Called before the program adds the rows to its data, with `first` and `last` both included and
// numbered as they will be afterwards: two rows added in front of row 3 are 3 and 4. The busy mark
// covers only this call and the signal it sends, not the time until the matching end call.
void dos_qabstractitemmodel_beginInsertRows(DosQAbstractItemModel* model,
                                            const DosQModelIndex* parent, int32_t first,
                                            int32_t last) {
  if (DosObjectBase* dos = dosObject(model)) {
    DosObjectBase::Busy busy(*dos);
    dos->beginInsertRows(indexOrRoot(parent), first, last);
  }
}

// By now the row count callback must give the new count, because views may ask for it as soon as
// the signal arrives.
void dos_qabstractitemmodel_endInsertRows(DosQAbstractItemModel* model) {
  if (DosObjectBase* dos = dosObject(model)) {
    DosObjectBase::Busy busy(*dos);
    dos->endInsertRows();
  }
}

// Called while the rows are still in the data: dropping the last two of five rows is 3 to 4.
void dos_qabstractitemmodel_beginRemoveRows(DosQAbstractItemModel* model,
                                            const DosQModelIndex* parent, int32_t first,
                                            int32_t last) {
  if (DosObjectBase* dos = dosObject(model)) {
    DosObjectBase::Busy busy(*dos);
    dos->beginRemoveRows(indexOrRoot(parent), first, last);
  }
}

void dos_qabstractitemmodel_endRemoveRows(DosQAbstractItemModel* model) {
  if (DosObjectBase* dos = dosObject(model)) {
    DosObjectBase::Busy busy(*dos);
    dos->endRemoveRows();
  }
}

// The destination is counted before the move: putting row 0 behind row 2 under the same parent
// takes 3. Qt refuses a move that would change nothing, such as row 0 to destination 1. On false
// the program must neither move its data nor call the end function.
bool dos_qabstractitemmodel_beginMoveRows(DosQAbstractItemModel* model,
                                          const DosQModelIndex* sourceParent, int32_t sourceFirst,
                                          int32_t sourceLast,
                                          const DosQModelIndex* destinationParent,
                                          int32_t destinationChild) {
  DosObjectBase* dos = dosObject(model);
  if (dos == nullptr) return false;
  DosObjectBase::Busy busy(*dos);
  return dos->beginMoveRows(indexOrRoot(sourceParent), sourceFirst, sourceLast,
                            indexOrRoot(destinationParent), destinationChild);
}

void dos_qabstractitemmodel_endMoveRows(DosQAbstractItemModel* model) {
  if (DosObjectBase* dos = dosObject(model)) {
    DosObjectBase::Busy busy(*dos);
    dos->endMoveRows();
  }
}

// Views drop what they know of the model, including persistent indexes, so the data may change in
// any way before the end call.
void dos_qabstractitemmodel_beginResetModel(DosQAbstractItemModel* model) {
  if (DosObjectBase* dos = dosObject(model)) {
    DosObjectBase::Busy busy(*dos);
    dos->beginResetModel();
  }
}

void dos_qabstractitemmodel_endResetModel(DosQAbstractItemModel* model) {
  if (DosObjectBase* dos = dosObject(model)) {
    DosObjectBase::Busy busy(*dos);
    dos->endResetModel();
  }
}

void dos_qabstractitemmodel_dataChanged(DosQAbstractItemModel* model, const DosQModelIndex* topLeft,
                                        const DosQModelIndex* bottomRight, const int32_t* roles,
                                        int32_t rolesCount) {
  QAbstractItemModel* m = toModel(model);
  if (m == nullptr) return;
  QList<int> roleList;
  // Null or empty roles leave the list empty, which Qt takes to mean that any role may have
  // changed.
  for (int32_t i = 0; roles != nullptr && i < rolesCount; ++i) roleList.push_back(roles[i]);
  // Only objects made by this library can be marked busy; another Qt model sends the same signal
  // without the mark.
  if (DosObjectBase* dos = dosObject(model)) {
    DosObjectBase::Busy busy(*dos);
    emit m->dataChanged(indexOrRoot(topLeft), indexOrRoot(bottomRight), roleList);
    return;
  }
  emit m->dataChanged(indexOrRoot(topLeft), indexOrRoot(bottomRight), roleList);
}

// ---- model indexes ----

DosQModelIndex* dos_qmodelindex_create(void) {
  return newIndex({});
}

DosQModelIndex* dos_qmodelindex_create_qmodelindex(const DosQModelIndex* other) {
  return newIndex(indexOrRoot(other));
}

void dos_qmodelindex_delete(DosQModelIndex* index) {
  delete toIndex(index);
}

// An invalid index has row -1, and column -1 likewise.
int32_t dos_qmodelindex_row(const DosQModelIndex* index) {
  return indexOrRoot(index).row();
}

int32_t dos_qmodelindex_column(const DosQModelIndex* index) {
  return indexOrRoot(index).column();
}

bool dos_qmodelindex_isValid(const DosQModelIndex* index) {
  return indexOrRoot(index).isValid();
}

// The index passes the question to its model, so for a model made here this runs the data
// callback. An invalid index gives an empty variant; the caller owns the variant either way.
DosQVariant* dos_qmodelindex_data(const DosQModelIndex* index, int32_t role) {
  return new QVariant(indexOrRoot(index).data(role));
}

DosQModelIndex* dos_qmodelindex_parent(const DosQModelIndex* index) {
  return newIndex(indexOrRoot(index).parent());
}

// Overwrites the index in place, so the handle stays the same and `other` keeps its own copy.
void dos_qmodelindex_assign(DosQModelIndex* index, const DosQModelIndex* other) {
  if (index != nullptr) *toIndex(index) = indexOrRoot(other);
}

// ---- role hashes ----

DosQHashIntQByteArray* dos_qhash_int_qbytearray_create(void) {
  return new QHash<int, QByteArray>();
}

// For hashes made by the create function; the one handed to the role names callback is a local of
// `roleNames` and must not be deleted.
void dos_qhash_int_qbytearray_delete(DosQHashIntQByteArray* hash) {
  delete static_cast<QHash<int, QByteArray>*>(hash);
}

void dos_qhash_int_qbytearray_insert(DosQHashIntQByteArray* hash, int32_t key, const char* value) {
  if (hash == nullptr) return;
  // The text is copied, so the caller may free it afterwards. A key already present gets the new
  // value, and a null value is stored as empty text.
  static_cast<QHash<int, QByteArray>*>(hash)->insert(key,
                                                     QByteArray(value != nullptr ? value : ""));
}

char* dos_qhash_int_qbytearray_value(const DosQHashIntQByteArray* hash, int32_t key) {
  if (hash == nullptr) return newText(QByteArray());
  // A key that is not there reads as empty text, just like one stored with an empty value.
  return newText(static_cast<const QHash<int, QByteArray>*>(hash)->value(key));
}

}  // extern "C"
