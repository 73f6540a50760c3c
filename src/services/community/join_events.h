/*
 * Declares compile-time event constants that pair a name text with the record type its emits
 * carry, so emitter and subscriber share one definition of the payload. Each is an inline
 * constexpr variable, so every file that includes this one refers to the same object and no source
 * file has to define it. The outcomes of a request come as separate success and failure events
 * rather than as one event with a flag.
 */
#pragma once

#include "backend/event.h"
#include "services/community/event_args.h"
#include "services/wallet_account/event_args.h"

// The events of joining a community: the join check, the user's own requests, the members'
// revealed accounts and the directory.
namespace services::community {

// The events, each with the record its emits carry.
inline constexpr backend::Event<"checkPermissionsToJoinResponse",
                                CheckPermissionsToJoinResponseArgs>
    checkPermissionsToJoinResponse;
inline constexpr backend::Event<"checkPermissionsToJoinFailed", CheckPermissionsToJoinFailedArgs>
    checkPermissionsToJoinFailed;
inline constexpr backend::Event<"communityMyRequestAdded", CommunityRequestArgs>
    communityMyRequestAdded;
inline constexpr backend::Event<"communityMyRequestFailed", CommunityRequestFailedArgs>
    communityMyRequestFailed;
inline constexpr backend::Event<"communityEditSharedAddressesSucceded", CommunityIdArgs>
    communityEditSharedAddressesSucceded;
// Uses the same failure record as communityMyRequestFailed, so the event itself, not the record
// type, tells a subscriber which operation failed.
inline constexpr backend::Event<"communityEditSharedAddressesFailed", CommunityRequestFailedArgs>
    communityEditSharedAddressesFailed;
inline constexpr backend::Event<"communityMemberRevealedAccountsLoaded",
                                CommunityMemberRevealedAccountsArgs>
    communityMemberRevealedAccountsLoaded;
// Declared without a record type, like the loading failure below.
inline constexpr backend::Event<"curatedCommunitiesLoading"> curatedCommunitiesLoading;
inline constexpr backend::Event<"curatedCommunitiesLoaded", CommunitiesArgs>
    curatedCommunitiesLoaded;
inline constexpr backend::Event<"curatedCommunitiesLoadingFailed"> curatedCommunitiesLoadingFailed;
inline constexpr backend::Event<"curatedCommunitiesUpdated", CommunitiesArgs>
    curatedCommunitiesUpdated;
inline constexpr backend::Event<"curatedCommunityFound", CommunityArgs> curatedCommunityFound;
using services::wallet_account::markWalletAddressesAsShown;

}  // namespace services::community
