#pragma once

// Decides for every notification the client raises whether and how the user hears of it: an
// in-app notification while the window is active, an OS notification (and a sound) while it is
// not, or nothing, by the user's notification settings read afresh each time. Its input is the
// GlobalEvents signals and the OS notification's clicks, connected (queued) by `init`; its
// output is events on the bus: "displayAppNotification", "displayWindowsOsNotification",
// "playNotificationSound", and for a click "makeSectionChatActive" or "osNotificationClicked".
// Owned by the application controller; UI thread only.

#include <memory>
#include <string>
#include <string_view>

#include "backend/event_emitter.h"
#include "dispatch/qobject_base.h"
#include "dotherside.h"
#include "modules/main/notification_details.h"

namespace services::settings {
class Service;
}

namespace modules::main::notifications_manager {

class NotificationsManager : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  NotificationsManager(std::shared_ptr<backend::EventEmitter> events,
                       std::shared_ptr<services::settings::Service> settingsService);
  ~NotificationsManager() override;

  // Creates the OS notification object and connects it and the GlobalEvents signals to the
  // slots, queued, in their fixed order; then the manager counts as set up.
  void init();
  // The OS notification object goes first, then the manager's own bridge object.
  void release() override;

  bool notificationSetUp() const { return notificationSetUp_; }
  DosOSNotification* osNotification() const { return osNotification_; }

  // Slots, in the order of the meta-object.
  void onOSNotificationClicked(std::string_view identifier);
  void onShowTestNotification(std::string_view title, std::string_view message);
  void onShowMessageNotification(std::string_view title, std::string_view message,
                                 std::string_view sectionId, bool isCommunitySection,
                                 bool isSectionActive, std::string_view chatId, bool isChatActive,
                                 std::string_view messageId, int notificationType, bool isOneToOne,
                                 bool isGroupChat);
  void onShowNewsMessageNotification(std::string_view id, std::string_view title);
  // The six token-permission slots and the three member slots, by type.
  void onCommunityNotification(NotificationType type, std::string_view sectionId,
                               std::string_view title, std::string_view message);
  // The contact and membership-request slots, by type: only the section id is known.
  void onSectionNotification(NotificationType type, std::string_view title,
                             std::string_view message, std::string_view sectionId);
  void onMeMentionedIconBadgeNotification(int allMentions);

  // The decision, then the presentation.
  void processNotification(std::string_view title, std::string_view message,
                           const NotificationDetails& details);

 private:
  void present(std::string title, std::string message, const NotificationDetails& details,
               std::string_view delivery);

  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::settings::Service> settingsService_;
  DosOSNotification* osNotification_ = nullptr;
  bool notificationSetUp_ = false;
};

std::shared_ptr<NotificationsManager> newNotificationsManager(
    std::shared_ptr<backend::EventEmitter> events,
    std::shared_ptr<services::settings::Service> settingsService);

}  // namespace modules::main::notifications_manager
