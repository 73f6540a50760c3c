#pragma once

#include <cstdint>
#include <string>

#include "core/tasks/task_arg.h"
#include "dispatch/qobject_base.h"

namespace dispatch {

// A task argument whose result goes to `slot` of `receiver`'s bridge object.
template <class Arg>
Arg taskArgFor(const QObjectBase& receiver, core::tasks::TaskProc procedure, std::string slot) {
  Arg arg;
  arg.tptr = procedure;
  arg.vptr = reinterpret_cast<std::uintptr_t>(receiver.vptr());
  arg.slot = std::move(slot);
  return arg;
}

}  // namespace dispatch
