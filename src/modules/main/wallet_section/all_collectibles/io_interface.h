#pragma once

#include <string>

#include "dispatch/module_interface.h"

namespace modules::main::wallet_section::all_collectibles {

// What the wallet section and the all-collectibles view ask of the all-collectibles screen. An
// operation a module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual dispatch::QVariant getAllCollectiblesModel() { dispatch::noImplementation(); }
  virtual void refreshNetworks() { dispatch::noImplementation(); }
  virtual void refreshWalletAccounts() { dispatch::noImplementation(); }
  virtual void updateCollectiblePreferences(const std::string&) { dispatch::noImplementation(); }
  virtual std::string getCollectiblePreferencesJson() { dispatch::noImplementation(); }
  virtual bool getCollectibleGroupByCommunity() { dispatch::noImplementation(); }
  virtual bool toggleCollectibleGroupByCommunity() { dispatch::noImplementation(); }
  virtual bool getCollectibleGroupByCollection() { dispatch::noImplementation(); }
  virtual bool toggleCollectibleGroupByCollection() { dispatch::noImplementation(); }
  // Only this account's ownership refresh shows in the model's flags; all for empty text.
  virtual void setSelectedAccount(const std::string&) { dispatch::noImplementation(); }
};

}  // namespace modules::main::wallet_section::all_collectibles
