/*
 * Joins the popup's QML view to the services. Calls from the view arrive here and go on to the
 * accounts, wallet account or card service, while card events come back through the controller and
 * end as view updates or signals. Starting a card authentication only requests the export; the
 * keys or an error arrive later in onQuenletExportPublicKeysFinished.
 */
#include "modules/authentication/module.h"

#include "core/logging/log.h"
#include "global/user_profile.h"
#include "services/quenlet_v2/service.h"

namespace modules::authentication {

namespace topics = core::logging::topics;

Module::Module(dispatch::ModuleBase& delegate, const shared::Services& services)
    : delegate_(delegate),
      view_(static_cast<ModuleInterface&>(*this)),
      controller_(*this, services) {
  // Comes last because a card event may arrive from here on, and its handler uses the view.
  controller_.init();
}

void Module::release() {
  // The handlers go first, so that no card event reaches a view already released. The destructor
  // runs this again after an explicit release.
  controller_.release();
  view_.release();
}

bool Module::verifyPassword(const std::string& password) {
  return shared::verifyProfilePassword(controller_.accountsService(), password);
}

bool Module::isKeypairMigratedToColdWallet(const std::string& keyUid) {
  return shared::isKeypairOnCard(controller_.walletAccountService(), keyUid);
}

void Module::buildKeyPairForProcessing(const std::string& keyUid) {
  shared::showStoredKeyPair(view_.view(), controller_.walletAccountService(), keyUid);
}

void Module::startQuenletAuthentication(const std::string& keyUid, const std::string& pin,
                                        bool exportChatKey) {
  // An empty keyUid stands for the user profile's own key.
  const std::string uid = keyUid.empty() ? global::userProfileInstance()->keyUid : keyUid;
  // The order matters: the result is read by position, with the encryption key at 0 and the chat
  // key, if requested, at 1.
  std::vector<std::string> paths{std::string(kEncryptionPath)};
  if (exportChatKey) paths.emplace_back(kChatPath);
  controller_.quenletService()->exportQuenletPublicKeys(uid, paths, pin);
}

void Module::stopQuenletAuthentication() {
  controller_.quenletService()->stop();
}

void Module::onQuenletStateUpdated(const services::quenlet_v2::QuenletEvent& event) {
  view_->updateCardState(event);
}

void Module::onQuenletExportPublicKeysFinished(
    const std::vector<services::quenlet_v2::QuenletKeyPair>& keys, const std::string& error) {
  // An error wins over any keys that came with it.
  if (!error.empty()) {
    LOG_ERROR(topics::appController, "exporting public keys error", "error", error);
    view_->emitSignal("quenletAuthError", error);
    return;
  }
  if (keys.empty()) {
    LOG_ERROR(topics::appController, "exporting public keys error", "error",
              "expected at least 1 key, got 0");
    view_->emitSignal("quenletAuthError", std::string("failed to export keys from the quenlet"));
    return;
  }
  // The first key is the encryption path's, the second the chat path's.
  const std::string chatPrivateKey = keys.size() > 1 ? keys[1].privateKey : std::string();
  // With one key the second argument is the empty text, so the signal has two arguments either
  // way.
  view_->emitSignal("quenletAuthSuccess", keys[0].publicKey, chatPrivateKey);
}

std::unique_ptr<Module> newAuthenticationModule(dispatch::ModuleBase& owner,
                                                const shared::Services& services) {
  return std::make_unique<Module>(owner, services);
}

}  // namespace modules::authentication
