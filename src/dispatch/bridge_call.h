#pragma once

// Calls that cross the bridge into the program (a slot call, a model callback) and signals the
// program emits through it. A module released during one of them may still have its own code
// on the stack below (the handler that emitted, the emit under way): it is released at once but
// destroyed only when the outermost call from the bridge returns. UI thread only.

#include <memory>

namespace dispatch {

class ModuleBase;

// Marks one call from the bridge into the program. When the outermost one ends, what was
// released meanwhile is destroyed.
class BridgeCallScope {
 public:
  BridgeCallScope();
  ~BridgeCallScope();
  BridgeCallScope(const BridgeCallScope&) = delete;
  BridgeCallScope& operator=(const BridgeCallScope&) = delete;
};

// Marks a signal or a model notice the program emits: a call from the bridge that it leads to
// (a QML handler's slot call, a view's data request) is not the outermost one, so nothing
// released there is destroyed before the emit has returned.
class EmitScope {
 public:
  EmitScope();
  ~EmitScope();
  EmitScope(const EmitScope&) = delete;
  EmitScope& operator=(const EmitScope&) = delete;
};

// True inside a call from the bridge or an emit of the program.
bool insideBridgeCall();

// Destroys a released module now, or, inside a call from the bridge, when the outermost one
// returns.
void destroyAfterBridgeCall(std::unique_ptr<ModuleBase> module);

}  // namespace dispatch
