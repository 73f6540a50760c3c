#include "services/community/async_tasks.h"

#include <array>
#include <exception>
#include <utility>

#include "backend/rpc.h"
#include "core/tasks/finish.h"
#include "global/text_helpers.h"
#include "services/community/task_args.h"

namespace services::community {

using core::json::JsonNode;

namespace {

struct LoadingCall {
  const char* member;
  const char* method;
};

// In call order, which is also the order of the result's members.
constexpr std::array<LoadingCall, 5> kLoadingCalls{{
    {"tags", "communityTags"},
    {"communities", "communities"},
    {"settings", "getCommunitiesSettings"},
    {"nonAprrovedRequestsToJoin", "allNonApprovedCommunitiesRequestsToJoin"},
    {"collapsedCommunityCategories", "collapsedCommunityCategories"},
}};

}  // namespace

void asyncLoadCommunitiesDataTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncLoadCommunitiesDataTaskArg(argEncoded);
  if (!arg) return;
  JsonNode result = JsonNode::object();
  // Each call stands alone: a refused side call leaves {"error"} in its member; only a refused
  // "communities" call makes the whole result the failure.
  for (const auto& call : kLoadingCalls) {
    try {
      result[call.member] = backend::rpcResponseToJson(
          backend::callPrivateRPC(global::tevuextMethod(call.method), JsonNode::array()));
    } catch (const std::exception& error) {
      if (backend::isProgramFault(error)) throw;
      if (std::string_view(call.member) == "communities") {
        result = JsonNode::object();
        result["error"] = backend::failureText(error);
        core::tasks::finish(*arg, result);
        return;
      }
      result[call.member] = JsonNode{{"error", backend::failureText(error)}};
    }
  }
  result["error"] = "";
  core::tasks::finish(*arg, result);
}

namespace {

void finishCommunityCall(const core::tasks::QObjectTaskArg& arg, const std::string& communityId,
                         const char* method, const JsonNode& params) {
  JsonNode result = JsonNode::object();
  result["communityId"] = communityId;
  try {
    result["response"] =
        backend::rpcResponseToJson(backend::callPrivateRPC(global::tevuextMethod(method), params));
    result["error"] = "";
  } catch (const std::exception& error) {
    if (backend::isProgramFault(error)) throw;
    result.erase("response");
    result["error"] = backend::failureText(error);
  }
  core::tasks::finish(arg, result);
}

}  // namespace

namespace {

// {"communityId", "requestId", "response", "error": ""}, or {"error", "communityId",
// "requestId"} when the call raised.
template <class Arg>
void answerRequestToJoin(const Arg& arg, const char* method) {
  JsonNode params = JsonNode::array();
  params.push_back(JsonNode{{"id", arg.requestId}});
  JsonNode result = JsonNode::object();
  try {
    const auto reply = backend::callPrivateRPC(global::tevuextMethod(method), params);
    result["communityId"] = arg.communityId;
    result["requestId"] = arg.requestId;
    result["response"] = backend::rpcResponseToJson(reply);
    result["error"] = "";
  } catch (const std::exception& error) {
    if (backend::isProgramFault(error)) throw;
    result = JsonNode::object();
    result["error"] = backend::failureText(error);
    result["communityId"] = arg.communityId;
    result["requestId"] = arg.requestId;
  }
  core::tasks::finish(arg, result);
}

}  // namespace

void asyncAcceptRequestToJoinCommunityTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncAcceptRequestToJoinCommunityTaskArg(argEncoded);
  if (!arg) return;
  answerRequestToJoin(*arg, "acceptRequestToJoinCommunity");
}

void asyncDeclineRequestToJoinCommunityTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncDeclineRequestToJoinCommunityTaskArg(argEncoded);
  if (!arg) return;
  answerRequestToJoin(*arg, "declineRequestToJoinCommunity");
}

void asyncGetRevealedAccountsForAllMembersTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncGetRevealedAccountsArg(argEncoded);
  if (!arg) return;
  JsonNode params = JsonNode::array();
  params.push_back(arg->communityId);
  finishCommunityCall(*arg, arg->communityId, "getRevealedAccountsForAllMembers", params);
}

void asyncReevaluateCommunityMembersPermissionsTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncReevaluateCommunityMembersPermissionsArg(argEncoded);
  if (!arg) return;
  JsonNode params = JsonNode::array();
  params.push_back(JsonNode{{"communityId", arg->communityId}});
  finishCommunityCall(*arg, arg->communityId, "reevaluateCommunityMembersPermissions", params);
}

}  // namespace services::community
