#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "backend/event.h"
#include "backend/event_emitter.h"
#include "dispatch/qobject_base.h"
#include "global/shared_types.h"

namespace core::tasks {
class ThreadPool;
}

namespace services::general {

// The backend operations no other service owns: starting the messenger once the node has logged
// in, importing a local backup file, a password's strength and network changes. The first two
// run on the pool and answer with events. UI thread only.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool);

  // Posts the start unless one is scheduled; "activityCenterNotificationsReceived" (when the
  // backend had notifications) and "messengerStartedSignal" follow. A start that fails may be
  // asked for again; one in flight or done is never posted twice.
  void asyncStartMessenger();
  bool messengerStartScheduled() const { return messengerStartScheduled_; }

  // `filePath`: a file URL or a local path. "localBackupImportCompletedSignal" follows.
  void asyncImportLocalBackupFile(std::string_view filePath);
  // 0 when the backend cannot score it.
  std::int64_t getPasswordStrengthScore(std::string_view password, std::string_view userName);
  void connectionChange(std::string_view type, bool expensive);

  // Slots receiving task results.
  void onAsyncStartMessengerDone(const std::string& response);
  void onImportLocalBackupFileDone(const std::string& response);

 private:
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  bool messengerStartScheduled_ = false;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool);

// The events of the messenger start and of a backup import.
inline constexpr backend::Event<"messengerStartedSignal", global::ErrorArgs> messengerStartedSignal;
inline constexpr backend::Event<"localBackupImportCompletedSignal", global::ErrorResponseArgs>
    localBackupImportCompletedSignal;

}  // namespace services::general
