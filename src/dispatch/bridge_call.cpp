#include "dispatch/bridge_call.h"

#include <utility>
#include <vector>

#include "dispatch/module_interface.h"

namespace dispatch {

namespace {

// How deep the calls from the bridge and the program's emits are nested.
thread_local int depth = 0;

std::vector<std::unique_ptr<ModuleBase>>& released() {
  thread_local std::vector<std::unique_ptr<ModuleBase>> modules;
  return modules;
}

// In the order of their release. A destructor may release (and so defer) more: those go in
// the next round.
void destroyReleased() {
  while (!released().empty()) {
    std::vector<std::unique_ptr<ModuleBase>> round = std::move(released());
    released().clear();
    for (auto& module : round) module.reset();
  }
}

}  // namespace

BridgeCallScope::BridgeCallScope() {
  ++depth;
}

BridgeCallScope::~BridgeCallScope() {
  if (--depth == 0) destroyReleased();
}

EmitScope::EmitScope() {
  ++depth;
}

EmitScope::~EmitScope() {
  --depth;
}

bool insideBridgeCall() {
  return depth > 0;
}

void destroyAfterBridgeCall(std::unique_ptr<ModuleBase> module) {
  if (!module) return;
  if (depth == 0) {
    module.reset();
    return;
  }
  released().push_back(std::move(module));
}

}  // namespace dispatch
