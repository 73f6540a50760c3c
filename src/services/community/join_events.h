#pragma once

#include <string_view>

// The events of joining a community: the join check, the user's own requests, the members'
// revealed accounts and the directory.
namespace services::community {

inline constexpr std::string_view kCheckPermissionsToJoinResponse =
    "checkPermissionsToJoinResponse";
inline constexpr std::string_view kCheckPermissionsToJoinFailed = "checkPermissionsToJoinFailed";
inline constexpr std::string_view kCommunityMyRequestAdded = "communityMyRequestAdded";
inline constexpr std::string_view kCommunityMyRequestFailed = "communityMyRequestFailed";
inline constexpr std::string_view kCommunityEditSharedAddressesSucceded =
    "communityEditSharedAddressesSucceded";
inline constexpr std::string_view kCommunityEditSharedAddressesFailed =
    "communityEditSharedAddressesFailed";
inline constexpr std::string_view kCommunityMemberRevealedAccountsLoaded =
    "communityMemberRevealedAccountsLoaded";
inline constexpr std::string_view kCuratedCommunitiesLoading = "curatedCommunitiesLoading";
inline constexpr std::string_view kCuratedCommunitiesLoaded = "curatedCommunitiesLoaded";
inline constexpr std::string_view kCuratedCommunitiesLoadingFailed =
    "curatedCommunitiesLoadingFailed";
inline constexpr std::string_view kCuratedCommunitiesUpdated = "curatedCommunitiesUpdated";
inline constexpr std::string_view kCuratedCommunityFound = "curatedCommunityFound";
inline constexpr std::string_view kMarkWalletAddressesAsShown = "markWalletAddressesAsShown";

}  // namespace services::community
