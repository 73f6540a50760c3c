#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "modules/main/io_interface.h"
#include "modules/main/services.h"
#include "modules/main_network_connection/controller.h"
#include "modules/main_network_connection/io_interface.h"
#include "modules/main_network_connection/view.h"
#include "modules/shared/screen.h"

namespace modules::main_network_connection {

// The reachability of the wallet's data sources: published as "networkConnectionModule" as soon
// as it exists; tells the main module once its view has loaded. The per-source items join it
// with the network connection service. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(main::ModuleInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
         std::shared_ptr<services::network_connection::Service> networkConnectionService)
      : delegate_(delegate),
        controller_(*this, std::move(events), std::move(networkConnectionService)) {
    publish("networkConnectionModule");
  }

  void load() override { loadView(); }

 private:
  void didLoad() override { delegate_.networkConnectionModuleDidLoad(); }

  main::ModuleInterface& delegate_;
  Controller controller_;
};

}  // namespace modules::main_network_connection
