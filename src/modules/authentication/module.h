#pragma once

// The authentication popup (the profile password or the smart card's PIN) that many screens
// share. The main module prepares it, publishes its view and releases it. On the card path the
// card exports the profile's encryption public key, and the chat private key when asked; both
// go to QML only, never to a log. UI thread only.

#include <memory>
#include <string>
#include <vector>

#include "backend/event_emitter.h"
#include "modules/authentication/controller.h"
#include "modules/authentication/io_interface.h"
#include "modules/authentication/view.h"
#include "modules/shared/screen.h"
#include "modules/shared/services.h"

namespace modules::authentication {

// The card paths of the encryption key (always) and of the chat key (when asked for).
inline constexpr std::string_view kEncryptionPath = "m/43'/60'/1581'/1'/0";
inline constexpr std::string_view kChatPath = "m/43'/60'/1581'/0'/0";

class Module : public ModuleInterface {
 public:
  Module(dispatch::ModuleBase& delegate, const shared::Services& services);
  ~Module() override { release(); }

  // The handlers, then the key pair item, its variant, the view and its variant.
  void release() override;
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }

  bool verifyPassword(const std::string& password) override;
  bool isKeypairMigratedToColdWallet(const std::string& keyUid) override;
  void buildKeyPairForProcessing(const std::string& keyUid) override;
  void startQuenletAuthentication(const std::string& keyUid, const std::string& pin,
                                  bool exportChatKey) override;
  void stopQuenletAuthentication() override;
  void onQuenletStateUpdated(const services::quenlet_v2::QuenletEvent& event) override;
  void onQuenletExportPublicKeysFinished(
      const std::vector<services::quenlet_v2::QuenletKeyPair>& keys,
      const std::string& error) override;

  View& view() const { return view_.view(); }
  const Controller& controller() const { return controller_; }

 private:
  dispatch::ModuleBase& delegate_;
  shared::OwnedView<View> view_;
  Controller controller_;
};

// Takes the accounts, wallet account and card services from the bundle.
std::unique_ptr<Module> newAuthenticationModule(dispatch::ModuleBase& owner,
                                                const shared::Services& services);

}  // namespace modules::authentication
