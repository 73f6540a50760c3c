#pragma once

// The activity center's notifications as the backend keeps them, a page of them,
// and which notification types each group of the activity center shows.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/json/json_node.h"
#include "services/chat/dto/message.h"

namespace backend::collectibles {
struct CollectibleUniqueID;  // backend/collectibles/collectible_records.h
}

namespace services::activity_center {
enum class ActivityCenterGroup : std::uint8_t;  // notification_filters.h
}

namespace services::chat {

enum class ActivityCenterNotificationType : std::uint8_t {
  NoType = 0,
  NewOneToOne = 1,
  NewPrivateGroupChat = 2,
  Mention = 3,
  Reply = 4,
  ContactRequest = 5,
  CommunityInvitation = 6,
  CommunityRequest = 7,
  CommunityMembershipRequest = 8,
  CommunityKicked = 9,
  ContactVerification = 10,
  ContactRemoved = 11,
  NewKeypairAddedToPairedDevice = 12,
  OwnerTokenReceived = 13,
  OwnershipReceived = 14,
  OwnershipLost = 15,
  SetSignerFailed = 16,
  SetSignerDeclined = 17,
  ShareAccounts = 18,
  CommunityTokenReceived = 19,
  FirstCommunityTokenReceived = 20,
  CommunityBanned = 21,
  CommunityUnbanned = 22,
  NewInstallationReceived = 23,
  NewInstallationCreated = 24,
  BackupSyncingFetching = 25,
  BackupSyncingSuccess = 26,
  BackupSyncingPartialFailure = 27,
  BackupSyncingFailure = 28,
  ActivityCenterNotificationTypeNews = 29,
};

enum class ActivityCenterMembershipStatus : std::uint8_t {
  Idle = 0,
  Pending = 1,
  Accepted = 2,
  Declined = 3,
  AcceptedPending = 4,
  DeclinedPending = 5,
};

// The token of a token notification.
struct TokenDataDto {
  std::int64_t chainId = 0;
  // None when the notification names no collectible.
  std::shared_ptr<backend::collectibles::CollectibleUniqueID> collectibleId;
  std::string txHash;
  std::string walletAddress;
  bool isFirst = false;
  std::string communiyId;  // spelt so by the backend
  std::string amount;
  std::string name;
  std::string symbol;
  std::string imageUrl;
  std::int64_t tokenType = 0;
};

struct ActivityCenterNotificationDto {
  std::string id;
  std::string chatId;
  std::string communityId;
  ActivityCenterMembershipStatus membershipStatus = ActivityCenterMembershipStatus::Idle;
  std::string name;
  std::string newsTitle;
  std::string newsDescription;
  std::string newsContent;
  std::string newsImageUrl;
  std::string newsLink;
  std::string newsLinkLabel;
  std::string author;
  std::string installationId;
  ActivityCenterNotificationType notificationType = ActivityCenterNotificationType::NoType;
  MessageDto message;  // "message", or "lastMessage" for a NewOneToOne
  MessageDto replyMessage;
  std::vector<MessageDto> albumMessages;
  std::int64_t timestamp = 0;
  bool read = false;
  bool dismissed = false;
  bool deleted = false;
  bool accepted = false;
  TokenDataDto tokenData;
};

// One page of notifications.
struct ActivityCenterNotificationsResponse {
  std::string cursor;  // where the next page starts
  std::vector<std::shared_ptr<ActivityCenterNotificationDto>> notifications;
};

// Fails for a value that is not an object, "albumMessages" that are neither null nor
// an array, "tokenData" neither null nor an object, a "collectibleId" without
// "contractID", "chainID", "address" or "tokenID", or a token id that is not decimal.
std::shared_ptr<ActivityCenterNotificationDto> toActivityCenterNotificationDto(
    const core::json::JsonNode& json);
// Fails as above for any notification, and for "notifications" neither null nor an array.
ActivityCenterNotificationsResponse toActivityCenterNotificationsResponse(
    const core::json::JsonNode& json);

// The types a group shows, in the activity center's order; none for a value
// outside the ten groups.
std::vector<ActivityCenterNotificationType> activityCenterNotificationTypesByGroup(
    activity_center::ActivityCenterGroup group);

}  // namespace services::chat
