#include "modules/main/wallet_section/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::wallet_section {

const dispatch::ClassInfo& View::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal<std::string>("filterChanged", {"addresses"})
          .signal("addressFiltersChanged")
          .signal("walletReadyChanged")
          .property("addressFilters", &View::getAddressFilters, "addressFiltersChanged")
          .property("walletReady", &View::getWalletReady, "walletReadyChanged")
          .build();
  return info;
}

void View::setAddressFilters(std::string_view addresses) {
  addressFilters_ = addresses;
  emitSignal("addressFiltersChanged");
}

void View::setWalletReady() {
  if (walletReady_) return;
  walletReady_ = true;
  emitSignal("walletReadyChanged");
}

}  // namespace modules::main::wallet_section
