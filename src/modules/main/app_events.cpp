// The main module's answers to app-wide events that leave the section list as it is: the
// message server, name lookups, OS and in-app notifications, the sound, the online state, a
// chat that was left, contact changes, and clicks on notifications.
#include <algorithm>
#include <ctime>
#include <iostream>

#include "core/error.h"
#include "core/logging/log.h"
#include "global/global_singleton.h"
#include "global/user_profile.h"
#include "modules/main/community_member_items.h"
#include "modules/main/events.h"
#include "modules/main/module.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/settings/service.h"

namespace modules::main {

namespace topics = core::logging::topics;

namespace {

// Upper bound for the action check in displayEphemeralNotification. An action added after
// OpenNewsMessagePopup is refused there until this constant names it.
constexpr std::int64_t kLastActionType =
    static_cast<std::int64_t>(EphemeralActionType::OpenNewsMessagePopup);
// The activity center's group of contact requests.
constexpr std::int64_t kContactRequestsGroup = 5;

// Nanoseconds since the Unix epoch on the OS clock.
std::int64_t nowInNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::int64_t nanoseconds = 0;
  // Seconds are scaled to nanoseconds and the remainder added, both with overflow checks: 1 s and
  // 5 ns give 1,000,000,005. A signed 64-bit count lasts until the year 2262; beyond that this
  // throws instead of wrapping to a negative id.
  if (__builtin_mul_overflow(static_cast<std::int64_t>(now.tv_sec), 1'000'000'000, &nanoseconds) ||
      __builtin_add_overflow(nanoseconds, static_cast<std::int64_t>(now.tv_nsec), &nanoseconds))
    throw core::RangeError("the clock is past what a notification id can hold");
  return nanoseconds;
}

// Numbers other than 1 and 2 fall back to the default style, so an unexpected value still yields a
// notification. Callers here cast EphemeralNotificationType to an integer, so 1 and 2 have to
// remain the ordinals of Success and Danger.
EphemeralNotificationType notificationStyle(std::int64_t ephNotifType) {
  if (ephNotifType == 1) return EphemeralNotificationType::Success;
  if (ephNotifType == 2) return EphemeralNotificationType::Danger;
  return EphemeralNotificationType::Default;
}

// Picks the types whose click leads to a single message; ephemeralNotificationClicked sends those
// to switchTo with chat and message ids.
bool isMessage(NotificationType type) {
  return type == NotificationType::NewMessage ||
         type == NotificationType::NewMessageWithPersonalMention ||
         type == NotificationType::NewMessageWithGlobalMention;
}

}  // namespace

void Module::emitMailserverWorking() {
  view_->emitSignal("mailserverWorking");
}

void Module::emitMailserverNotWorking() {
  view_->emitSignal("mailserverNotWorking");
}

void Module::resolvedENS(std::string_view publicKey, std::string_view address,
                         std::string_view uuid, std::string_view reason) {
  // An empty reason skips both special cases, so a lookup that found no key still reaches the
  // signal below, with an empty key and the uuid that identifies the request.
  if (!reason.empty()) {
    // Tested before the reason is compared, so showContactOrProfile is not called from here with
    // an empty key.
    if (publicKey.empty()) {
      displayEphemeralNotification("Unexisting contact", "Wrong public key or ens name", "", "", "",
                                   false, 0, 0, "", "", NotificationDetails{});
      return;
    }
    if (reason == "MirvokUrlDisplayUserProfile") {
      showContactOrProfile(publicKey);
      return;
    }
  }
  view_->emitSignal("resolvedENS", std::string(publicKey), std::string(address), std::string(uuid));
}

void Module::showContactOrProfile(std::string_view publicKey) {
  const auto contact = controller_->getContactById(publicKey);
  // All four flags count: each side has added the other, and the contact is neither removed nor
  // blocked. Anyone else gets the profile popup instead of a chat.
  if (contact.hasAddedUs && contact.added && !contact.removed && !contact.blocked) {
    // A mutual contact's one-to-one chat has the contact's key as its id.
    switchTo(global::userProfileInstance()->pubKey, publicKey, "");
    return;
  }
  view_->emitSignal("displayUserProfile", std::string(publicKey));
}

void Module::displayWindowsOsNotification(std::string_view title, std::string_view message) {
  view_->emitSignal("displayWindowsOsNotification", std::string(title), std::string(message));
}

// Chooses the look from the notification type, then hands over to the long overload, which builds
// the item. Types without a case keep the empty icon, the default style and no action, and are
// still shown.
void Module::displayEphemeralNotification(std::string_view title, std::string_view subTitle,
                                          const NotificationDetails& details) {
  using T = NotificationType;
  std::string_view shownSubTitle = subTitle;
  std::string_view icon;
  auto style = EphemeralNotificationType::Default;
  auto action = EphemeralActionType::None;
  std::string actionData;
  switch (details.notificationType) {
    case T::NewContactRequest:
    case T::ContactRemoved:
    case T::IdentityVerificationRequest:
      icon = "contact";
      break;
    case T::AcceptedContactRequest:
      icon = "checkmark-circle";
      style = EphemeralNotificationType::Success;
      break;
    case T::CommunityMemberKicked:
    case T::CommunityMemberBanned:
      icon = "communities";
      style = EphemeralNotificationType::Danger;
      break;
    // The one case here that sets an action: the caller's subtitle gives way to the link text, and
    // the section id tells the action which community to open.
    case T::CommunityMemberUnbanned:
      shownSubTitle = "Visit community";
      icon = "communities";
      style = EphemeralNotificationType::Success;
      action = EphemeralActionType::NavigateToCommunityAdmin;
      actionData = details.sectionId;
      break;
    // News has its own signal and returns early, so no row is added to the model and the long
    // overload's sound step is not reached.
    case T::NewsFeedMessage:
      view_->emitSignal("newsFeedEphemeralNotification", std::string(title),
                        details.notificationId);
      return;
    default:
      break;
  }
  // Style and action travel as ordinals; the long overload turns them back into enum values.
  displayEphemeralNotification(title, shownSubTitle, "", icon, "", false,
                               static_cast<std::int64_t>(style), static_cast<std::int64_t>(action),
                               actionData, "", details);
}

void Module::displayEphemeralNotification(std::string_view title, std::string_view subTitle,
                                          std::string_view image, std::string_view icon,
                                          std::string_view iconColor, bool loading,
                                          std::int64_t ephNotifType, std::int64_t actionType,
                                          std::string_view actionData, std::string_view url,
                                          const NotificationDetails& details) {
  // Checked before an id is taken, so a refused notification leaves no row, no sound and no gap in
  // the ids.
  if (actionType < 0 || actionType > kLastActionType) {
    LOG_WARN(topics::appController, "not an in-app notification action", "actionType", actionType);
    return;
  }
  // Two notifications within one tick of the clock still get ids of their own.
  const std::int64_t id = std::max(nowInNanoseconds(), lastEphemeralNotificationId_ + 1);
  // Remembering the last id also keeps ids rising when the clock is set back: with 1000 as the
  // last id and a clock reading 400, the next id is 1001. Removal and clicks find their row by
  // this id, so it must not repeat.
  lastEphemeralNotificationId_ = id;

  EphemeralNotificationItem item;
  item.id = id;
  // The timestamp is the id as text, so it can run slightly ahead of the clock when the id was
  // raised to stay unique.
  item.timestamp = std::to_string(id);
  item.title = title;
  item.durationInMs = 5000;
  item.subTitle = subTitle;
  item.image = image;
  item.icon = icon;
  item.iconColor = iconColor;
  item.loading = loading;
  item.ephNotifType = notificationStyle(ephNotifType);
  item.url = url;
  item.actionType = static_cast<EphemeralActionType>(actionType);
  item.actionData = actionData;
  // The details stay with the row because a click brings back only the id.
  item.details = details;
  view_->ephemeralNotificationModel().addItem(std::move(item));

  // Only the in-app form of an app notification plays the sound.
  if (details.notificationType != NotificationType::UnknownNotification &&
      services_.settingsService && services_.settingsService->getNotificationSoundsEnabled())
    backend::emit(*services_.events, modules::main::playNotificationSound);
}

void Module::removeEphemeralNotification(std::int64_t id) {
  view_->ephemeralNotificationModel().removeItemWithId(id);
}

void Module::onPlayNotificationSound() {
  view_->emitSignal("playNotificationSound");
}

void Module::onMyRequestAdded() {
  // Calls the long overload directly, since no notification type stands for this message and the
  // icon and style have to be given by hand.
  displayEphemeralNotification("Your Request has been submitted", "", "", "checkmark-circle", "",
                               false, static_cast<std::int64_t>(EphemeralNotificationType::Success),
                               0, "", "", NotificationDetails{});
}

void Module::onAppNetworkChanged() {
  view_->emitSignal("appNetworkChanged");
}

void Module::onNetworkConnected() {
  view_->emitSignal("onlineStatusChanged", true);
}

void Module::onNetworkDisconnected() {
  view_->emitSignal("onlineStatusChanged", false);
}

void Module::onChatLeft(std::string_view chatId) {
  // The search may be limited to the chat that was just left, so the search module gets the chance
  // to move its location.
  submodules_.appSearchModule->updateSearchLocationIfPointToChatWithId(chatId);
}

void Module::contactUpdated(std::string_view publicKey) {
  // Fetched once, before the loop, as the same person can be a member of several sections and each
  // list gets the same values.
  const auto details = controller_->getContactDetails(publicKey);
  const auto& dto = details.dto;
  // The same four-flag test as in showContactOrProfile; change both together. A contact added on
  // both sides but blocked comes out as false.
  const bool isContact = dto.added && dto.hasAddedUs && !dto.removed && !dto.blocked;
  for (const SectionItem& item : view_->model().items()) {
    // Sections without a member list have nothing to update.
    if (!item.membersModel) continue;
    item.membersModel->updateItem(publicKey, dto.displayName, dto.name, dto.ensVerified,
                                  dto.localNickname, dto.alias, details.icon, isContact,
                                  dto.blocked, dto.trustStatus, dto.contactRequestState);
  }
}

// Switches to the section first and opens the view on top of it afterwards, so the signal finds
// the right section active. Message types have no case here; ephemeralNotificationClicked handles
// them before it calls this method.
void Module::osNotificationClicked(const NotificationDetails& details) {
  using T = NotificationType;
  switch (details.notificationType) {
    case T::NewContactRequest:
      switchTo(details.sectionId, "", "");
      view_->emitSignal("openActivityCenter", kContactRequestsGroup);
      break;
    case T::JoinCommunityRequest:
      switchTo(details.sectionId, "", "");
      view_->emitSignal("openCommunityMembershipRequestsView", details.sectionId);
      break;
    case T::MyRequestToJoinCommunityAccepted:
      switchTo(details.sectionId, "", "");
      break;
    case T::MyRequestToJoinCommunityRejected:
      LOG_WARN(topics::appController,
               "There is no particular action clicking on a notification informing you about "
               "rejection to join community");
      break;
    default:
      break;
  }
}

void Module::ephemeralNotificationClicked(std::int64_t id) {
  // Filled with a copy, so the steps below do not depend on the row staying in the model while
  // sections switch. If no row has the id, the details stay as default-made.
  NotificationDetails details;
  for (const auto& item : view_->ephemeralNotificationModel().items()) {
    if (item.id == id) {
      details = item.details;
      break;
    }
  }
  // A notification of unknown type leads nowhere, so the click ends here.
  if (details.notificationType == NotificationType::UnknownNotification) return;
  if (isMessage(details.notificationType)) {
    switchTo(details.sectionId, details.chatId, details.messageId);
    return;
  }
  osNotificationClicked(details);
}

void Module::newCommunityMembershipRequestReceived(const CommunityMembershipRequestDto& request) {
  const auto& contacts = controller_->contactsService();
  // A missing contacts service gives an empty name, and a missing community service an empty
  // community below, so the notification is sent in either case.
  const std::string name = contacts ? contacts->getContactNameAndImage(request.publicKey).name : "";
  const auto& communities = controller_->communityService();
  const CommunityDto community =
      communities ? communities->getCommunityById(request.communityId) : CommunityDto{};
  // Sent before the member list is touched, so it does not depend on the community having a row.
  // The name "Ann" and the community "Chess" give "Ann asks to join Chess".
  global::globalEventsInstance()->emitSignal(
      "newCommunityMembershipRequestNotification", std::string("New membership request"),
      name + " asks to join " + community.name, community.id);
  // From here on only the member list is concerned, and its item cannot be made without the
  // contacts service.
  if (!contacts) return;
  auto item = memberItemFromRequest(*contacts, request);
  const auto row = view_->model().getItemIndex(request.communityId);
  // The row is tested before the cast to an unsigned index below, where a negative value would
  // become a huge one.
  if (!item || row < 0) return;
  const auto& members = view_->model().items()[static_cast<std::size_t>(row)].membersModel;
  if (members) members->addItem(std::move(item));
}

}  // namespace modules::main
