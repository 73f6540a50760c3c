#pragma once

#include "messaging/messenger_store.h"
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

// The administration of a community (community_admin_methods.cpp), its channels and categories
// (community_channel_methods.cpp), its token permissions and members
// (community_member_methods.cpp).
void addCommunityAdminMethods(MethodTable& table);
void addCommunityChannelMethods(MethodTable& table);
void addCommunityMemberMethods(MethodTable& table);
// Discord exports scanned and imported as a community or a channel (discord_import_methods.cpp).
void addDiscordImportMethods(MethodTable& table);

}  // namespace standin
