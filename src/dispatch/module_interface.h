#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "dispatch/bridge_call.h"
#include "dispatch/errors.h"
#include "dispatch/qvariant.h"

namespace dispatch {

// Raises ValueError "No implementation available": an interface operation the
// module's class does not implement.
[[noreturn]] void noImplementation();

// The root of every screen module, so that a module can be held without
// knowing its interface.
class ModuleBase {
 public:
  virtual ~ModuleBase() = default;
};

// The operations every screen module offers. An operation a module does not
// override fails with "No implementation available".
class ModuleInterface : public ModuleBase {
 public:
  virtual void load() { noImplementation(); }
  virtual void viewDidLoad() { noImplementation(); }
  virtual bool isLoaded() { noImplementation(); }
  virtual QVariant getModuleAsVariant() { noImplementation(); }
  // Releases the view, the controller and the submodules.
  virtual void release() { noImplementation(); }
};

// Releases a module held through its interface and lets it go at once: no handler, no signal
// and no QML access reaches it any more, and the holder's field is empty. Released inside a
// call from the bridge (a QML handler of one of the module's own signals, say), the object
// itself lives on until the outermost call returns, so that the code below on the stack may
// finish; nothing when it is absent.
template <class M>
void releaseModule(std::unique_ptr<M>& module) {
  if (!module) return;
  module->release();
  destroyAfterBridgeCall(std::unique_ptr<ModuleBase>(std::move(module)));
}

// Runs an interface operation on a module held as its root: a null module is
// a program error, a module outside the interface's tree gives the empty value.
template <class I, class R, class... P, class... A>
R callModuleOperation(ModuleBase* module, R (I::*operation)(P...), A&&... args) {
  if (module == nullptr) throw NilAccessDefect("module is nil");
  if (auto* target = dynamic_cast<I*>(module)) {
    return (target->*operation)(std::forward<A>(args)...);
  }
  if constexpr (!std::is_void_v<R>) return R{};
}

}  // namespace dispatch
