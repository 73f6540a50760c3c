#pragma once

#include <string>
#include <string_view>

#include "messaging/messenger_store.h"

// The communities of the profile's communities.json: each record in the backend's own form,
// with "members" {key: {"roles"}}, "chats" keyed by channel id (without the community id),
// "categories", "tokenPermissions", "pendingAndBannedMembers", "tags" and the profile's own
// "joined", "spectated", "isMember", "memberRole" and "isControlNode". A community whose
// owner member is a peer is that peer's: the hooks change it as the peer's client would.
namespace standin::communities {

inline constexpr int kRoleOwner = 1;
inline constexpr int kRoleAdmin = 4;
inline constexpr int kStatePending = 1;
inline constexpr int kStateDeclined = 2;
inline constexpr int kStateAccepted = 3;
inline constexpr int kMembershipRequestNotification = 8;
inline constexpr int kOwnershipLostNotification = 15;

// The store's list under the key, made an empty array when it is absent or of another kind.
Json& listIn(Json& store, const char* key);
// A copy of the list, empty when absent.
Json listOf(const Json& store, const char* key);
// Neither lookup adds to the store.
Json* findCommunity(Json& store, std::string_view id);
// The community of that id, or the failure "community not found".
Json& community(Json& store, std::string_view id);
// The id a community of that name always has: "0x02" and 64 hexadecimal digits.
std::string communityIdFor(std::string_view name);
// The stored settings of the community, or its defaults.
Json settingsOf(const Json& store, std::string_view id);
// Whether the profile controls the community: its owner or an admin.
bool managedByProfile(const Json& community);
// Whether the profile has joined the community or owns it (its owner role or its control node):
// its channels are the profile's chats.
bool joinedOrOwned(const Json& community);
// The community the profile joined or owns that has a channel of that chat id (the community id
// and the channel id), or null; `channelId` then takes the channel's id.
const Json* channelCommunityOf(const Json& store, std::string_view chatId,
                               std::string* channelId = nullptr);
// The chat ids the client knows a channel by: the community id and the channel id.
std::string fullChatId(std::string_view communityId, std::string_view channelId);

}  // namespace standin::communities
