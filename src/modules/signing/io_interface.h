#pragma once

#include <string>

#include "dispatch/module_interface.h"
#include "services/quenlet_v2/dto/quenlet_dto.h"

namespace modules::signing {

// What the view and the controller ask of the signing popup. `release` is the popup's
// delete. An operation a module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual bool verifyPassword(const std::string&) { dispatch::noImplementation(); }
  virtual std::string signMessage(const std::string&, const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual bool isKeypairMigratedToColdWallet(const std::string&) { dispatch::noImplementation(); }
  virtual std::string getAccountNameByAddress(const std::string&) { dispatch::noImplementation(); }
  virtual void buildKeyPairForProcessing(const std::string&) { dispatch::noImplementation(); }
  virtual void startQuenletSigning(const std::string&, const std::string&, const std::string&,
                                   const std::string&) {
    dispatch::noImplementation();
  }
  virtual void stopQuenletSigning() { dispatch::noImplementation(); }
  virtual void onQuenletStateUpdated(const services::quenlet_v2::QuenletEvent&) {
    dispatch::noImplementation();
  }
  virtual void onQuenletSignFinished(const services::quenlet_v2::QuenletSignature&,
                                     const std::string&) {
    dispatch::noImplementation();
  }
};

}  // namespace modules::signing
