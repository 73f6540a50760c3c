#include "dispatch/slot_router.h"

#include <memory>
#include <string>
#include <vector>

#include "dispatch/bridge_call.h"
#include "dispatch/callback_guard.h"
#include "dispatch/dos_api.h"
#include "dispatch/errors.h"

namespace dispatch {

void onSlotCalled(QObjectBase& object, std::string_view slotName, const SlotArgs& args) {
  const SlotHandler* handler = object.classInfo().findSlot(slotName);
  if (handler == nullptr) return;  // undeclared: argument 0 keeps the bridge's default
  (*handler)(object, args);
}

extern "C" void slotCallback(void* object, DosQVariant* slotName, int argc, DosQVariant** argv) {
  BridgeCallScope scope;
  auto* self = static_cast<QObjectBase*>(object);
  // The object stays alive for the whole call, even if a handler drops the last other
  // reference to it and then fails: the failure's record still reads its class.
  const std::shared_ptr<QObjectBase> keepAlive =
      self != nullptr ? self->weak_from_this().lock() : nullptr;
  std::string name;
  try {
    if (self == nullptr) throw NilAccessDefect("slot call on a nil object");
    QVariant nameVariant = QVariant::copyOf(slotName);
    std::vector<QVariant> args;
    args.reserve(argc > 0 ? static_cast<std::size_t>(argc) : 0);
    for (int i = 0; i < argc; ++i) args.push_back(QVariant::copyOf(argv[i]));
    name = nameVariant.toString();
    SlotArgs slotArgs(args);
    onSlotCalled(*self, name, slotArgs);
    // The return value reaches the caller through argument 0.
    const QVariant& result = slotArgs.result();
    dosApi().dos_qvariant_assign(argv[0], result.vptr());
  } catch (...) {
    logCallbackFailure("slot call", self != nullptr ? self->classInfo().name() : "", name);
  }
}

}  // namespace dispatch
