/*
 * Binds each community event's name to the type of the record it carries, so that emitters and
 * slots agree on the payload at compile time. The records derive from backend::Args and hold their
 * data by value. Several events share one record type, so a slot must know from the event, not
 * from the record, what happened. The name is part of the event's type, which keeps events with
 * the same record distinct. As inline constants, the events can be included in many source files
 * and still be one object each.
 */
#pragma once

// The community service's events and the argument records the main window reads of them.
// Each emitter fills what its event says; the other fields keep their defaults.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "backend/args.h"
#include "backend/event.h"
#include "backend/signals/community_signals.h"
#include "core/types/shared_enums.h"
#include "services/chat/dto/chat.h"
#include "services/community/dto/community.h"
#include "services/community/dto/community_metrics_type.h"
#include "services/community/dto/join_permissions.h"
#include "services/community/dto/revealed_account.h"

namespace services::community {

// Shared by nine events, from communityLoadDataFailed to communityKicked, so a slot cannot take a
// filled community or an empty error for granted. A change to a field here reaches all nine.
struct CommunityArgs : backend::Args {
  CommunityDto community;
  std::string communityId;
  std::string error;
  bool fromUserAction = false;
  bool isPendingOwnershipRequest = false;
};

// One emit of communityUpdated can carry several communities, so its slots must loop;
// communityEdited carries a single one in CommunityArgs.
struct CommunitiesArgs : backend::Args {
  std::vector<CommunityDto> communities;
};

// "communityLeft" and the other events about one community by id alone.
struct CommunityIdArgs : backend::Args {
  std::string communityId;
};

// Names the deleted channel by ids alone: a slot that needs its name or category must have kept
// them itself.
struct CommunityChatArgs : backend::Args {
  std::string communityId;
  std::string chatId;
};

// Has no community id beside the chat, unlike the records for reordering and deletion.
struct CommunityChannelArgs : backend::Args {
  chat::ChatDto chat;
};

// Serves both communityChannelReordered and communityChannelCategoryChanged, and nothing in it
// tells which of the two was emitted.
struct CommunityChatOrderArgs : backend::Args {
  std::string communityId;
  chat::ChatDto chat;
};

struct CommunityChatsArgs : backend::Args {
  std::string communityId;
  std::vector<chat::ChatDto> chats;
};

// Carries chats along with the category, so a slot can update the affected channels from the same
// emit.
struct CommunityCategoryArgs : backend::Args {
  std::string communityId;
  chat::Category category;
  std::vector<chat::ChatDto> chats;
};

struct CommunityCategoryOrderArgs : backend::Args {
  std::string communityId;
  std::string categoryId;
  // An emitter that leaves this unset looks the same as one that reports position 0.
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

// Same fields as CommunityRequestFailedArgs, yet an unrelated type: neither converts to the other.
struct CheckPermissionsToJoinFailedArgs : backend::Args {
  std::string communityId;
  std::string error;
};

// A response left at its defaults has satisfied == false, and so reads as a refusal.
struct CheckPermissionsToJoinResponseArgs : backend::Args {
  std::string communityId;
  CheckPermissionsToJoinResponseDto checkPermissionsToJoinResponse;
};

// The accounts of a single member; CommunityMembersRevealedAccountsArgs holds those of many, keyed
// by public key.
struct CommunityMemberRevealedAccountsArgs : backend::Args {
  std::string communityId;
  std::string memberPubkey;
  std::vector<RevealedAccount> memberRevealedAccounts;
};

// The default permission has type Unknown but state Approved, so the state alone does not show
// that the permission was filled.
struct CommunityTokenPermissionArgs : backend::Args {
  std::string communityId;
  CommunityTokenPermissionDto tokenPermission;
  std::string error;
};

struct CommunityTokenMetadataArgs : backend::Args {
  std::string communityId;
  CommunityMetadataDto tokenMetadata;
};

// Says which metrics are meant but holds no figures; a slot has to get those elsewhere.
struct CommunityMetricsArgs : backend::Args {
  std::string communityId;
  CommunityMetricsType metricsType = CommunityMetricsType::MessagesTimestamps;
};

// The backend's re-evaluation status of a community's members: one enum under both names.
using MemberReevaluationStatus = backend::signals::ReevaluationStatus;

struct CommunityMemberReevaluationStatusArgs : backend::Args {
  std::string communityId;
  // The alias makes this the signal's own enum, so a status from the signal is stored without a
  // conversion.
  MemberReevaluationStatus status = MemberReevaluationStatus::None;
};

struct DiscordCategoriesAndChannelsArgs : backend::Args {
  std::vector<DiscordCategoryDto> categories;
  std::vector<DiscordChannelDto> channels;
  std::int64_t oldestMessageTimestamp = 0;
  std::map<std::string, DiscordImportErrorDto> errors;
  // A count of its own: nothing here ties it to errors.size().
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

// DiscordImportTotals must not derive from backend::Args itself: this record would then hold two
// Args bases, and converting it to backend::Args& would be ambiguous.
struct DiscordImportProgressArgs : backend::Args, DiscordImportTotals {
  std::string communityId;
  std::string communityImage;
  std::string communityName;
};

// Shares the totals with the community's record, so one function taking a DiscordImportTotals& can
// fill either.
struct DiscordImportChannelProgressArgs : backend::Args, DiscordImportTotals {
  std::string channelId;
  std::string channelName;
};

struct DiscordImportChannelArgs : backend::Args {
  std::string channelId;
};

struct CommunityMutedArgs : backend::Args {
  std::string communityId;
  // The event is named communityMuted for both directions, so a slot must read this flag: false
  // means unmuted.
  bool muted = false;
};

struct CommunityMembersRevealedAccountsArgs : backend::Args {
  std::string communityId;
  // Look members up with find: operator[] does not compile on a const map and inserts an empty
  // entry in others.
  MembersRevealedAccounts membersRevealedAccounts;
};

// Requests to join and membership changes.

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
  // Shared by seven events, four for accepting and three for declining. It has no error text, so
  // the event itself is the only word on the outcome.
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

// The events, each with the record its emits carry.
inline constexpr backend::Event<"communityLoadDataFailed", CommunityArgs> communityLoadDataFailed;
// Carries no record: a slot learns that the data is there and must get the communities elsewhere.
inline constexpr backend::Event<"communityDataLoaded"> communityDataLoaded;
inline constexpr backend::Event<"communityJoined", CommunityArgs> communityJoined;
inline constexpr backend::Event<"communitySpectated", CommunityArgs> communitySpectated;
inline constexpr backend::Event<"communityCreated", CommunityArgs> communityCreated;
inline constexpr backend::Event<"communityImported", CommunityArgs> communityImported;
inline constexpr backend::Event<"communityDataImported", CommunityArgs> communityDataImported;
// Gives the id alone, whereas communityKicked below carries CommunityArgs; a handler for both
// needs two signatures.
inline constexpr backend::Event<"communityLeft", CommunityIdArgs> communityLeft;
inline constexpr backend::Event<"communityEdited", CommunityArgs> communityEdited;
inline constexpr backend::Event<"communityMembersRevealedAccountsLoaded",
                                CommunityMembersRevealedAccountsArgs>
    communityMembersRevealedAccountsLoaded;
inline constexpr backend::Event<"communityUpdated", CommunitiesArgs> communityUpdated;
inline constexpr backend::Event<"communityMuted", CommunityMutedArgs> communityMuted;
inline constexpr backend::Event<"communityAdded", CommunityArgs> communityAdded;
inline constexpr backend::Event<"communityKicked", CommunityArgs> communityKicked;
inline constexpr backend::Event<"communityLostOwnership", CommunityIdArgs> communityLostOwnership;
// Has no argument, so a slot cannot tell which community's tokens changed.
inline constexpr backend::Event<"communityTokensChanged"> communityTokensChanged;
inline constexpr backend::Event<"communityMembersChanged", CommunityMembersArgs>
    communityMembersChanged;
inline constexpr backend::Event<"communityCategoryCreated", CommunityCategoryArgs>
    communityCategoryCreated;
inline constexpr backend::Event<"communityCategoryDeleted", CommunityCategoryArgs>
    communityCategoryDeleted;
// Identifies the category by id and position, where the other category events carry the category
// itself.
inline constexpr backend::Event<"communityCategoryReordered", CommunityCategoryOrderArgs>
    communityCategoryReordered;
inline constexpr backend::Event<"communityCategoryNameEdited", CommunityCategoryArgs>
    communityCategoryNameEdited;
inline constexpr backend::Event<"communityChannelCreated", CommunityChannelArgs>
    communityChannelCreated;
inline constexpr backend::Event<"communityChannelEdited", CommunityChannelArgs>
    communityChannelEdited;
inline constexpr backend::Event<"communityChannelReordered", CommunityChatOrderArgs>
    communityChannelReordered;
inline constexpr backend::Event<"communityChannelCategoryChanged", CommunityChatOrderArgs>
    communityChannelCategoryChanged;
inline constexpr backend::Event<"communityChannelDeleted", CommunityChatArgs>
    communityChannelDeleted;
inline constexpr backend::Event<"communityTokenMetadataAdded", CommunityTokenMetadataArgs>
    communityTokenMetadataAdded;
inline constexpr backend::Event<"communityTokenPermissionCreated", CommunityTokenPermissionArgs>
    communityTokenPermissionCreated;
inline constexpr backend::Event<"communityTokenPermissionUpdated", CommunityTokenPermissionArgs>
    communityTokenPermissionUpdated;
inline constexpr backend::Event<"communityTokenPermissionDeleted", CommunityTokenPermissionArgs>
    communityTokenPermissionDeleted;
inline constexpr backend::Event<"communityHistoryArchivesDownloadStarted", CommunityIdArgs>
    communityHistoryArchivesDownloadStarted;
inline constexpr backend::Event<"communityHistoryArchivesDownloadFinished", CommunityIdArgs>
    communityHistoryArchivesDownloadFinished;
inline constexpr backend::Event<"communityMemberReevaluationStatus",
                                CommunityMemberReevaluationStatusArgs>
    communityMemberReevaluationStatus;
inline constexpr backend::Event<"newRequestToJoinCommunity", CommunityRequestArgs>
    newRequestToJoinCommunity;
inline constexpr backend::Event<"requestToJoinCommunityCanceled", CanceledCommunityRequestArgs>
    requestToJoinCommunityCanceled;
inline constexpr backend::Event<"requestToJoinCommunityAccepted", CommunityRequestArgs>
    requestToJoinCommunityAccepted;
inline constexpr backend::Event<"communityMemberStatusChanged", CommunityMemberStatusUpdatedArgs>
    communityMemberStatusChanged;
inline constexpr backend::Event<"acceptRequestToJoinLoading", CommunityMemberArgs>
    acceptRequestToJoinLoading;
inline constexpr backend::Event<"declineRequestToJoinLoading", CommunityMemberArgs>
    declineRequestToJoinLoading;
inline constexpr backend::Event<"acceptRequestToJoinFailed", CommunityMemberArgs>
    acceptRequestToJoinFailed;
// A handler shared with acceptRequestToJoinFailed cannot tell from its argument that permission
// was the cause; connect them separately where that matters.
inline constexpr backend::Event<"acceptRequestToJoinFailedNoPermission", CommunityMemberArgs>
    acceptRequestToJoinFailedNoPermission;
// The accepting side's success; its name does not follow the declineRequestToJoinSuccess pattern.
inline constexpr backend::Event<"communityMemberApproved", CommunityMemberArgs>
    communityMemberApproved;
inline constexpr backend::Event<"declineRequestToJoinFailed", CommunityMemberArgs>
    declineRequestToJoinFailed;
inline constexpr backend::Event<"declineRequestToJoinSuccess", CommunityMemberArgs>
    declineRequestToJoinSuccess;
inline constexpr backend::Event<"waitingOnNewCommunityOwnerToConfirmRequestToRejoin",
                                CommunityIdArgs>
    waitingOnNewCommunityOwnerToConfirmRequestToRejoin;

}  // namespace services::community
