#pragma once

// The signing popup that many screens share: signs a hash with one of the user's accounts,
// with the password through the backend or with the smart card, and hands QML one signature
// text. The main module prepares it, publishes its view and releases it. UI thread only.

#include <memory>
#include <string>

#include "backend/event_emitter.h"
#include "modules/shared/screen.h"
#include "modules/shared/services.h"
#include "modules/signing/controller.h"
#include "modules/signing/io_interface.h"
#include "modules/signing/view.h"

namespace modules::signing {

class Module : public ModuleInterface {
 public:
  Module(dispatch::ModuleBase& delegate, const shared::Services& services);
  ~Module() override { release(); }

  // The handlers, then the key pair item, its variant, the view and its variant.
  void release() override;
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }

  bool verifyPassword(const std::string& password) override;
  std::string signMessage(const std::string& address, const std::string& password,
                          const std::string& txHash) override;
  bool isKeypairMigratedToColdWallet(const std::string& keyUid) override;
  std::string getAccountNameByAddress(const std::string& address) override;
  void buildKeyPairForProcessing(const std::string& keyUid) override;
  void startQuenletSigning(const std::string& keyUid, const std::string& pin,
                           const std::string& txHash, const std::string& path) override;
  void stopQuenletSigning() override;
  void onQuenletStateUpdated(const services::quenlet_v2::QuenletEvent& event) override;
  void onQuenletSignFinished(const services::quenlet_v2::QuenletSignature& signature,
                             const std::string& error) override;

  View& view() const { return view_.view(); }
  const Controller& controller() const { return controller_; }

 private:
  dispatch::ModuleBase& delegate_;
  shared::OwnedView<View> view_;
  Controller controller_;
};

// Takes the accounts, wallet account, transaction and card services from the bundle.
std::unique_ptr<Module> newSigningModule(dispatch::ModuleBase& owner,
                                         const shared::Services& services);

}  // namespace modules::signing
