#pragma once

// Enumerations and small records that records of many subsystems share. The
// enumerations are stored as their integer values in JSON.

#include <cstdint>
#include <string>
#include <vector>

#include "backend/args.h"
#include "core/json/json_node.h"

namespace global {

enum class ContentType : int {
  NewMessagesMarker = -3,  // list items the UI makes itself
  FetchMoreMessagesButton = -2,
  ChatIdentifier = -1,
  Unknown = 0,
  Message = 1,
  Sticker = 2,
  Status = 3,
  Emoji = 4,
  Transaction = 5,
  SystemMessageGroup = 6,
  Image = 7,
  Audio = 8,
  Community = 9,
  Gap = 10,
  ContactRequest = 11,
  DiscordMessage = 12,
  ContactIdentityVerification = 13,
  SystemMessagePinnedMessage = 14,
  SystemMessageMutualEventSent = 15,
  SystemMessageMutualEventAccepted = 16,
  SystemMessageMutualEventRemoved = 17,
  BridgeMessage = 18,
};

enum class MemberRole : int {
  None = 0,
  Owner = 1,
  ManageUsers = 2,
  ModerateContent = 3,
  Admin = 4,
  TokenMaster = 5,
};

enum class TrustStatus : int { Unknown = 0, Trusted = 1, Untrustworthy = 2 };

enum class CommunityTokenType : int {
  Native = 0,
  ERC20 = 1,
  ERC721 = 2,
  ERC1155 = 3,
  Unknown = 4,
  ENS = 5,
};

enum class PresenceType : int {
  Unknown = 0,
  Automatic = 1,
  DoNotDisturb = 2,
  AlwaysOnline = 3,
  Inactive = 4,
};

enum class MembershipRequestState : int {
  None = 0,
  Pending = 1,
  Declined = 2,
  Accepted = 3,
  Canceled = 4,
  AcceptedPending = 5,
  DeclinedPending = 6,
  AwaitingAddress = 7,
  Banned = 8,
  Kicked = 9,
  BannedPending = 10,
  UnbannedPending = 11,
  KickedPending = 12,
  Unbanned = 13,
  BannedWithAllMessagesDelete = 14,
};

enum class OnlineState : int { Inactive = 0, Online = 1 };

enum class TaskOutcome : int { Failed = 0, InProgress = 1, Completed = 2 };

enum class RequestProgress : int { None = 0, InProgress = 1, Requested = 2 };

// The image a user picked with the crop rectangle drawn on it (pixels).
struct ImageCrop {
  std::string imagePath;
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
};

struct KeyIdentity {
  std::string id;
  std::string alias;
  std::int64_t colorId = 0;
  std::string compressedPubKey;
  std::string emojiHash;
};

// The community part of a shared link.
struct SharedCommunityData {
  std::string displayName;
  std::string description;
  std::int64_t membersCount = 0;
  std::string color;
  std::vector<std::int64_t> tagIndices;
  std::string communityId;
};

// The channel part of a shared link.
struct SharedChannelData {
  std::string emoji;
  std::string displayName;
  std::string description;
  std::string color;
  std::string uuid;
};

struct ErrorArgs : backend::Args {
  std::string error;
};

struct ErrorResponseArgs : backend::Args {
  std::string error;
  core::json::JsonNode response;
};

}  // namespace global
