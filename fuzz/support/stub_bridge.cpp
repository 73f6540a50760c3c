/*
 * Fills a bridge function table with stubs that ignore their arguments, so that services, models
 * and views run without Qt. The stubs that make something return the address of one static byte,
 * except the timer's, which returns null; deletes and notices do nothing. Installing hands the
 * table to the dispatch layer, so it has to come before code that makes QObjects, and the set-up
 * for service targets does it once per process. Apart from the table, a helper turns text into a
 * decoded signal and emits it on a bus.
 */
#include "stub_bridge.h"

#include <exception>

#include "backend/signals/decode.h"
#include "backend/signals/signal_type.h"
#include "core/json/reading.h"
#include "dispatch/dos_api.h"
#include "fuzz_check.h"

namespace fuzz_support {

namespace {

// Only the address matters: the stubs cast it to each bridge type and never read or write through
// it. Since all objects share it, two of them cannot be told apart by handle.
char handle;

DosQMetaObject* baseMetaObject() {
  return reinterpret_cast<DosQMetaObject*>(&handle);
}

DosQMetaObject* createMetaObject(DosQMetaObject*, const char*, const DosSignalDefinitions*,
                                 const DosSlotDefinitions*, const DosPropertyDefinitions*) {
  return reinterpret_cast<DosQMetaObject*>(&handle);
}

DosQObject* createObject(void*, DosQMetaObject*, DosQObjectCallBack) {
  return reinterpret_cast<DosQObject*>(&handle);
}

// The handle has static storage and stays in use by every other object, so a delete must free
// nothing.
void deleteObject(DosQObject*) {}

void emitSignal(DosQObject*, const char*, int32_t, DosQVariant**) {}

// Variants hold nothing: a view that publishes its models through them is made all the same.
DosQVariant* variant() {
  return reinterpret_cast<DosQVariant*>(&handle);
}
DosQVariant* stringVariant(const char*) {
  return variant();
}
DosQVariant* objectVariant(DosQObject*) {
  return variant();
}
DosQVariant* boolVariant(bool) {
  return variant();
}
DosQVariant* intVariant(int64_t) {
  return variant();
}
DosQVariant* doubleVariant(double) {
  return variant();
}
void deleteVariant(DosQVariant*) {}

DosQAbstractListModel* createListModel(void*, DosQMetaObject*, DosQObjectCallBack,
                                       const DosQAbstractItemModelCallbacks*) {
  return reinterpret_cast<DosQAbstractListModel*>(&handle);
}

// Model notices go nowhere; indexes are one handle.
void modelNotice(DosQAbstractItemModel*) {}
void rowsNotice(DosQAbstractItemModel*, const DosQModelIndex*, int32_t, int32_t) {}
// Qt's beginMoveRows answers false for a move it refuses; here each move is accepted, whatever its
// rows.
bool moveNotice(DosQAbstractItemModel*, const DosQModelIndex*, int32_t, int32_t,
                const DosQModelIndex*, int32_t) {
  return true;
}
void dataNotice(DosQAbstractItemModel*, const DosQModelIndex*, const DosQModelIndex*,
                const int32_t*, int32_t) {}
DosQModelIndex* newIndex() {
  return reinterpret_cast<DosQModelIndex*>(&handle);
}
DosQModelIndex* modelIndex(DosQAbstractItemModel*, int32_t, int32_t, const DosQModelIndex*) {
  return newIndex();
}
void deleteIndex(DosQModelIndex*) {}
// Nothing is ever emitted, so a connection has nothing to carry.
bool connectStatic(DosQObject*, const char*, DosQObject*, const char*, int32_t) {
  return true;
}

// No timers: a service that makes one goes on without it.
DosQTimer* createTimer() {
  return nullptr;
}

}  // namespace

void installStubBridge() {
  // The braces keep entries that are not assigned below from holding indeterminate values. Code
  // that comes to use a further bridge function needs a stub and an assignment here.
  dispatch::DosApi api{};
  api.dos_qobject_qmetaobject = baseMetaObject;
  api.dos_qmetaobject_create = createMetaObject;
  api.dos_qobject_create = createObject;
  api.dos_qobject_delete = deleteObject;
  api.dos_qobject_signal_emit = emitSignal;
  api.dos_qtimer_create = createTimer;
  api.dos_qvariant_create = variant;
  api.dos_qvariant_create_string = stringVariant;
  api.dos_qvariant_create_qobject = objectVariant;
  api.dos_qvariant_create_bool = boolVariant;
  api.dos_qvariant_create_longlong = intVariant;
  api.dos_qvariant_create_double = doubleVariant;
  api.dos_qvariant_delete = deleteVariant;
  api.dos_qabstractlistmodel_qmetaobject = baseMetaObject;
  api.dos_qabstractlistmodel_create = createListModel;
  api.dos_qabstractitemmodel_beginResetModel = modelNotice;
  api.dos_qabstractitemmodel_endResetModel = modelNotice;
  api.dos_qabstractitemmodel_beginInsertRows = rowsNotice;
  api.dos_qabstractitemmodel_endInsertRows = modelNotice;
  api.dos_qabstractitemmodel_beginRemoveRows = rowsNotice;
  api.dos_qabstractitemmodel_endRemoveRows = modelNotice;
  api.dos_qabstractitemmodel_beginMoveRows = moveNotice;
  api.dos_qabstractitemmodel_endMoveRows = modelNotice;
  api.dos_qabstractitemmodel_dataChanged = dataNotice;
  api.dos_qabstractitemmodel_index = modelIndex;
  api.dos_qmodelindex_create = newIndex;
  api.dos_qmodelindex_delete = deleteIndex;
  api.dos_qobject_connect_static = connectStatic;
  dispatch::setDosApi(api);
}

void setUpServiceTarget() {
  // The initializer of a local static runs on the first call only, so a target can call this at
  // the top of every input.
  static const bool done = [] {
    fuzz::quietLogs();
    installStubBridge();
    return true;
  }();
  (void)done;
}

void emitSignalOf(backend::EventEmitter& bus, const std::string& text) {
  const auto parsed = core::json::parseSignalText(text);
  if (!parsed) return;
  backend::signals::SignalPtr decoded;
  try {
    decoded = backend::signals::decode(*parsed);
  } catch (const std::exception&) {
    return;
  }
  // This stands outside the try block, so an exception that leaves emit is not taken for a
  // decoding failure but reaches the target.
  if (decoded) bus.emit(backend::signals::toEventName(decoded->signalType), decoded);
}

}  // namespace fuzz_support
