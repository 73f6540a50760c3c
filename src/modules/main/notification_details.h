#pragma once

// What every notification the client raises says about itself: its kind and where it belongs
// (section, chat, message). The notifications manager builds them, the bus carries them to the
// main module, in-app notifications keep them and a click is routed by them. Plain values.

#include <cstdint>
#include <string>
#include <string_view>

#include "backend/args.h"

namespace modules::main {

// Ordinals are fixed: they travel as integers in slot arguments and in notification identifiers.
enum class NotificationType : std::uint8_t {
  UnknownNotification = 0,
  TestNotification = 1,
  NewContactRequest = 2,
  AcceptedContactRequest = 3,
  ContactRemoved = 4,
  JoinCommunityRequest = 5,
  MyRequestToJoinCommunityAccepted = 6,
  MyRequestToJoinCommunityRejected = 7,
  NewMessage = 8,
  NewMessageWithPersonalMention = 9,
  NewMessageWithGlobalMention = 10,
  IdentityVerificationRequest = 11,
  CommunityTokenPermissionCreated = 12,
  CommunityTokenPermissionUpdated = 13,
  CommunityTokenPermissionDeleted = 14,
  CommunityTokenPermissionCreationFailed = 15,
  CommunityTokenPermissionUpdateFailed = 16,
  CommunityTokenPermissionDeletionFailed = 17,
  CommunityMemberKicked = 18,
  CommunityMemberBanned = 19,
  CommunityMemberUnbanned = 20,
  NewsFeedMessage = 21,
};

// The member's name, for log properties; empty for a value outside the enumeration.
constexpr std::string_view enumName(NotificationType type) {
  switch (type) {
    case NotificationType::UnknownNotification:
      return "UnknownNotification";
    case NotificationType::TestNotification:
      return "TestNotification";
    case NotificationType::NewContactRequest:
      return "NewContactRequest";
    case NotificationType::AcceptedContactRequest:
      return "AcceptedContactRequest";
    case NotificationType::ContactRemoved:
      return "ContactRemoved";
    case NotificationType::JoinCommunityRequest:
      return "JoinCommunityRequest";
    case NotificationType::MyRequestToJoinCommunityAccepted:
      return "MyRequestToJoinCommunityAccepted";
    case NotificationType::MyRequestToJoinCommunityRejected:
      return "MyRequestToJoinCommunityRejected";
    case NotificationType::NewMessage:
      return "NewMessage";
    case NotificationType::NewMessageWithPersonalMention:
      return "NewMessageWithPersonalMention";
    case NotificationType::NewMessageWithGlobalMention:
      return "NewMessageWithGlobalMention";
    case NotificationType::IdentityVerificationRequest:
      return "IdentityVerificationRequest";
    case NotificationType::CommunityTokenPermissionCreated:
      return "CommunityTokenPermissionCreated";
    case NotificationType::CommunityTokenPermissionUpdated:
      return "CommunityTokenPermissionUpdated";
    case NotificationType::CommunityTokenPermissionDeleted:
      return "CommunityTokenPermissionDeleted";
    case NotificationType::CommunityTokenPermissionCreationFailed:
      return "CommunityTokenPermissionCreationFailed";
    case NotificationType::CommunityTokenPermissionUpdateFailed:
      return "CommunityTokenPermissionUpdateFailed";
    case NotificationType::CommunityTokenPermissionDeletionFailed:
      return "CommunityTokenPermissionDeletionFailed";
    case NotificationType::CommunityMemberKicked:
      return "CommunityMemberKicked";
    case NotificationType::CommunityMemberBanned:
      return "CommunityMemberBanned";
    case NotificationType::CommunityMemberUnbanned:
      return "CommunityMemberUnbanned";
    case NotificationType::NewsFeedMessage:
      return "NewsFeedMessage";
  }
  return {};
}

// Where a notification belongs. The default value (UnknownNotification, empty texts, false
// flags) stands for a notification without details.
struct NotificationDetails {
  NotificationType notificationType = NotificationType::UnknownNotification;
  std::string sectionId;  // the personal chats section or a community
  bool isCommunitySection = false;
  bool sectionActive = false;  // the section was the active one when the notification came
  std::string chatId;
  bool chatActive = false;  // the chat was the active one of its section
  bool isOneToOne = false;
  bool isGroupChat = false;
  std::string messageId;
  std::string notificationId;  // a news message's activity-center notification

  bool operator==(const NotificationDetails&) const = default;
};

// The argument of "displayAppNotification" and "displayWindowsOsNotification".
struct NotificationArgs : backend::Args {
  std::string title;
  std::string message;
  std::string identifier;
  NotificationDetails details;
};

// The argument of "osNotificationClicked".
struct ClickedNotificationArgs : backend::Args {
  NotificationDetails details;
};

}  // namespace modules::main
