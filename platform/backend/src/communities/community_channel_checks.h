#pragma once

#include <string_view>

#include "text.h"

// The channel permission checks, evaluated against the stand-in's token balances and ENS table
// (token_balances.h) and the community's stored permissions.
namespace standin {

// One channel's {"viewOnlyPermissions", "viewAndPostPermissions"} for the profile's wallet
// addresses.
Json channelPermissionsCheck(std::string_view communityId, std::string_view chatId);
// {"channels": {chat id: the channel's check}} for every channel of the community, for the
// addresses given.
Json allChannelsPermissionsCheck(std::string_view communityId, const Json& addresses);

// The community as the client is given it: a channel that a view (3) or view-and-post (4)
// permission names is "tokenGated", its "canView" and "canPost" what the channel check finds
// for the profile's wallet addresses (a view-only channel takes no posts; its owner and admins
// view and post), and its "members" those who may view it (its owner, admins and token
// masters, the profile when it may, and the members whose revealed addresses meet such a
// permission). Other channels keep what they hold. `store` is communities.json's object. The
// revealed addresses are indexed once per answer, so the cost grows with the members.
Json communityForClient(const Json& store, const Json& community);
// The channels of every community the profile has joined or owns, as the active chats list
// them (chat type 6, the full chat id, the community's id), each as communityForClient gives
// it; a chat of the same id stored among the profile's chats adds what it holds (its last
// message and counters).
Json communityChannelChats(const Json& store, const Json& storedChats);
// A chat as the client is given it: a channel's chat record (chat type 6) of a community the
// profile joined or owns as communityChannelChats lists it, with what the record holds; any
// other chat as it is.
Json chatForClient(const Json& store, const Json& chat);

}  // namespace standin
