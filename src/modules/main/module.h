#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "dispatch/module_interface.h"
#include "dispatch/qobject_base.h"
#include "dispatch/qvariant.h"
#include "modules/main/delegate_interface.h"

namespace modules::main {

// The main window's module after login: publishes its view as "mainModule"; once every
// submodule has loaded it is loaded itself.
class Module : public dispatch::ModuleInterface {
 public:
  Module(DelegateInterface& delegate, std::shared_ptr<backend::EventEmitter> events);
  ~Module() override;

  void load() override;
  bool isLoaded() override { return loaded_; }
  void release() override;

  void checkAndPerformProfileMigrationIfNeeded() {}

 private:
  void checkAllSubmodulesLoaded();

  DelegateInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<dispatch::QObjectBase> view_;
  dispatch::QVariant viewVariant_;
  bool loaded_ = false;
};

std::unique_ptr<Module> newModule(DelegateInterface& delegate,
                                  std::shared_ptr<backend::EventEmitter> events);

}  // namespace modules::main
