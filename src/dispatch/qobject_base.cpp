#include "dispatch/qobject_base.h"

#include <string>

#include "dispatch/dos_api.h"
#include "dispatch/errors.h"
#include "dispatch/slot_router.h"

namespace dispatch {

QObjectBase::~QObjectBase() {
  releaseBridgeObject();
}

void QObjectBase::setup() {
  owner_ = true;
  vptr_ = dosApi().dos_qobject_create(static_cast<void*>(static_cast<QObjectBase*>(this)),
                                      classInfo().metaObject().vptr, &slotCallback);
}

void QObjectBase::release() {
  releaseBridgeObject();
}

void QObjectBase::releaseBridgeObject() {
  if (owner_ && vptr_ != nullptr) {
    dosApi().dos_qobject_delete(vptr_);
    vptr_ = nullptr;
  }
}

void QObjectBase::emitSignal(std::string_view name) {
  if (vptr_ == nullptr) return;
  std::string signal(name);
  dosApi().dos_qobject_signal_emit(vptr_, signal.c_str(), 0, nullptr);
}

void QObjectBase::emitSignal(std::string_view name, std::span<DosQVariant* const> args) {
  if (vptr_ == nullptr) return;
  if (args.empty()) {
    emitSignal(name);
    return;
  }
  int count = count32(args.size());
  std::string signal(name);
  dosApi().dos_qobject_signal_emit(vptr_, signal.c_str(), count,
                                   const_cast<void**>(reinterpret_cast<void* const*>(args.data())));
}

const QMetaObject& metaObject(const QObjectBase& object) {
  return object.classInfo().metaObject();
}

}  // namespace dispatch
