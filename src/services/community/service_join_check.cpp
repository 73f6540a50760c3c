// Whether the chosen wallet addresses meet the community's permissions to join, asked on a
// worker.
#include <exception>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/finish.h"
#include "core/tasks/start.h"
#include "dispatch/task_arg_for.h"
#include "global/text_helpers.h"
#include "services/community/join_events.h"
#include "services/community/service.h"
#include "services/community/task_args.h"

namespace services::community {

namespace topics = core::logging::topics;
using core::json::JsonNode;
using core::json::member;
using core::json::required;

// {"response": the reply's result, "communityId", "error": ""}, or {"communityId", "error"}.
void asyncCheckPermissionsToJoinTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncCheckPermissionsToJoinTaskArg(argEncoded);
  // Without a decoded argument there is no community id to report, so the task ends with neither
  // of the two results.
  if (!arg) return;
  backend::finishGuarded(
      *arg,
      [&] {
        const JsonNode request = {{"communityId", arg->communityId}, {"addresses", arg->addresses}};
        const auto reply = backend::callPrivateRPC(
            global::tevuextMethod("checkPermissionsToJoinCommunity"), JsonNode::array({request}));
        // Stores the result itself, not the whole reply as the join does, so the handler reads
        // "response" directly with no "result" below it.
        return JsonNode{
            {"response", reply.result}, {"communityId", arg->communityId}, {"error", ""}};
      },
      [&](const std::string& text) {
        return JsonNode{{"communityId", arg->communityId}, {"error", text}};
      });
}

// Queues the check and returns at once. Without a pool nothing is sent and neither of the two
// result events follows. The arguments are copied because the task outlives the caller's views.
void Service::asyncCheckPermissionsToJoin(std::string_view communityId,
                                          const std::vector<std::string>& addresses) {
  if (!threadpool_) return;
  auto arg = dispatch::taskArgFor<AsyncCheckPermissionsToJoinTaskArg>(
      *this, &asyncCheckPermissionsToJoinTask, "onAsyncCheckPermissionsToJoinDone");
  arg.communityId = std::string(communityId);
  arg.addresses = addresses;
  core::tasks::start(*threadpool_, std::move(arg));
}

// Ends in one of two events: checkPermissionsToJoinResponse with the decoded answer, or
// checkPermissionsToJoinFailed for a reported error and for a reply that can't be read.
void Service::onAsyncCheckPermissionsToJoinDone(const std::string& rpcResponse) {
  // Outlives the guarded body so the failure event can name the community. If the reply is
  // malformed or lacks the id, the event goes out with an empty one.
  std::string communityId;
  backend::guarded(
      [&] {
        const JsonNode parsed = backend::readJsonValue(rpcResponse);
        communityId = core::json::reqText(parsed, "communityId");
        if (const JsonNode* error = member(parsed, "error");
            error != nullptr && !error->is_null()) {
          const std::string text = core::json::textOf(*error);
          // Raised rather than handled on the spot, so that reported errors share the log line and
          // failure event below. An empty text is the success case.
          if (!text.empty()) throw std::runtime_error(text);
        }
        auto args = std::make_shared<CheckPermissionsToJoinResponseArgs>();
        args->communityId = communityId;
        // A missing "response" raises here, before anything is emitted, so listeners get the
        // failure event alone.
        args->checkPermissionsToJoinResponse =
            toCheckPermissionsToJoinResponseDto(required(parsed, "response"));
        backend::emit(*events_, checkPermissionsToJoinResponse, args);
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::communityService, "Error checking permissions to join: ", "errMsg", text);
        auto args = std::make_shared<CheckPermissionsToJoinFailedArgs>();
        args->communityId = communityId;
        args->error = text;
        backend::emit(*events_, checkPermissionsToJoinFailed, args);
      });
}

}  // namespace services::community
