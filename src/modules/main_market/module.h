#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "modules/main/io_interface.h"
#include "modules/main/services.h"
#include "modules/main_market/controller.h"
#include "modules/main_market/io_interface.h"
#include "modules/main_market/view.h"
#include "modules/shared/screen.h"

namespace modules::main_market {

// The market section's token leaderboard: published as "marketSection" at load; it counts as
// loaded once its view has, and sends no report (the main module does not wait for it). The
// leaderboard joins it with the market service. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(main::ModuleInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
         std::shared_ptr<services::market::Service> marketService)
      : delegate_(delegate), controller_(*this, std::move(events), std::move(marketService)) {}

  void load() override {
    publish("marketSection");
    loadView();
  }

 private:
  [[maybe_unused]] main::ModuleInterface& delegate_;
  Controller controller_;
};

}  // namespace modules::main_market
