#include "modules/wallet_add_account/view.h"

#include "dispatch/class_builder.h"

namespace modules::wallet_add_account {

const dispatch::ClassInfo& View::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .forward("closeAddAccountPopup", &ModuleInterface::closeAddAccountPopup)
          .build();
  return info;
}

}  // namespace modules::wallet_add_account
