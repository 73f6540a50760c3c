#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "backend/event_emitter.h"
#include "dispatch/qobject_base.h"
#include "services/privacy/task_args.h"

namespace core::tasks {
class ThreadPool;
}
namespace services::settings {
class Service;
}
namespace services::accounts {
class Service;
}

namespace services::privacy {

// The privacy settings' two operations: changing the database password of the logged-in profile
// (on a worker; "passwordChanged" follows) and removing the stored recovery phrase
// ("mnemonicRemoved"). Passwords are hashed here, on the UI thread, before they enter a task;
// the clear texts are never kept. UI thread only.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<accounts::Service> accountsService,
          std::shared_ptr<core::tasks::ThreadPool> threadpool);

  // Both passwords in the clear.
  void changePassword(std::string_view password, std::string_view newPassword);
  // The task argument `changePassword` posts: the logged-in profile and the two hashes.
  ChangeDatabasePasswordTaskArg changePasswordTaskArg(std::string_view password,
                                                      std::string_view newPassword) const;
  // Slot: exactly one "passwordChanged" per response.
  void onChangeDatabasePasswordResponse(const std::string& response);

  void removeMnemonic();
  // The recovery phrase the settings still hold; empty once removed.
  std::string getMnemonic() const;

 private:
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<settings::Service> settingsService_;
  std::shared_ptr<accounts::Service> accountsService_;
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<settings::Service> settingsService,
                                    std::shared_ptr<accounts::Service> accountsService,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool);

}  // namespace services::privacy
