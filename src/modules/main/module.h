#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "dispatch/qvariant.h"
#include "modules/main/delegate_interface.h"
#include "modules/main/io_interface.h"
#include "modules/main/view.h"

namespace modules::main {

// The main window's module after login: publishes its view as "mainModule"; once every
// submodule has loaded it is loaded itself.
class Module : public ModuleInterface {
 public:
  Module(DelegateInterface& delegate, std::shared_ptr<backend::EventEmitter> events);
  ~Module() override;

  void load() override;
  bool isLoaded() override { return loaded_; }
  void release() override;
  void viewDidLoad() override;

  void checkAndPerformProfileMigrationIfNeeded() override {}

 private:
  void checkAllSubmodulesLoaded();

  DelegateInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<View> view_;
  dispatch::QVariant viewVariant_;
  bool loaded_ = false;
};

std::unique_ptr<Module> newModule(DelegateInterface& delegate,
                                  std::shared_ptr<backend::EventEmitter> events);

}  // namespace modules::main
