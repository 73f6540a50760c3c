// An administrator's actions on a member: remove, ban, lift the ban. Each runs on the pool; the
// member's new state is worked out from the community the reply carries.
#include <exception>
#include <memory>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/error.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/finish.h"
#include "core/tasks/start.h"
#include "dispatch/task_arg_for.h"
#include "global/text_helpers.h"
#include "services/community/dto/task_results.h"
#include "services/community/service.h"
#include "services/community/task_args.h"

namespace services::community {

namespace topics = core::logging::topics;
using core::json::JsonNode;
using core::json::member;
using core::json::required;
using core::types::MembershipRequestState;

namespace {

// The typed result; on failure "error", then the arguments.
void finishMemberAction(const AsyncCommunityMemberActionTaskArg& arg, const char* method,
                        const JsonNode& params, bool withDeleteFlag) {
  // Success hands back a typed result and failure a JSON object. Both have the community id and
  // the member's key; the handler tells them apart by a non-empty "error".
  backend::finishGuarded(
      arg,
      [&] {
        return CommunityMemberResult{arg.communityId, arg.pubKey,
                                     backend::callPrivateRPC(global::tevuextMethod(method), params),
                                     ""};
      },
      [&](const std::string& text) {
        JsonNode result = {
            {"error", text}, {"communityId", arg.communityId}, {"pubKey", arg.pubKey}};
        // Only the ban passes true, so the flag appears only in that action's failure result.
        if (withDeleteFlag) result["deleteAllMessages"] = arg.deleteAllMessages;
        return result;
      });
}

// Maps how the community lists a member to the state announced for them. There is no default case,
// so compilers that check enum switches can point out a new enumerator; until it gets a case, it
// comes out as None.
MembershipRequestState stateOf(CommunityMemberPendingBanOrKick entry) {
  switch (entry) {
    case CommunityMemberPendingBanOrKick::Banned:
      return MembershipRequestState::Banned;
    case CommunityMemberPendingBanOrKick::BanPending:
      return MembershipRequestState::BannedPending;
    case CommunityMemberPendingBanOrKick::UnbanPending:
      return MembershipRequestState::UnbannedPending;
    case CommunityMemberPendingBanOrKick::KickPending:
      return MembershipRequestState::KickedPending;
    case CommunityMemberPendingBanOrKick::BannedWithAllMessagesDelete:
      return MembershipRequestState::BannedWithAllMessagesDelete;
  }
  return MembershipRequestState::None;
}

}  // namespace

// Sends two positional parameters, the community id and then the member's key, whereas ban and
// unban send a single object. Swapping the two would name the wrong things to the backend.
void asyncRemoveUserFromCommunityTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncCommunityMemberActionTaskArg(argEncoded);
  if (!arg) return;
  finishMemberAction(*arg, "removeUserFromCommunity",
                     JsonNode::array({arg->communityId, arg->pubKey}), false);
}

// The one action that sends deleteAllMessages, and so the one that asks for it back in a failure
// result.
void asyncBanUserFromCommunityTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncCommunityMemberActionTaskArg(argEncoded);
  if (!arg) return;
  const JsonNode request = {{"communityId", arg->communityId},
                            {"user", arg->pubKey},
                            {"deleteAllMessages", arg->deleteAllMessages}};
  finishMemberAction(*arg, "banUserFromCommunity", JsonNode::array({request}), true);
}

// Names the member under "user", as the ban does, not "pubKey" as in the results.
void asyncUnbanUserFromCommunityTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncCommunityMemberActionTaskArg(argEncoded);
  if (!arg) return;
  const JsonNode request = {{"communityId", arg->communityId}, {"user", arg->pubKey}};
  finishMemberAction(*arg, "unbanUserFromCommunity", JsonNode::array({request}), false);
}

namespace {

// The three actions share one argument type and one completion method. Nothing in the argument
// says which action ran, which is why onAsyncCommunityMemberActionCompleted has to work out the
// outcome from the community itself. A null pool drops the action without an event.
template <class Task>
void postMemberAction(Service& service, core::tasks::ThreadPool* pool, Task task,
                      std::string_view communityId, std::string_view pubKey,
                      bool deleteAllMessages) {
  if (pool == nullptr) return;
  auto arg = dispatch::taskArgFor<AsyncCommunityMemberActionTaskArg>(
      service, task, "onAsyncCommunityMemberActionCompleted");
  arg.communityId = std::string(communityId);
  arg.pubKey = std::string(pubKey);
  arg.deleteAllMessages = deleteAllMessages;
  core::tasks::start(*pool, std::move(arg), core::tasks::TaskKind::Write);
}

}  // namespace

// The false only fills the shared argument; the removal task doesn't send it.
void Service::removeUserFromCommunity(std::string_view communityId, std::string_view pubKey) {
  postMemberAction(*this, threadpool_.get(), &asyncRemoveUserFromCommunityTask, communityId, pubKey,
                   false);
}

// The choice about messages travels with the argument to the worker, which puts it in the request.
void Service::banUserFromCommunity(std::string_view communityId, std::string_view pubKey,
                                   bool deleteAllMessages) {
  postMemberAction(*this, threadpool_.get(), &asyncBanUserFromCommunityTask, communityId, pubKey,
                   deleteAllMessages);
}

// The completed reply is recognised as an unban by the member having left the list of pending and
// banned members.
void Service::unbanUserFromCommunity(std::string_view communityId, std::string_view pubKey) {
  postMemberAction(*this, threadpool_.get(), &asyncUnbanUserFromCommunityTask, communityId, pubKey,
                   false);
}

// Works out the member's new state by comparing the community in the reply with the cached one,
// then announces it. Failures raise and are only logged, so no status goes out for them.
void Service::onAsyncCommunityMemberActionCompleted(const std::string& response) {
  backend::guardedLog(topics::communityService, "error while completing a member action", [&] {
    const JsonNode parsed = backend::readJsonValue(response);
    if (const JsonNode* error = member(parsed, "error"); error != nullptr && !error->is_null()) {
      const std::string text = core::json::textOf(*error);
      if (!text.empty()) throw core::ValueError(text);
    }
    const JsonNode& reply = required(parsed, "response");
    const std::string pubKey = core::json::optText(parsed, "pubKey");
    const JsonNode* result = member(reply, "result");
    // A result that is missing or not an object is treated like one without the key, so both end
    // in the same error.
    const JsonNode* communities =
        result != nullptr && result->is_object() ? member(*result, "communities") : nullptr;
    if (communities == nullptr)
      throw core::ValueError("there is no `communities` key in the response");
    // Must come before front() below, which is undefined on an empty array.
    if (communities->is_null() || communities->empty())
      throw core::ValueError("`communities` array is empty in the response");
    // Only the first community in the reply is looked at.
    const CommunityDto community =
        toCommunityDto(core::json::arrayOf(*communities, "communities").front());

    // None stays when no rule below matches, and it is announced too.
    MembershipRequestState state = MembershipRequestState::None;
    // What the reply lists for the member wins over any comparison with the cache, so a ban that
    // is still pending shows as pending.
    if (const auto listed = community.pendingAndBannedMembers.find(pubKey);
        listed != community.pendingAndBannedMembers.end()) {
      state = stateOf(listed->second);
    } else {
      // This relies on the cache still holding the community as it was before the action. If the
      // new version had already been stored, both comparisons would find no difference and the
      // state would stay None.
      const CommunityDto* cached = find(community.id);
      if (cached == nullptr) throw core::KeyError("key not found: " + community.id);
      // A member the cache lists but the reply doesn't has been unbanned. Otherwise a shrunken
      // member list means a kick: 10 cached members and 9 in the reply give Kicked, while 10 and
      // 10 give None. The second test compares sizes only and doesn't look for the member's key.
      if (cached->pendingAndBannedMembers.contains(pubKey))
        state = MembershipRequestState::Unbanned;
      else if (community.members.size() < cached->members.size())
        state = MembershipRequestState::Kicked;
    }
    emitStatus(community.id, pubKey, state);
  });
}

}  // namespace services::community
