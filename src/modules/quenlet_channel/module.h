#pragma once

#include <memory>
#include <string_view>

#include "modules/quenlet_channel/controller.h"
#include "modules/quenlet_channel/io_interface.h"
#include "modules/quenlet_channel/view.h"
#include "modules/shared/screen.h"
#include "modules/shared/services.h"

namespace modules::quenlet_channel {

// The smart card's channel state for QML, before and after login: published as
// "quenletChannelModule" as soon as it exists, loaded at start, kept for the run. It has no
// parent and reports its load to nobody. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  explicit Module(const shared::Services& services) : controller_(*this, services) {
    publish("quenletChannelModule");
  }

  void load() override {
    controller_.init();
    loadView();
  }
  void release() override {
    controller_.release();
    LeafScreenModule::release();
  }
  void setQuenletChannelState(std::string_view state) override {
    if (!view_.released()) view().setQuenletChannelState(state);
  }
  void cancelQuenletOperation() override { controller_.cancelQuenletOperation(); }

 private:
  Controller controller_;
};

std::unique_ptr<Module> newModule(const shared::Services& services);

}  // namespace modules::quenlet_channel
