#pragma once

#include <memory>
#include <vector>

#include "backend/event_emitter.h"
#include "modules/main/activity_center/io_interface.h"
#include "modules/main/services.h"
#include "services/activity_center/service.h"

namespace modules::main::activity_center {

// The services the activity center works with; its notification handlers join it with the
// notification list.
class Controller {
 public:
  Controller(ModuleInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
             std::shared_ptr<services::activity_center::Service> activityCenterService,
             std::shared_ptr<services::contacts::Service> contactsService,
             std::shared_ptr<services::message::Service> messageService,
             std::shared_ptr<services::chat::Service> chatService,
             std::shared_ptr<services::community::Service> communityService,
             std::shared_ptr<services::devices::Service> devicesService,
             std::shared_ptr<services::general::Service> generalService);

  // False without an activity-center service.
  bool hasUnseenActivityCenterNotifications() const;
  // The backend's counts of these types under the read type; none without the service.
  services::activity_center::NotificationCounts getUnreadActivityCenterNotificationsCount(
      const std::vector<services::chat::ActivityCenterNotificationType>& types,
      services::activity_center::ActivityCenterReadType readType) const;

 private:
  [[maybe_unused]] ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::activity_center::Service> activityCenterService_;
  std::shared_ptr<services::contacts::Service> contactsService_;
  std::shared_ptr<services::message::Service> messageService_;
  std::shared_ptr<services::chat::Service> chatService_;
  std::shared_ptr<services::community::Service> communityService_;
  std::shared_ptr<services::devices::Service> devicesService_;
  std::shared_ptr<services::general::Service> generalService_;
};

}  // namespace modules::main::activity_center
