#include "services/community/async_tasks.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/tasks/finish.h"
#include "core/tasks/read_ahead.h"
#include "global/text_helpers.h"
#include "services/community/communities_load.h"
#include "services/community/dto/task_results.h"
#include "services/community/task_args.h"

namespace services::community {

using core::json::JsonNode;

namespace {

using core::json::RawValue;

struct LoadingCall {
  RawValue CommunitiesLoadResult::*part;
  const char* method;
};

// In call order, which is also the order of the result's members.
constexpr std::array<LoadingCall, 5> kLoadingCalls{{
    {&CommunitiesLoadResult::tags, "communityTags"},
    {&CommunitiesLoadResult::communities, "communities"},
    {&CommunitiesLoadResult::settings, "getCommunitiesSettings"},
    {&CommunitiesLoadResult::nonAprrovedRequestsToJoin, "allNonApprovedCommunitiesRequestsToJoin"},
    {&CommunitiesLoadResult::collapsedCommunityCategories, "collapsedCommunityCategories"},
}};

}  // namespace

void asyncLoadCommunitiesDataTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncLoadCommunitiesDataTaskArg(argEncoded);
  if (!arg) return;
  CommunitiesLoadResult result;
  // Each call stands alone: a refused side call leaves {"error"} in its member; only a refused
  // "communities" call makes the whole result the failure. The communities go on as the backend
  // wrote them, and the whole reply is read here once for the slot; the small side replies are
  // read here as before, so that one the reading refuses stays that part's failure alone.
  for (const auto& call : kLoadingCalls) {
    const bool communities = call.part == &CommunitiesLoadResult::communities;
    std::optional<std::string> refusal;
    RawValue reply = backend::guarded(
        [&] {
          const std::string method = global::tevuextMethod(call.method);
          if (communities)
            return RawValue{core::json::encode(backend::callPrivateRPC<RawValue>(method), false)};
          return RawValue{
              core::json::encode(backend::rpcResponseToJson(backend::callPrivateRPC(method)))};
        },
        [&](const std::string& text) {
          refusal = text;
          return RawValue{core::json::encode(JsonNode{{"error", text}})};
        });
    if (refusal && communities) {
      core::tasks::finish(*arg, JsonNode{{"error", *refusal}});
      return;
    }
    result.*call.part = std::move(reply);
  }
  core::tasks::finishReadAhead(*arg, result, readCommunitiesLoad);
}

void finishCommunityCall(const core::tasks::QObjectTaskArg& arg, const JsonNode& head,
                         std::string_view method, const JsonNode& params) {
  backend::finishGuarded(
      arg,
      [&] {
        JsonNode result = head;
        result["response"] = backend::rpcResponseToJson(
            backend::callPrivateRPC(global::tevuextMethod(method), params));
        result["error"] = "";
        return result;
      },
      [&](const std::string& text) {
        JsonNode result = head;
        result["error"] = text;
        return result;
      });
}

namespace {

// The administrator's answer: the typed result, or {"error", "communityId", "requestId"} when
// the call raised.
template <class Arg>
void answerRequestToJoin(const Arg& arg, const char* method) {
  backend::finishGuarded(
      arg,
      [&] {
        return CommunityRequestResult{
            arg.communityId, arg.requestId,
            backend::callPrivateRPC(global::tevuextMethod(method),
                                    JsonNode::array({JsonNode{{"id", arg.requestId}}})),
            ""};
      },
      [&](const std::string& text) {
        return JsonNode{
            {"error", text}, {"communityId", arg.communityId}, {"requestId", arg.requestId}};
      });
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
  finishCommunityCall(*arg, {{"communityId", arg->communityId}}, "getRevealedAccountsForAllMembers",
                      JsonNode::array({arg->communityId}));
}

void asyncReevaluateCommunityMembersPermissionsTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncReevaluateCommunityMembersPermissionsArg(argEncoded);
  if (!arg) return;
  finishCommunityCall(*arg, {{"communityId", arg->communityId}},
                      "reevaluateCommunityMembersPermissions",
                      JsonNode::array({JsonNode{{"communityId", arg->communityId}}}));
}

}  // namespace services::community
