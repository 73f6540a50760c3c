#pragma once

#include <string>
#include <string_view>

#include "community_store.h"
#include "messenger_store.h"

// What the administration methods of communities share: the refusals by role and the answer
// every changing call gives.
namespace standin::communities {

// The community, when the profile is its owner or an admin; refused otherwise.
Json& managedCommunity(Json& store, std::string_view id);
// The community, when the profile is a member of it; refused otherwise.
Json& joinedCommunity(Json& store, std::string_view id);
// {"communities": [community], "communitiesSettings": [its settings]}.
Json communityAnswer(Json& store, const Json& community);
// A fresh id for a channel, category or permission: 32 hexadecimal digits.
std::string freshId(std::string_view kind);
// The community's object under the key, made an empty object when absent or of another kind.
Json& objectOf(Json& community, const char* key);
// The channel's own id out of the id the client knows it by.
std::string channelKey(std::string_view communityId, std::string_view chatId);

}  // namespace standin::communities
