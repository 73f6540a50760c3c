#include "services/activity_center/service.h"

#include <exception>
#include <utility>

#include "backend/rpc.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"

namespace services::activity_center {

namespace topics = core::logging::topics;

const dispatch::ClassInfo& Service::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<Service>("Service").build();
  return info;
}

Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool,
                 std::shared_ptr<chat::Service> chatService)
    : threadpool_(std::move(threadpool)),
      events_(std::move(events)),
      chatService_(std::move(chatService)) {}

bool Service::hasUnseenActivityCenterNotifications() {
  try {
    const auto response = backend::callPrivateRPC("tevuext_hasUnseenActivityCenterNotifications");
    return response.result.is_boolean() && response.result.get<bool>();
  } catch (const std::exception& error) {
    if (backend::isProgramFault(error)) throw;
    LOG_ERROR(topics::activityCenterService, "Error getting unseen activity center notifications",
              "msg", backend::failureText(error));
    return false;
  }
}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<chat::Service> chatService) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool), std::move(chatService));
}

}  // namespace services::activity_center
