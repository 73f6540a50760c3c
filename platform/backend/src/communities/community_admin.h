#pragma once

#include <string>
#include <string_view>

#include "communities/community_store.h"
#include "messaging/messenger_store.h"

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

// The record of a new channel from the identity ("display_name", "description", "emoji",
// "color") and the channel's "category_id" and flags; position 0.
Json newChannelRecord(const std::string& id, const Json& identity, const Json& channel);
// Stores a community the profile owns and controls, made from a create request (access under
// "Membership"), with these channels and categories and its settings; its id. Refused when one
// of that name exists or the store is full.
std::string storeOwnedCommunity(messenger::Session& session, const Json& request, Json chats,
                                Json categories);

}  // namespace standin::communities
