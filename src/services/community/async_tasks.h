#pragma once

#include <string_view>

// The community service's task procedures; each runs on a pool worker with its argument's
// text, touches nothing but the backend, and always finishes (unless the application quits).
namespace services::community {

// The five loading calls, one after the other: {"tags", "communities", "settings",
// "nonAprrovedRequestsToJoin", "collapsedCommunityCategories"} (each the whole reply) and
// "error" "", or {"error": message} once one of them failed.
void asyncLoadCommunitiesDataTask(std::string_view argEncoded);
// {"communityId", "response", "error": ""}, or {"communityId", "error": message}.
void asyncGetRevealedAccountsForAllMembersTask(std::string_view argEncoded);
void asyncReevaluateCommunityMembersPermissionsTask(std::string_view argEncoded);

}  // namespace services::community
