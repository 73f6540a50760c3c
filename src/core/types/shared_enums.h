/*
 * Spells out the number of each enumerator because those numbers are the stored form: renumbering
 * one changes what existing data means. Beside the enumerations stand a range-checked conversion
 * for content types and a text lookup for presence types.
 */
#pragma once

// Enumerations that records of many subsystems share, from the backend's
// signal records up. They are stored as their integer values in JSON.

#include <cstdint>
#include <string_view>

namespace core::types {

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

// The content type of a backend number; Unknown outside -3..18.
constexpr ContentType safeIntToEnum(std::int64_t value) {
  // The test runs on the full 64-bit value before the cast narrows it, so 2^32 + 1 gives Unknown,
  // not Message. Values from -3 to 18 have no holes; a new enumerator at either end must move the
  // bound with it.
  if (value < -3 || value > 18) return ContentType::Unknown;
  return static_cast<ContentType>(value);
}

// The numbers are not a ranking: Admin (4) is above Owner (1), so compare for equality.
enum class MemberRole : int {
  None = 0,
  Owner = 1,
  ManageUsers = 2,
  ModerateContent = 3,
  Admin = 4,
  TokenMaster = 5,
};

enum class TrustStatus : int { Unknown = 0, Trusted = 1, Untrustworthy = 2 };

// Zero means Native here, not Unknown, so a zero-initialised value names a real kind.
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

// Inactive is 0 here but 4 in PresenceType, so the two must not be cast into each other.
enum class OnlineState : int { Inactive = 0, Online = 1 };

enum class TaskOutcome : int { Failed = 0, InProgress = 1, Completed = 2 };

enum class RequestProgress : int { None = 0, InProgress = 1, Requested = 2 };

constexpr std::string_view enumName(PresenceType type) {
  switch (type) {
    case PresenceType::Unknown:
      return "Unknown";
    case PresenceType::Automatic:
      return "Automatic";
    case PresenceType::DoNotDisturb:
      return "DoNotDisturb";
    case PresenceType::AlwaysOnline:
      return "AlwaysOnline";
    case PresenceType::Inactive:
      return "Inactive";
  }
  // Reached only by a number cast to the type without an enumerator, such as 9.
  return "Unknown";
}

}  // namespace core::types
