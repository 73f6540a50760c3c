#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/uuid.h"
#include "modules/main/activity_center/io_interface.h"
#include "modules/shared/services.h"
#include "services/activity_center/service.h"
#include "services/contacts/dto/contacts.h"

namespace modules::main::activity_center {

// The activity center's services and its eleven subscriptions, kept by id and disconnected at
// `release`. A service that is not given is done without: no page, no count, no details. UI
// thread only.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const shared::Services& services);
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;
  ~Controller() { release(); }

  // Subscribes the handlers, each under an id kept for `release`.
  void init();
  void release();

  ModuleInterface& delegate() const { return delegate_; }
  services::activity_center::Service* activityCenterService() const {
    return activityCenterService_.get();
  }
  services::contacts::Service* contactsService() const { return contactsService_.get(); }
  services::message::Service* messageService() const { return messageService_.get(); }
  services::chat::Service* chatService() const { return chatService_.get(); }
  services::community::Service* communityService() const { return communityService_.get(); }
  services::devices::Service* devicesService() const { return devicesService_.get(); }
  backend::EventEmitter* events() const { return events_.get(); }

  // False without an activity-center service.
  bool hasUnseenActivityCenterNotifications() const;
  // The backend's counts of these types under the read type; none when the call failed or
  // there is no service.
  std::optional<services::activity_center::NotificationCounts>
  getUnreadActivityCenterNotificationsCount(
      const std::vector<services::chat::ActivityCenterNotificationType>& types,
      ActivityCenterReadType readType) const;
  // Recounts every counted group under the current read type and hands the table to the
  // module; a failed count leaves the counters as they are.
  void updateActivityGroupCounters();
  // The contacts service's details of the key; empty details without the service.
  services::contacts::ContactDetails getContactDetails(std::string_view publicKey) const;

  // The first page, once: when the active chats have first loaded.
  void loadFirstPage();
  const std::vector<backend::Uuid>& connectionIds() const { return connectionIds_; }

 private:
  ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::activity_center::Service> activityCenterService_;
  std::shared_ptr<services::contacts::Service> contactsService_;
  std::shared_ptr<services::message::Service> messageService_;
  std::shared_ptr<services::chat::Service> chatService_;
  std::shared_ptr<services::community::Service> communityService_;
  std::shared_ptr<services::devices::Service> devicesService_;
  std::vector<backend::Uuid> connectionIds_;
  bool firstPageAsked_ = false;
  backend::Lifetime lifetime_;
};

}  // namespace modules::main::activity_center
