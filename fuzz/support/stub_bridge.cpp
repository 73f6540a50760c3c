#include "stub_bridge.h"

#include "dispatch/dos_api.h"

namespace fuzz_support {

namespace {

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

void deleteObject(DosQObject*) {}

void emitSignal(DosQObject*, const char*, int32_t, DosQVariant**) {}

}  // namespace

void installStubBridge() {
  dispatch::DosApi api{};
  api.dos_qobject_qmetaobject = baseMetaObject;
  api.dos_qmetaobject_create = createMetaObject;
  api.dos_qobject_create = createObject;
  api.dos_qobject_delete = deleteObject;
  api.dos_qobject_signal_emit = emitSignal;
  dispatch::setDosApi(api);
}

}  // namespace fuzz_support
