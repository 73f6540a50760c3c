/*
 * Shares ownership of the services the popup works with and hands them out as raw pointers, which
 * therefore stay valid while the controller lives. The delegate is a plain reference that must
 * outlive the subscriptions: init connects card events to it and release disconnects them.
 */
#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "modules/authentication/io_interface.h"
#include "modules/shared/popup_module.h"
#include "modules/shared/services.h"

namespace modules::authentication {

// The popup's services and its two card subscriptions ("quenletStateUpdated",
// "quenletExportPublicKeysFinished"), dropped when the popup is released. UI thread only.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const shared::Services& services);

  void init();
  // Drops the subscriptions only; the services stay reachable afterwards.
  void release() { subscriptions_.clear(); }

  // Null when the bundle held no accounts service.
  services::accounts::Service* accountsService() const { return accountsService_.get(); }
  services::wallet_account::Service* walletAccountService() const {
    return walletAccountService_.get();
  }
  services::quenlet_v2::Service* quenletService() const { return quenletServiceV2_.get(); }
  const shared::PopupSubscriptions& subscriptions() const { return subscriptions_; }

 private:
  ModuleInterface& delegate_;
  std::shared_ptr<services::accounts::Service> accountsService_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::shared_ptr<services::quenlet_v2::Service> quenletServiceV2_;
  shared::PopupSubscriptions subscriptions_;
};

}  // namespace modules::authentication
