#pragma once

#include "messenger_store.h"
#include "methods.h"

namespace standin {

// Merges the seed's "communities" (a known id replaced in place), "settings", "requestsToJoin",
// "collapsedCategories", "communityTokens", "supplies" and "revealedAccounts" into the
// profile's communities; refused beyond the limits.
void seedCommunities(messenger::Session& session, const Json& seeded);

// The control node's answers to requests to join ("acceptRequestToJoinCommunity",
// "declineRequestToJoinCommunity") and "registerLostOwnershipNotification".
void addCommunityRequestMethods(MethodTable& table);
// The profile's own road into communities: the join check, the messages to sign, its requests
// to join, its shared addresses, one member's revealed accounts, the curated directory.
void addJoinMethods(MethodTable& table);

}  // namespace standin
