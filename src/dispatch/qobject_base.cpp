/*
 * Ties a C++ object to its bridge counterpart. setup creates the bridge object with this instance
 * as the callback target, emitSignal sends signals through the handle, and release or the
 * destructor deletes it if owned. A null handle marks the object as released.
 */
#include "dispatch/qobject_base.h"

#include <algorithm>
#include <string>

#include "dispatch/bridge_call.h"
#include "dispatch/dos_api.h"
#include "dispatch/errors.h"
#include "dispatch/slot_router.h"

namespace dispatch {

QObjectBase::~QObjectBase() {
  releaseBridgeObject();
}

void QObjectBase::setup() {
  owner_ = true;
  // The pointer is passed as a QObjectBase, the type a callback must cast it back to.
  vptr_ = dosApi().dos_qobject_create(static_cast<void*>(static_cast<QObjectBase*>(this)),
                                      classInfo().metaObject().vptr, &slotCallback);
}

void QObjectBase::release() {
  releaseBridgeObject();
}

void QObjectBase::releaseBridgeObject() {
  if (owner_ && vptr_ != nullptr) {
    dosApi().dos_qobject_delete(vptr_);
    // Clearing the handle makes a second release harmless and turns later emits into no-ops.
    vptr_ = nullptr;
  }
}

void QObjectBase::emitSignal(std::string_view name) {
  emitSignal(name, {});
}

void QObjectBase::emitSignal(std::string_view name, std::span<DosQVariant* const> args) {
  if (vptr_ == nullptr) return;
  const int count = count32(args.size());
  std::string signal(name);
  // A handler may drop the last other reference to the object, or release its module: the
  // object outlives the emit, and what is released meanwhile outlives it too.
  const std::shared_ptr<QObjectBase> keepAlive = weak_from_this().lock();
  // Declared after keepAlive, so it ends first, while the object is still held.
  EmitScope scope;
  dosApi().dos_qobject_signal_emit(
      vptr_, signal.c_str(), count,
      count == 0 ? nullptr : const_cast<void**>(reinterpret_cast<void* const*>(args.data())));
}

void QObjectBase::checkArgumentWidths(std::string_view name,
                                      std::span<const MetaType> given) const {
  // Searches from the object's own class up through its bases; the first signal with this name
  // decides, and an unknown name passes unchecked.
  for (const ClassInfo* info = &classInfo(); info != nullptr; info = info->base()) {
    for (const SignalDefinition& signal : info->signalDefinitions()) {
      if (signal.name != name) continue;
      // Arguments beyond the declared parameters, or parameters without an argument, are not
      // compared.
      const std::size_t count = std::min(given.size(), signal.parameters.size());
      for (std::size_t i = 0; i < count; ++i) {
        if (given[i] != MetaType::LongLong || signal.parameters[i].metaType != MetaType::Int)
          continue;
        throw Defect("signal " + classInfo().name() + "." + signal.name + ": parameter \"" +
                     signal.parameters[i].name + "\" is declared int and given a 64-bit value");
      }
      return;
    }
  }
}

const QMetaObject& metaObject(const QObjectBase& object) {
  return object.classInfo().metaObject();
}

}  // namespace dispatch
