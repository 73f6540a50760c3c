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

}  // namespace standin
