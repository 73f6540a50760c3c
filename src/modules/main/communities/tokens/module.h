#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "modules/main/communities/io_interface.h"
#include "modules/main/communities/tokens/controller.h"
#include "modules/main/communities/tokens/io_interface.h"
#include "modules/main/communities/tokens/view.h"
#include "modules/shared/screen.h"

namespace modules::main::communities::tokens {

// Deploying, airdropping, burning and destroying a community's tokens: published as
// "communityTokensModule" at load. Its view is not loaded there and it sends no report. UI
// thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(communities::ModuleInterface& parent, const Services& services)
      : parent_(parent), controller_(*this, services) {}

  void load() override { publish("communityTokensModule"); }

 private:
  [[maybe_unused]] communities::ModuleInterface& parent_;
  Controller controller_;
};

}  // namespace modules::main::communities::tokens
