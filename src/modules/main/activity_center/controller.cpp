#include "modules/main/activity_center/controller.h"

#include <utility>

#include "services/activity_center/service.h"

namespace modules::main::activity_center {

Controller::Controller(ModuleInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
                       std::shared_ptr<services::activity_center::Service> activityCenterService,
                       std::shared_ptr<services::contacts::Service> contactsService,
                       std::shared_ptr<services::message::Service> messageService,
                       std::shared_ptr<services::chat::Service> chatService,
                       std::shared_ptr<services::community::Service> communityService,
                       std::shared_ptr<services::devices::Service> devicesService,
                       std::shared_ptr<services::general::Service> generalService)
    : delegate_(delegate),
      events_(std::move(events)),
      activityCenterService_(std::move(activityCenterService)),
      contactsService_(std::move(contactsService)),
      messageService_(std::move(messageService)),
      chatService_(std::move(chatService)),
      communityService_(std::move(communityService)),
      devicesService_(std::move(devicesService)),
      generalService_(std::move(generalService)) {}

bool Controller::hasUnseenActivityCenterNotifications() const {
  return activityCenterService_ && activityCenterService_->hasUnseenActivityCenterNotifications();
}

services::activity_center::NotificationCounts Controller::getUnreadActivityCenterNotificationsCount(
    const std::vector<services::chat::ActivityCenterNotificationType>& types,
    services::activity_center::ActivityCenterReadType readType) const {
  if (!activityCenterService_) return {};
  return activityCenterService_->getUnreadActivityCenterNotificationsCount(types, readType);
}

}  // namespace modules::main::activity_center
