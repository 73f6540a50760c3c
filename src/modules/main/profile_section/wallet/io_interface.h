#pragma once

#include <string>

#include "dispatch/module_interface.h"

namespace services::devices {
struct LocalPairingStatus;
}

namespace modules::main::profile_section::wallet {

// What the wallet settings' View and controller ask of the wallet settings. An operation a
// module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual dispatch::QVariant getAccountsModule() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getCollectiblesModel() { dispatch::noImplementation(); }
  virtual dispatch::QVariant getKeypairImportModule() { dispatch::noImplementation(); }
  virtual void runKeypairImportPopup(const std::string&, int) { dispatch::noImplementation(); }
  virtual bool hasPairedDevices() { dispatch::noImplementation(); }
  virtual void onLocalPairingStatusUpdate(const services::devices::LocalPairingStatus&) {
    dispatch::noImplementation();
  }
  virtual std::string getRpcStats() { dispatch::noImplementation(); }
  virtual void resetRpcStats() { dispatch::noImplementation(); }
  virtual void refetchTxHistory() { dispatch::noImplementation(); }
};

}  // namespace modules::main::profile_section::wallet
