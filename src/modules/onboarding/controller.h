#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/uuid.h"
#include "modules/onboarding/io_interface.h"
#include "modules/shared/services.h"
#include "services/accounts/dto/account.h"

namespace modules::onboarding {

// The onboarding module's services and its eleven subscriptions, each under an id kept until
// `release` (the module's lifetime token guards the handlers too). UI thread only.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const shared::Services& services);
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;
  ~Controller() { release(); }

  void init();
  // Disconnects every handler, in the order they were made.
  void release();

  // A copy of the first stored profile with this key uid; an empty record when none has it.
  services::accounts::AccountDto getOpenedAccountByKeyUid(std::string_view keyUid) const;

  services::general::Service& generalService() const { return *generalService_; }
  services::accounts::Service& accountsService() const { return *accountsService_; }
  services::devices::Service& devicesService() const { return *devicesService_; }
  const std::shared_ptr<services::quenlet_v2::Service>& quenletService() const {
    return quenletServiceV2_;
  }
  const std::shared_ptr<services::accounts::Service>& accountsServicePtr() const {
    return accountsService_;
  }
  const std::vector<backend::Uuid>& connectionIds() const { return connectionIds_; }

 private:
  ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::vector<backend::Uuid> connectionIds_;
  std::shared_ptr<services::general::Service> generalService_;
  std::shared_ptr<services::accounts::Service> accountsService_;
  std::shared_ptr<services::devices::Service> devicesService_;
  std::shared_ptr<services::quenlet_v2::Service> quenletServiceV2_;
  backend::Lifetime lifetime_;
};

}  // namespace modules::onboarding
