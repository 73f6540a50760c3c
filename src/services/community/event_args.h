#pragma once

// The community service's events and the argument records the main window reads of them.
// Each emitter fills what its event says; the other fields keep their defaults.

#include <string>
#include <string_view>
#include <vector>

#include "backend/args.h"
#include "core/types/shared_enums.h"
#include "services/community/dto/community.h"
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
