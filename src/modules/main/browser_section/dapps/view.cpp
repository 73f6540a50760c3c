/*
 * Connects QML to the dApps model and to the module's permission operations. The forwarded slots
 * name the module's methods directly, while removing a permission and disconnecting an address go
 * through the view, which calls the module and then returns a string.
 */
#include "modules/main/browser_section/dapps/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::browser_section::dapps {

const dispatch::ClassInfo& View::staticClassInfo() {
  using M = ModuleInterface;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal("modelChanged")
          .slot("getDappsModel", &View::getDappsModel)
          .forward("loadDapps", &M::loadDapps)
          .forward("hasPermission", &M::hasPermission, {"hostname", "address", "permission"})
          .forward("addPermission", &M::addPermission, {"hostname", "address", "permission"})
          .slot("removePermission", &View::removePermission, {"dapp", "address", "permission"})
          .slot("disconnectAddress", &View::disconnectAddress, {"dapp", "address"})
          .forward("disconnect", &M::disconnect, {"dapp"})
          .forward("fetchDapps", &M::fetchDapps)
          .property({"dapps", dispatch::MetaType::QVariant, "getDappsModel", "", "modelChanged"})
          .build();
  return info;
}

// The variant is built from the model, so dappsModel_ must stay declared before
// dappsModelVariant_.
View::View(ModuleInterface& delegate)
    : ScreenView(delegate),
      dappsModel_(dispatch::make<DappsModel>()),
      dappsModelVariant_(*dappsModel_) {}

void View::release() {
  dappsModel_->release();
  // Replaces the variant over the released model with an empty one, before the base class releases
  // its own part.
  dappsModelVariant_ = dispatch::QVariant();
  ScreenView::release();
}

std::string View::removePermission(const std::string& dapp, const std::string& address,
                                   const std::string& permission) {
  // The module has rebuilt the list by the time this returns.
  delegate_.removePermission(dapp, address, permission);
  return {};
}

std::string View::disconnectAddress(const std::string& dapp, const std::string& address) {
  delegate_.disconnectAddress(dapp, address);
  return {};
}

}  // namespace modules::main::browser_section::dapps
