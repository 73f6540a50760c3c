/*
 * Takes notification signals, fills a NotificationDetails for each and passes it through one path:
 * processNotification asks deliveryOf whether to go on, and present chooses between the in-app
 * event, the OS notification and the sound. The way back starts with a click, whose identifier is
 * read into details again and becomes an event on the bus. The icon badge alone skips this path.
 * The slots are tied to the signals by name in text form, so the connection table and the class
 * info have to agree. Signals arrive only after init, and release ends the use of the OS
 * notification object.
 */
#include "modules/main/notifications_manager/notifications_manager.h"

#include <utility>

#include "backend/args.h"
#include "backend/urls_manager.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"
#include "dispatch/connections.h"
#include "dispatch/dos_api.h"
#include "global/global_singleton.h"
#include "modules/main/events.h"
#include "modules/main/notifications_manager/delivery.h"
#include "modules/main/notifications_manager/identifier.h"
#include "services/settings/service.h"

namespace modules::main::notifications_manager {

namespace topics = core::logging::topics;
using Type = NotificationType;

namespace {

// The template argument fixes the type, which the signal does not carry, so that signals with the
// same parameters can share one handler. Here the section id comes first.
template <Type type>
void communitySlot(NotificationsManager& m, std::string_view sectionId, std::string_view title,
                   std::string_view message) {
  m.onCommunityNotification(type, sectionId, title, message);
}

// Same handler as communitySlot, but these signals send the section id last, so the arguments are
// put in order here. All three are string views, so a mix-up would still compile.
template <Type type>
void memberSlot(NotificationsManager& m, std::string_view title, std::string_view message,
                std::string_view sectionId) {
  m.onCommunityNotification(type, sectionId, title, message);
}

// For signals whose details are just a type and a section id; unlike the two templates above, this
// one does not lead to details marked as a community section.
template <Type type>
void sectionSlot(NotificationsManager& m, std::string_view title, std::string_view message,
                 std::string_view sectionId) {
  m.onSectionNotification(type, title, message, sectionId);
}

// The GlobalEvents signals each reach the slot of their name with "on" in front.
constexpr std::string_view kConnections[][2] = {
    {"showTestNotification(QString, QString)", "onShowTestNotification(QString, QString)"},
    {"showMessageNotification(QString, QString, QString, bool, bool, QString, bool, QString, int, "
     "bool, bool)",
     "onShowMessageNotification(QString, QString, QString, bool, bool, QString, bool, QString, "
     "int, bool, bool)"},
    {"showNewContactRequestNotification(QString, QString, QString)",
     "onShowNewContactRequestNotification(QString, QString, QString)"},
    {"showAcceptedContactRequest(QString, QString, QString)",
     "onShowAcceptedContactRequest(QString, QString, QString)"},
    {"showContactRemoved(QString, QString, QString)",
     "onShowContactRemoved(QString, QString, QString)"},
    {"newCommunityMembershipRequestNotification(QString, QString, QString)",
     "onNewCommunityMembershipRequestNotification(QString, QString, QString)"},
    {"myRequestToJoinCommunityAcccepted(QString, QString, QString)",
     "onMyRequestToJoinCommunityAcccepted(QString, QString, QString)"},
    {"myRequestToJoinCommunityRejected(QString, QString, QString)",
     "onMyRequestToJoinCommunityRejected(QString, QString, QString)"},
    {"meMentionedIconBadgeNotification(int)", "onMeMentionedIconBadgeNotification(int)"},
    {"showCommunityTokenPermissionCreatedNotification(QString, QString, QString)",
     "onShowCommunityTokenPermissionCreatedNotification(QString, QString, QString)"},
    {"showCommunityTokenPermissionUpdatedNotification(QString, QString, QString)",
     "onShowCommunityTokenPermissionUpdatedNotification(QString, QString, QString)"},
    {"showCommunityTokenPermissionDeletedNotification(QString, QString, QString)",
     "onShowCommunityTokenPermissionDeletedNotification(QString, QString, QString)"},
    {"showCommunityTokenPermissionCreationFailedNotification(QString, QString, QString)",
     "onShowCommunityTokenPermissionCreationFailedNotification(QString, QString, QString)"},
    {"showCommunityTokenPermissionUpdateFailedNotification(QString, QString, QString)",
     "onShowCommunityTokenPermissionUpdateFailedNotification(QString, QString, QString)"},
    {"showCommunityTokenPermissionDeletionFailedNotification(QString, QString, QString)",
     "onShowCommunityTokenPermissionDeletionFailedNotification(QString, QString, QString)"},
    {"showCommunityMemberKickedNotification(QString, QString, QString)",
     "onShowCommunityMemberKickedNotification(QString, QString, QString)"},
    {"showCommunityMemberBannedNotification(QString, QString, QString)",
     "onShowCommunityMemberBannedNotification(QString, QString, QString)"},
    {"showCommunityMemberUnbannedNotification(QString, QString, QString)",
     "onShowCommunityMemberUnbannedNotification(QString, QString, QString)"},
    {"showNewsMessageNotification(QString, QString)",
     "onShowNewsMessageNotification(QString, QString)"},
};

// Used both for the open-chat test in present and by quietStops, so a new message type belongs
// here. It would also need its case in deliveryOf and in onOSNotificationClicked, which list the
// message types themselves.
bool isMessage(Type type) {
  return type == Type::NewMessage || type == Type::NewMessageWithPersonalMention ||
         type == Type::NewMessageWithGlobalMention;
}

// The kinds a quiet delivery keeps off the OS (and, for messages, off the app too).
bool quietStops(Type type) {
  return type == Type::NewContactRequest || type == Type::ContactRemoved || isMessage(type) ||
         type == Type::IdentityVerificationRequest || type == Type::NewsFeedMessage;
}

DosQQmlApplicationEngine* engine() {
  return global::engineInstance()->vptr();
}

}  // namespace

const dispatch::ClassInfo& NotificationsManager::staticClassInfo() {
  using M = NotificationsManager;
  // Built once, on the first call. Every slot name must match the text used to connect it, letter
  // for letter, "Acccepted" included: the click slot is named in init, the others in the second
  // column of kConnections. The parameter names are listed in the order in which the handler takes
  // its arguments.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<M>("NotificationsManager")
          .slot("onOSNotificationClicked", &M::onOSNotificationClicked, {"identifier"})
          .slot("onShowTestNotification", &M::onShowTestNotification, {"title", "message"})
          .slot("onShowMessageNotification", &M::onShowMessageNotification,
                {"title", "message", "sectionId", "isCommunitySection", "isSectionActive", "chatId",
                 "isChatActive", "messageId", "notificationType", "isOneToOne", "isGroupChat"})
          .slot("onShowNewsMessageNotification", &M::onShowNewsMessageNotification, {"id", "title"})
          .slot("onShowCommunityTokenPermissionCreatedNotification",
                &communitySlot<Type::CommunityTokenPermissionCreated>,
                {"sectionId", "title", "message"})
          .slot("onShowCommunityTokenPermissionUpdatedNotification",
                &communitySlot<Type::CommunityTokenPermissionUpdated>,
                {"sectionId", "title", "message"})
          .slot("onShowCommunityTokenPermissionDeletedNotification",
                &communitySlot<Type::CommunityTokenPermissionDeleted>,
                {"sectionId", "title", "message"})
          .slot("onShowCommunityTokenPermissionCreationFailedNotification",
                &communitySlot<Type::CommunityTokenPermissionCreationFailed>,
                {"sectionId", "title", "message"})
          .slot("onShowCommunityTokenPermissionUpdateFailedNotification",
                &communitySlot<Type::CommunityTokenPermissionUpdateFailed>,
                {"sectionId", "title", "message"})
          .slot("onShowCommunityTokenPermissionDeletionFailedNotification",
                &communitySlot<Type::CommunityTokenPermissionDeletionFailed>,
                {"sectionId", "title", "message"})
          .slot("onShowNewContactRequestNotification", &sectionSlot<Type::NewContactRequest>,
                {"title", "message", "sectionId"})
          .slot("onShowAcceptedContactRequest", &sectionSlot<Type::AcceptedContactRequest>,
                {"title", "message", "sectionId"})
          .slot("onShowContactRemoved", &sectionSlot<Type::ContactRemoved>,
                {"title", "message", "sectionId"})
          .slot("onNewCommunityMembershipRequestNotification",
                &sectionSlot<Type::JoinCommunityRequest>, {"title", "message", "sectionId"})
          .slot("onMyRequestToJoinCommunityAcccepted",
                &sectionSlot<Type::MyRequestToJoinCommunityAccepted>,
                {"title", "message", "sectionId"})
          .slot("onMyRequestToJoinCommunityRejected",
                &sectionSlot<Type::MyRequestToJoinCommunityRejected>,
                {"title", "message", "sectionId"})
          .slot("onMeMentionedIconBadgeNotification", &M::onMeMentionedIconBadgeNotification,
                {"allMentions"})
          .slot("onShowCommunityMemberKickedNotification", &memberSlot<Type::CommunityMemberKicked>,
                {"title", "message", "sectionId"})
          .slot("onShowCommunityMemberBannedNotification", &memberSlot<Type::CommunityMemberBanned>,
                {"title", "message", "sectionId"})
          .slot("onShowCommunityMemberUnbannedNotification",
                &memberSlot<Type::CommunityMemberUnbanned>, {"title", "message", "sectionId"})
          .build();
  return info;
}

// Only stores the two services; nothing is connected and no OS notification object exists until
// init runs. The events pointer must not be null, since it is dereferenced without a test, whereas
// a null settings service makes processNotification drop everything.
NotificationsManager::NotificationsManager(
    std::shared_ptr<backend::EventEmitter> events,
    std::shared_ptr<services::settings::Service> settingsService)
    : events_(std::move(events)), settingsService_(std::move(settingsService)) {}

NotificationsManager::~NotificationsManager() {
  // Inside a destructor the virtual call resolves to this class's own release, so the OS
  // notification object is deleted even if nobody released the manager before.
  release();
}

void NotificationsManager::init() {
  const auto& dos = dispatch::dosApi();
  // Call init once: a second run would overwrite this pointer without deleting the first object
  // and would connect every signal again.
  osNotification_ = dos.dos_osnotification_create();
  // The leading "2" and "1" are Qt's codes for a signal and a slot. Being queued, the click is
  // handled from the event loop and not inside the code that raised it.
  dos.dos_qobject_connect_static(osNotification_, "2notificationClicked(QString)", vptr(),
                                 "1onOSNotificationClicked(QString)", DosQueuedConnection);
  const auto globalEvents = global::globalEventsInstance();
  for (const auto& [signal, slot] : kConnections)
    dispatch::connectSignal(*globalEvents, signal, *this, slot, DosQueuedConnection);
  notificationSetUp_ = true;
}

void NotificationsManager::release() {
  if (osNotification_ != nullptr) {
    // The pointer is cleared as it is handed over, so a second release, such as the destructor's
    // after an explicit one, does not delete twice, and later calls that test the pointer skip the
    // OS object.
    dispatch::dosApi().dos_osnotification_delete(std::exchange(osNotification_, nullptr));
  }
  QObjectBase::release();
}

void NotificationsManager::onShowTestNotification(std::string_view title,
                                                  std::string_view message) {
  NotificationDetails details;
  // No setting belongs to this type, so deliveryOf can stop it only through the master switch, and
  // it is the one type that present also sends to the OS while the window is active.
  details.notificationType = Type::TestNotification;
  processNotification(title, message, details);
}

void NotificationsManager::onShowMessageNotification(
    std::string_view title, std::string_view message, std::string_view sectionId,
    bool isCommunitySection, bool isSectionActive, std::string_view chatId, bool isChatActive,
    std::string_view messageId, int notificationType, bool isOneToOne, bool isGroupChat) {
  NotificationDetails details;
  // The type arrives as a plain int and is cast only when it lies within the enumeration; -1, for
  // example, leaves the default type, and the notification still goes on with the rest of its
  // details. The upper bound is the same as in identifier.cpp and has to move together with it.
  if (notificationType >= 0 && notificationType <= static_cast<int>(Type::NewsFeedMessage))
    details.notificationType = static_cast<Type>(notificationType);
  details.sectionId = sectionId;
  details.isCommunitySection = isCommunitySection;
  details.sectionActive = isSectionActive;
  details.chatId = chatId;
  details.chatActive = isChatActive;
  details.messageId = messageId;
  details.isOneToOne = isOneToOne;
  details.isGroupChat = isGroupChat;
  processNotification(title, message, details);
}

void NotificationsManager::onShowNewsMessageNotification(std::string_view id,
                                                         std::string_view title) {
  NotificationDetails details;
  details.notificationType = Type::NewsFeedMessage;
  // The id reaches only the in-app event, through its details. An OS notification's identifier
  // leaves it out, so a click on one reports the news type with an empty id.
  details.notificationId = id;
  processNotification(title, "", details);
}

void NotificationsManager::onCommunityNotification(Type type, std::string_view sectionId,
                                                   std::string_view title,
                                                   std::string_view message) {
  NotificationDetails details;
  details.notificationType = type;
  details.sectionId = sectionId;
  // For the types that come this way deliveryOf does not look at the flag, as it matters there
  // only for messages; it is carried along for the listeners and the identifier.
  details.isCommunitySection = true;
  processNotification(title, message, details);
}

void NotificationsManager::onSectionNotification(Type type, std::string_view title,
                                                 std::string_view message,
                                                 std::string_view sectionId) {
  NotificationDetails details;
  details.notificationType = type;
  // The community flag and the chat fields keep their defaults, even for the membership requests.
  // Of these types only NewContactRequest has a setting of its own; the others pass with an empty
  // delivery.
  details.sectionId = sectionId;
  processNotification(title, message, details);
}

void NotificationsManager::onMeMentionedIconBadgeNotification(int allMentions) {
  // The badge does not depend on the notification settings, only on the OS object, which is null
  // before init and after release.
  if (osNotification_ == nullptr) return;
  dispatch::dosApi().dos_osnotification_show_badge_notification(osNotification_, allMentions);
}

void NotificationsManager::processNotification(std::string_view title, std::string_view message,
                                               const NotificationDetails& details) {
  // This test also covers present, which uses the settings service without checking it again.
  if (!settingsService_) return;
  const auto delivery = deliveryOf(*settingsService_, details);
  if (!delivery) return;
  // Title and message are copied into strings because present may replace them and needs
  // zero-terminated text for the OS call.
  present(std::string(title), std::string(message), details, *delivery);
}

// The order of the steps matters: the in-app event goes out before the quiet and preview rules
// apply, and all that follows them concerns the OS notification. With an active window, a
// NewMessage for a chat that is not open is emitted in-app and then stops; with an inactive window
// it skips the in-app event and, unless delivered quietly, goes to the OS, even when its chat is
// the open one.
void NotificationsManager::present(std::string title, std::string message,
                                   const NotificationDetails& details, std::string_view delivery) {
  const Type type = details.notificationType;
  // Filled before the preview setting rewrites title and message, so the in-app notification shows
  // the full text whatever the preview setting is.
  auto args = std::make_shared<NotificationArgs>();
  args->title = title;
  args->message = message;
  args->details = details;
  // Asked once and kept, so that the in-app and the OS decision below rest on the same answer.
  const bool active = dispatch::dosApi().dos_app_is_active(engine());

  if (isMessage(type) && details.sectionActive && details.chatActive) {
    // The user is looking at that chat.
    if (active) return;
  } else if (active) {
    LOG_DEBUG(topics::notificationsManager, "Add APP notification", "notificationType",
              enumName(type));
    backend::emit(*events_, modules::main::displayAppNotification, args);
  }
  // An in-app event may already be out at this point; a quiet delivery holds back only the OS
  // notification, its event and its sound. An empty delivery never matches, so types without a
  // setting go on.
  if (delivery == kDeliverQuietly && quietStops(type)) return;
  // While the window is active only a test notification reaches the OS as well.
  if (active && type != Type::TestNotification) return;

  // 0 hides both title and message, 1 keeps the title and hides the message, and any other value
  // leaves both as they came. This applies to every type that gets this far, the test notification
  // included.
  const auto preview = settingsService_->getNotificationMessagePreview();
  if (preview == 0) {
    title = "Mirvok";
    message = "You have a new message";
  } else if (preview == 1) {
    message = "You have a new message";
  }
  // Built from the details and not from the shown text, so a click finds its chat even when the
  // preview hides title and message.
  const std::string identifier = identifierText(details);
  LOG_DEBUG(topics::notificationsManager, "Add OS notification", "notificationType", enumName(type),
            "identifier", identifier);
  // Shown with its identifier, so that a click finds its way back here.
  if (osNotification_ != nullptr) {
    dispatch::dosApi().dos_osnotification_show_notification(osNotification_, title.c_str(),
                                                            message.c_str(), identifier.c_str());
  }
  // The strings are moved only now, since the OS call above still reads them through c_str. This
  // event carries the text after the preview rule, leaves its details at their defaults, and is
  // emitted even when there is no OS object.
  auto shown = std::make_shared<NotificationArgs>();
  shown->title = std::move(title);
  shown->message = std::move(message);
  backend::emit(*events_, modules::main::displayWindowsOsNotification, shown);
  // Reached only after an OS notification was due, so a purely in-app one makes no sound from
  // here.
  if (settingsService_->getNotificationSoundsEnabled())
    backend::emit(*events_, modules::main::playNotificationSound);
}

void NotificationsManager::onOSNotificationClicked(std::string_view identifier) {
  LOG_DEBUG(topics::notificationsManager, "OS notification clicked", "identifier", identifier);
  // The window comes forward for every click, before the identifier is read, so even unreadable
  // text has this effect.
  dispatch::dosApi().dos_app_make_it_active(engine());
  const NotificationDetails details = detailsFromIdentifier(identifier);
  switch (details.notificationType) {
    // An identifier that cannot be read ends here too, because its empty details have this type.
    case Type::UnknownNotification:
      LOG_INFO(topics::notificationsManager, "Notification details are empty");
      return;
    case Type::TestNotification:
      LOG_INFO(topics::notificationsManager, "Test notification was clicked");
      return;
    case Type::NewMessage:
    case Type::NewMessageWithPersonalMention:
    case Type::NewMessageWithGlobalMention: {
      // Messages lead straight to their section, chat and message, so only these three ids are
      // passed on.
      auto args = std::make_shared<backend::ActiveSectionChatArgs>();
      args->sectionId = details.sectionId;
      args->chatId = details.chatId;
      args->messageId = details.messageId;
      backend::emit(*events_, modules::main::makeSectionChatActive, args);
      return;
    }
    // All other types hand over the whole details and leave it to the listeners where the click
    // leads.
    default: {
      auto args = std::make_shared<ClickedNotificationArgs>();
      args->details = details;
      backend::emit(*events_, modules::main::osNotificationClicked, args);
      return;
    }
  }
}

std::shared_ptr<NotificationsManager> newNotificationsManager(
    std::shared_ptr<backend::EventEmitter> events,
    std::shared_ptr<services::settings::Service> settingsService) {
  return dispatch::make<NotificationsManager>(std::move(events), std::move(settingsService));
}

}  // namespace modules::main::notifications_manager
