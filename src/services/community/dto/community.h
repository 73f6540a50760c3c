#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/reading.h"
#include "core/types/shared_enums.h"
#include "core/types/uint256.h"
#include "services/chat/dto/channel_permissions.h"
#include "services/chat/dto/chat.h"
#include "services/chat/dto/images.h"
#include "services/community/dto/community_metrics_type.h"
#include "services/community/dto/revealed_account.h"
#include "services/community/dto/token_permission.h"

// The community record and the records that travel inside it or beside it: requests to join,
// settings, pending bans and kicks, token metadata. Plain values.
namespace services::community {

using core::types::MemberRole;

struct CommunitySettingsDto {
  std::string id;
  bool historyArchiveSupportEnabled = false;
  std::vector<std::string> categoriesMuted;
};

struct CommunityAdminSettingsDto {
  bool pinMessageAllMembersEnabled = false;
};

// What the community's control node says of a member it bans or removes.
enum class CommunityMemberPendingBanOrKick : int {
  Banned = 0,
  BanPending = 1,
  UnbanPending = 2,
  KickPending = 3,
  BannedWithAllMessagesDelete = 4,
};

// The state of a request to join (there is no 0).
enum class RequestToJoinState : int {
  Pending = 1,
  Declined = 2,
  Accepted = 3,
  Canceled = 4,
  AcceptedPending = 5,
  DeclinedPending = 6,
  AwaitingAddress = 7,
};

struct CommunityMembershipRequestDto {
  std::string id;
  std::string publicKey;
  std::string chatId;
  std::string communityId;
  std::int64_t state = 0;  // a RequestToJoinState
  std::string our;
  std::vector<RevealedAccount> revealedAccounts;
};

// One community token's metadata.
struct CommunityMetadataDto {
  std::map<std::int64_t, std::string> addresses;  // chain id -> contract address, lower case
  std::string description;
  std::string image;
  std::string symbol;
  std::string name;
  core::types::CommunityTokenType tokenType = core::types::CommunityTokenType::Native;
};

struct CommunityDto {
  std::string id;
  MemberRole memberRole = MemberRole::None;
  bool isControlNode = false;
  bool verified = false;
  bool joined = false;
  bool spectated = false;
  std::int64_t requestedAccessAt = 0;
  std::string name;
  std::string description;
  std::string introMessage;
  std::string outroMessage;
  std::vector<chat::ChatDto> chats;  // the channels, full ids
  std::vector<chat::Category> categories;
  chat::Images images;
  chat::Permission permissions;
  std::vector<chat::ChatMember> members;
  bool canRequestAccess = false;
  bool canManageUsers = false;
  bool canJoin = false;
  std::string color;
  std::string tags = "[]";  // the JSON text of the tags
  std::int64_t requestedToJoinAt = 0;
  bool isMember = false;
  bool muted = false;
  bool listedInDirectory = false;
  bool featuredInDirectory = false;
  // The four request lists are the service's, never read from the record's JSON.
  std::vector<CommunityMembershipRequestDto> pendingRequestsToJoin;
  std::vector<CommunityMembershipRequestDto> declinedRequestsToJoin;
  std::vector<CommunityMembershipRequestDto> canceledRequestsToJoin;
  std::vector<CommunityMembershipRequestDto> waitingForSharedAddressesRequestsToJoin;
  CommunitySettingsDto settings;  // attached by the service
  CommunityAdminSettingsDto adminSettings;
  // Public key -> state, in key order.
  std::map<std::string, CommunityMemberPendingBanOrKick> pendingAndBannedMembers;
  bool encrypted = false;
  std::map<std::string, CommunityTokenPermissionDto> tokenPermissions;  // by permission id
  std::vector<CommunityMetadataDto> communityTokensMetadata;
  // The last all-channels permission check, stored by the service.
  chat::CheckAllChannelsPermissionsResponseDto channelPermissions;
  std::int64_t activeMembersCount = 0;
};

// A community's metrics over time intervals, kept per community by the service.
struct MetricsIntervalDto {
  std::int64_t startTimestamp = 0;
  std::int64_t endTimestamp = 0;
  std::vector<std::int64_t> timestamps;
  std::int64_t count = 0;
};

struct CommunityMetricsDto {
  std::string communityId;
  CommunityMetricsType metricsType = CommunityMetricsType::MessagesTimestamps;
  std::vector<MetricsIntervalDto> intervals;
};

enum class DeployState : int { Failed = 0, InProgress = 1, Deployed = 2 };

// The privilege level of a community-minted token.
enum class PrivilegesLevel : int { Owner = 0, Master = 1, Community = 2 };

// A token a community deployed.
struct CommunityTokenDto {
  core::types::CommunityTokenType tokenType = core::types::CommunityTokenType::Native;
  std::string communityId;
  std::string address;
  std::string name;
  std::string symbol;
  std::string description;
  core::types::UInt256 supply;
  bool infiniteSupply = false;
  bool transferable = false;
  bool remoteSelfDestruct = false;
  std::int64_t chainId = 0;
  DeployState deployState = DeployState::Failed;
  std::string image;
  std::int64_t decimals = 0;
  std::string deployer;  // the deploying address
  PrivilegesLevel privilegesLevel = PrivilegesLevel::Owner;
};

struct DiscordCategoryDto {
  std::string id;
  std::string name;
};

struct DiscordChannelDto {
  std::string id;
  std::string categoryId;
  std::string name;
  std::string description;
  std::string filePath;
};

struct DiscordImportErrorDto {
  std::int64_t code = 0;
  std::string message;
};

struct DiscordImportTaskProgress {
  std::string type;
  double progress = 0;
  std::vector<DiscordImportErrorDto> errors;
  std::int64_t errorsCount = 0;
  std::int64_t warningsCount = 0;
  bool stopped = false;
  std::string state;
};

// Every field from the node (defaults when it is no object); the channels are read after the
// id and the members, whatever the members' order. Fails for a member that its rule refuses
// (a channel the chat reader refuses, a contract address key that is no number, ...).
CommunityDto toCommunityDto(const core::json::JsonNode& json);
// The same reader for a community inside a text being read.
void readCommunityDto(core::json::JsonReader& r, CommunityDto& community);
inline void toCommunityDto(const core::json::JsonNode& json, CommunityDto& out) {
  out = toCommunityDto(json);
}
void toCommunitySettingsDto(const core::json::JsonNode& json, CommunitySettingsDto& out);
CommunitySettingsDto toCommunitySettingsDto(const core::json::JsonNode& json);
// "revealedAccounts" of another kind than array gives none.
void toCommunityMembershipRequestDto(const core::json::JsonNode& json,
                                     CommunityMembershipRequestDto& out);
CommunityMembershipRequestDto toCommunityMembershipRequestDto(const core::json::JsonNode& json);
// Fails for an element without "address".
std::vector<RevealedAccount> toRevealedAccounts(const core::json::JsonNode& json);
void readRevealedAccounts(core::json::JsonReader& r, std::vector<RevealedAccount>& accounts);
CommunityMetadataDto toCommunityTokenMetadata(const core::json::JsonNode& json);

// The first channel with that id; the empty chat when there is none.
chat::ChatDto getCommunityChat(const CommunityDto& community, std::string_view chatId);
bool hasCommunityChat(const CommunityDto& community, std::string_view chatId);
// The channels of the ids, in the ids' order; ids without a channel are skipped.
std::vector<chat::ChatDto> getCommunityChatsByIds(const CommunityDto& community,
                                                  const std::vector<std::string>& ids);
// The first member with the Owner role; ValueError "No owner found in members list" otherwise.
chat::ChatMember findOwner(const CommunityDto& community);

// Every field from the node; a missing member gives the field's default, an enumeration value
// out of range the reading the backend's records expect.
void readCommunityTokenDto(const core::json::JsonNode& json, CommunityTokenDto& out);
inline CommunityTokenDto toCommunityTokenDto(const core::json::JsonNode& json) {
  CommunityTokenDto out;
  readCommunityTokenDto(json, out);
  return out;
}

DiscordImportTaskProgress toDiscordImportTaskProgress(const core::json::JsonNode& json);

}  // namespace services::community
