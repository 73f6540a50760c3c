#pragma once

#include <string_view>

#include "messaging/messenger_store.h"

// What the profile's requests to join and the curated directory keep in communities.json:
// the requests among "requestsToJoin", the revealed accounts among "revealedAccounts", the
// directory under "curated" (as the test set it).
namespace standin::communities {

inline constexpr int kBecomeMember = 2;
inline constexpr int kStateCanceled = 4;

Json* findRequestToJoin(Json& store, std::string_view requestId);
// The profile's new Pending request to join the community, revealing the accounts.
Json fileOwnRequest(messenger::Session& session, std::string_view communityId,
                    const Json& accounts);
// The member's revealed accounts in the community, replaced or added.
void setRevealedAccounts(Json& store, std::string_view communityId, std::string_view memberKey,
                         const Json& accounts);
// The directory of the logged-in profile's store, null when none was set.
Json curatedDirectory();
// Whether the directory lists the community only by id.
bool knownOnlyById(const Json& store, std::string_view communityId);

}  // namespace standin::communities
