#pragma once

// The community service's events and the argument records the main window reads of them.
// Each emitter fills what its event says; the other fields keep their defaults.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "backend/args.h"
#include "backend/signals/community_signals.h"
#include "core/types/shared_enums.h"
#include "services/chat/dto/chat.h"
#include "services/community/dto/community_metrics_type.h"
#include "services/community/dto/community.h"
#include "services/community/dto/join_permissions.h"
#include "services/community/dto/revealed_account.h"

namespace services::community {

inline constexpr std::string_view kCommunityDataLoaded = "communityDataLoaded";
inline constexpr std::string_view kCommunityJoined = "communityJoined";
inline constexpr std::string_view kCommunitySpectated = "communitySpectated";
inline constexpr std::string_view kCommunityCreated = "communityCreated";
inline constexpr std::string_view kCommunityImported = "communityImported";
inline constexpr std::string_view kCommunityDataImported = "communityDataImported";
inline constexpr std::string_view kCommunityLeft = "communityLeft";
inline constexpr std::string_view kCommunityEdited = "communityEdited";
inline constexpr std::string_view kCommunityMembersRevealedAccountsLoaded =
    "communityMembersRevealedAccountsLoaded";
inline constexpr std::string_view kCommunityUpdated = "communityUpdated";
inline constexpr std::string_view kCommunityMuted = "communityMuted";
inline constexpr std::string_view kCommunityAdded = "communityAdded";
inline constexpr std::string_view kCommunityKicked = "communityKicked";
inline constexpr std::string_view kCommunityLostOwnership = "communityLostOwnership";
inline constexpr std::string_view kCommunityTokensChanged = "communityTokensChanged";
inline constexpr std::string_view kCommunityMembersChanged = "communityMembersChanged";
inline constexpr std::string_view kCommunityCategoryCreated = "communityCategoryCreated";
inline constexpr std::string_view kCommunityCategoryDeleted = "communityCategoryDeleted";
inline constexpr std::string_view kCommunityCategoryReordered = "communityCategoryReordered";
inline constexpr std::string_view kCommunityCategoryNameEdited = "communityCategoryNameEdited";
inline constexpr std::string_view kCommunityChannelCreated = "communityChannelCreated";
inline constexpr std::string_view kCommunityChannelEdited = "communityChannelEdited";
inline constexpr std::string_view kCommunityChannelReordered = "communityChannelReordered";
inline constexpr std::string_view kCommunityChannelCategoryChanged =
    "communityChannelCategoryChanged";
inline constexpr std::string_view kCommunityChannelDeleted = "communityChannelDeleted";
inline constexpr std::string_view kCommunityTokenMetadataAdded = "communityTokenMetadataAdded";
inline constexpr std::string_view kCommunityTokenPermissionCreated =
    "communityTokenPermissionCreated";
inline constexpr std::string_view kCommunityTokenPermissionUpdated =
    "communityTokenPermissionUpdated";
inline constexpr std::string_view kCommunityTokenPermissionDeleted =
    "communityTokenPermissionDeleted";
inline constexpr std::string_view kCommunityHistoryArchivesDownloadStarted =
    "communityHistoryArchivesDownloadStarted";
inline constexpr std::string_view kCommunityHistoryArchivesDownloadFinished =
    "communityHistoryArchivesDownloadFinished";
inline constexpr std::string_view kCommunityMemberReevaluationStatus =
    "communityMemberReevaluationStatus";

struct CommunityArgs : backend::Args {
  CommunityDto community;
  std::string communityId;
  std::string error;
  bool fromUserAction = false;
  bool isPendingOwnershipRequest = false;
};

struct CommunitiesArgs : backend::Args {
  std::vector<CommunityDto> communities;
};

// "communityLeft" and the other events about one community by id alone.
struct CommunityIdArgs : backend::Args {
  std::string communityId;
};

struct CommunityChatArgs : backend::Args {
  std::string communityId;
  std::string chatId;
};

struct CommunityChannelArgs : backend::Args {
  chat::ChatDto chat;
};

struct CommunityChatOrderArgs : backend::Args {
  std::string communityId;
  chat::ChatDto chat;
};

struct CommunityChatsArgs : backend::Args {
  std::string communityId;
  std::vector<chat::ChatDto> chats;
};

struct CommunityCategoryArgs : backend::Args {
  std::string communityId;
  chat::Category category;
  std::vector<chat::ChatDto> chats;
};

struct CommunityCategoryOrderArgs : backend::Args {
  std::string communityId;
  std::string categoryId;
  std::int64_t position = 0;
};

struct CommunityCategoryIdArgs : backend::Args {
  std::string communityId;
  std::string categoryId;
};

struct CommunityMembersArgs : backend::Args {
  std::string communityId;
  std::vector<chat::ChatMember> members;
};

struct CommunityRequestFailedArgs : backend::Args {
  std::string communityId;
  std::string error;
};

struct CheckPermissionsToJoinFailedArgs : backend::Args {
  std::string communityId;
  std::string error;
};

struct CheckPermissionsToJoinResponseArgs : backend::Args {
  std::string communityId;
  CheckPermissionsToJoinResponseDto checkPermissionsToJoinResponse;
};

struct CommunityMemberRevealedAccountsArgs : backend::Args {
  std::string communityId;
  std::string memberPubkey;
  std::vector<RevealedAccount> memberRevealedAccounts;
};

struct CommunityTokenPermissionArgs : backend::Args {
  std::string communityId;
  CommunityTokenPermissionDto tokenPermission;
  std::string error;
};

struct CommunityTokenMetadataArgs : backend::Args {
  std::string communityId;
  CommunityMetadataDto tokenMetadata;
};

struct CommunityMetricsArgs : backend::Args {
  std::string communityId;
  CommunityMetricsType metricsType = CommunityMetricsType::MessagesTimestamps;
};

// The backend's re-evaluation status of a community's members: one enum under both names.
using MemberReevaluationStatus = backend::signals::ReevaluationStatus;

struct CommunityMemberReevaluationStatusArgs : backend::Args {
  std::string communityId;
  MemberReevaluationStatus status = MemberReevaluationStatus::None;
};

struct DiscordCategoriesAndChannelsArgs : backend::Args {
  std::vector<DiscordCategoryDto> categories;
  std::vector<DiscordChannelDto> channels;
  std::int64_t oldestMessageTimestamp = 0;
  std::map<std::string, DiscordImportErrorDto> errors;
  std::int64_t errorsCount = 0;
};

// The progress of a Discord import, of a community or of one channel.
struct DiscordImportTotals {
  std::vector<DiscordImportTaskProgress> tasks;
  double progress = 0;
  std::int64_t errorsCount = 0;
  std::int64_t warningsCount = 0;
  bool stopped = false;
  std::int64_t totalChunksCount = 0;
  std::int64_t currentChunk = 0;
};

struct DiscordImportProgressArgs : backend::Args, DiscordImportTotals {
  std::string communityId;
  std::string communityImage;
  std::string communityName;
};

struct DiscordImportChannelProgressArgs : backend::Args, DiscordImportTotals {
  std::string channelId;
  std::string channelName;
};

struct DiscordImportChannelArgs : backend::Args {
  std::string channelId;
};

struct CommunityMutedArgs : backend::Args {
  std::string communityId;
  bool muted = false;
};

struct CommunityMembersRevealedAccountsArgs : backend::Args {
  std::string communityId;
  MembersRevealedAccounts membersRevealedAccounts;
};

// Requests to join and membership changes.
inline constexpr std::string_view kNewRequestToJoinCommunity = "newRequestToJoinCommunity";
inline constexpr std::string_view kRequestToJoinCommunityCanceled =
    "requestToJoinCommunityCanceled";
inline constexpr std::string_view kRequestToJoinCommunityAccepted =
    "requestToJoinCommunityAccepted";
inline constexpr std::string_view kCommunityMemberStatusChanged = "communityMemberStatusChanged";
inline constexpr std::string_view kAcceptRequestToJoinLoading = "acceptRequestToJoinLoading";
inline constexpr std::string_view kDeclineRequestToJoinLoading = "declineRequestToJoinLoading";
inline constexpr std::string_view kAcceptRequestToJoinFailed = "acceptRequestToJoinFailed";
inline constexpr std::string_view kAcceptRequestToJoinFailedNoPermission =
    "acceptRequestToJoinFailedNoPermission";
inline constexpr std::string_view kCommunityMemberApproved = "communityMemberApproved";
inline constexpr std::string_view kDeclineRequestToJoinFailed = "declineRequestToJoinFailed";
inline constexpr std::string_view kDeclineRequestToJoinSuccess = "declineRequestToJoinSuccess";
inline constexpr std::string_view kWaitingOnNewCommunityOwnerToConfirmRequestToRejoin =
    "waitingOnNewCommunityOwnerToConfirmRequestToRejoin";

// "newRequestToJoinCommunity", "requestToJoinCommunityAccepted".
struct CommunityRequestArgs : backend::Args {
  CommunityMembershipRequestDto communityRequest;
};

// "requestToJoinCommunityCanceled".
struct CanceledCommunityRequestArgs : backend::Args {
  std::string communityId;
  std::string requestId;
  std::string pubKey;
};

// The progress and outcome of accepting or declining a request to join.
struct CommunityMemberArgs : backend::Args {
  std::string communityId;
  std::string pubKey;
  std::string requestId;
};

// "communityMemberStatusChanged".
struct CommunityMemberStatusUpdatedArgs : backend::Args {
  std::string communityId;
  std::string memberPubkey;
  core::types::MembershipRequestState state = core::types::MembershipRequestState::None;
};

}  // namespace services::community
