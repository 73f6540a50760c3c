#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "dispatch/qobject_base.h"

namespace core::tasks {
class ThreadPool;
}

namespace services::chat {
class Service;
}

namespace services::activity_center {

// The activity center's inbox as the backend keeps it. For now it answers whether unseen
// notifications exist; paging, counts and the incoming notifications join it with the activity
// center screen. UI thread only; the backend call is synchronous.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool,
          std::shared_ptr<chat::Service> chatService);

  // False when the backend refuses (logged) or answers anything but a boolean.
  bool hasUnseenActivityCenterNotifications();

 private:
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<chat::Service> chatService_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<chat::Service> chatService);

}  // namespace services::activity_center
