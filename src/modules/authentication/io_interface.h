#pragma once

#include <string>
#include <vector>

#include "dispatch/module_interface.h"
#include "services/quenlet_v2/dto/quenlet_dto.h"

namespace modules::authentication {

// What the view and the controller ask of the authentication popup. `release` is the popup's
// delete. An operation a module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual bool verifyPassword(const std::string&) { dispatch::noImplementation(); }
  virtual bool isKeypairMigratedToColdWallet(const std::string&) { dispatch::noImplementation(); }
  virtual void buildKeyPairForProcessing(const std::string&) { dispatch::noImplementation(); }
  virtual void startQuenletAuthentication(const std::string&, const std::string&, bool) {
    dispatch::noImplementation();
  }
  virtual void stopQuenletAuthentication() { dispatch::noImplementation(); }
  virtual void onQuenletStateUpdated(const services::quenlet_v2::QuenletEvent&) {
    dispatch::noImplementation();
  }
  virtual void onQuenletExportPublicKeysFinished(
      const std::vector<services::quenlet_v2::QuenletKeyPair>&, const std::string&) {
    dispatch::noImplementation();
  }
};

}  // namespace modules::authentication
