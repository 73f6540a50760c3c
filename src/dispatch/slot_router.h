#pragma once

#include <string_view>

#include "dispatch/qobject_base.h"
#include "dispatch/slot_args.h"
#include "dotherside.h"

namespace dispatch {

// Routes a slot call to the handler of the object's class. An undeclared name
// (also one that differs only in letter case) does nothing.
void onSlotCalled(QObjectBase& object, std::string_view slotName, const SlotArgs& args);

// The C callback every program QObject and model is created with. Copies the
// arguments, routes the call, copies argument 0 back as the return value.
// Nothing thrown by a handler leaves it: the failure is logged.
extern "C" void slotCallback(void* object, DosQVariant* slotName, int argc, DosQVariant** argv);

}  // namespace dispatch
