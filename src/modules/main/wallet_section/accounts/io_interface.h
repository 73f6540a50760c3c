#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dispatch/module_interface.h"

namespace modules::main::wallet_section::accounts {

// What the wallet section and the accounts view ask of the accounts screen. An operation a
// module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual void deleteAccount(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  // Every wallet account's item into the model.
  virtual void loadAllWalletAccounts() { dispatch::noImplementation(); }
  // Only the chain ids count: new ones refresh every balance.
  virtual void filterChanged(const std::vector<std::string>&, const std::vector<std::int64_t>&) {
    dispatch::noImplementation();
  }
  virtual void updateAccount(const std::string&, const std::string&, const std::string&,
                             const std::string&) {
    dispatch::noImplementation();
  }
  // The account record as compact JSON; "null" for an address the service does not know.
  virtual std::string getWalletAccountAsJson(const std::string&) { dispatch::noImplementation(); }
  virtual void updateWatchAccountHiddenFromTotalBalance(const std::string&, bool) {
    dispatch::noImplementation();
  }
};

}  // namespace modules::main::wallet_section::accounts
