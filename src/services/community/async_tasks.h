#pragma once

#include <string_view>

#include "core/json/json_node.h"
#include "core/tasks/task_arg.h"

// The community service's task procedures; each runs on a pool worker with its argument's
// text, touches nothing but the backend, and always finishes (unless the application quits).
namespace services::community {

// The five loading calls, one after the other: {"tags", "communities", "settings",
// "nonAprrovedRequestsToJoin", "collapsedCommunityCategories"} (each the whole reply, or
// {"error": message} for a refused call) and "error" ""; {"error": message} alone when the
// "communities" call was refused.
void asyncLoadCommunitiesDataTask(std::string_view argEncoded);
// The administrator's answer to a request: {"communityId", "requestId", "response", "error": ""},
// or {"error": message, "communityId", "requestId"}.
void asyncAcceptRequestToJoinCommunityTask(std::string_view argEncoded);
void asyncDeclineRequestToJoinCommunityTask(std::string_view argEncoded);
// {"communityId", "response", "error": ""}, or {"communityId", "error": message}.
void asyncGetRevealedAccountsForAllMembersTask(std::string_view argEncoded);
void asyncReevaluateCommunityMembersPermissionsTask(std::string_view argEncoded);

// The end of a task that makes one call of the messaging method `method`: `head`'s members,
// then "response" (the whole reply) and "error" ""; or `head`'s members and "error": message
// when the call raised.
void finishCommunityCall(const core::tasks::QObjectTaskArg& arg, const core::json::JsonNode& head,
                         std::string_view method, const core::json::JsonNode& params);

}  // namespace services::community
