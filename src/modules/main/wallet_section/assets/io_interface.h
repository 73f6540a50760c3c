#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dispatch/module_interface.h"
#include "services/wallet_account/dto/balances.h"

namespace modules::main::wallet_section::assets {

// What both assets models read: the wallet account service's own grouped balances, handed out
// afresh at every call, never copied.
struct GroupedAccountAssetsDataSource {
  std::function<const std::vector<services::wallet_account::BalanceGroupPtr>&()>
      getGroupedAccountsAssetsList;
};

// What the assets screen's view and the wallet section ask of the screen. An operation a
// module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual GroupedAccountAssetsDataSource getGroupedAccountAssetsDataSource() {
    dispatch::noImplementation();
  }
  // The section's filter; the grouped balances are not filtered here.
  virtual void filterChanged(const std::vector<std::string>&, const std::vector<std::int64_t>&) {
    dispatch::noImplementation();
  }
};

}  // namespace modules::main::wallet_section::assets
