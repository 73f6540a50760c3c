// The wallet addresses one member revealed to a community, asked on a worker.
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
#include "services/community/async_tasks.h"
#include "services/community/dto/revealed_accounts_reply.h"
#include "services/community/join_events.h"
#include "services/community/service.h"
#include "services/community/task_args.h"

namespace services::community {

namespace topics = core::logging::topics;
using core::json::JsonNode;
using core::json::member;

namespace {

// {"communityId", "memberPubkey", "response", "error": ""}, or {"communityId", "memberPubkey",
// "error"}.
void asyncGetRevealedAccountsForMemberTask(std::string_view argEncoded) {
  // Without readable arguments there are no ids to answer with, so the task ends and no response
  // is produced.
  const auto arg = decodeAsyncGetRevealedAccountsArg(argEncoded);
  if (!arg) return;
  // The two ids travel with the result because the completion handler gets nothing but the
  // response text and has to say whose accounts it loaded.
  finishCommunityCall(
      *arg, {{"communityId", arg->communityId}, {"memberPubkey", arg->memberPubkey}},
      "getRevealedAccounts", JsonNode::array({arg->communityId, arg->memberPubkey}));
}

}  // namespace

// Returns at once; the accounts arrive later through communityMemberRevealedAccountsLoaded.
// Without a thread pool nothing is started and no event follows.
void Service::asyncGetRevealedAccountsForMember(std::string_view communityId,
                                                std::string_view memberPubkey) {
  if (!threadpool_) return;
  // The text names the completion handler below and must be changed along with it.
  auto arg = dispatch::taskArgFor<AsyncGetRevealedAccountsArg>(
      *this, &asyncGetRevealedAccountsForMemberTask,
      "onAsyncGetRevealedAccountsForMemberCompleted");
  arg.communityId = std::string(communityId);
  arg.memberPubkey = std::string(memberPubkey);
  core::tasks::start(*threadpool_, std::move(arg));
}

// Turns the worker's response into the loaded event. Any failure ends in the log only, so a
// listener must not wait for an event that reports it.
void Service::onAsyncGetRevealedAccountsForMemberCompleted(const std::string& response) {
  backend::guardedLog(
      topics::communityService, "error while getting the community members' revealed addressesses",
      [&] {
        const JsonNode parsed = backend::readJsonValue(response);
        // The error member is also present on success, as an empty string, so only a filled text
        // counts as a failure. The throw keeps the reply from being read and the event from being
        // sent.
        if (const JsonNode* error = member(parsed, "error");
            error != nullptr && error->is_string() && !error->get<std::string>().empty())
          throw backend::RpcException(error->get<std::string>());
        // Not const, so that its ids and account list can be moved into the event arguments
        // instead of copied.
        MemberRevealedAccountsReply reply = toMemberRevealedAccountsReply(parsed);
        auto args = std::make_shared<CommunityMemberRevealedAccountsArgs>();
        args->communityId = std::move(reply.communityId);
        args->memberPubkey = std::move(reply.memberPubkey);
        args->memberRevealedAccounts = std::move(reply.response.result);
        backend::emit(*events_, communityMemberRevealedAccountsLoaded, args);
      });
}

}  // namespace services::community
