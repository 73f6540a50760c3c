// Requests to join that others send: the administrator's accept and decline, the requests the
// backend reports, and the declines learnt from notifications.
#include <exception>

#include "backend/backend_calls.h"
#include "backend/guarded.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/task_arg_for.h"
#include "global/user_profile.h"
#include "services/community/async_tasks.h"
#include "services/community/service.h"
#include "services/community/task_args.h"

namespace services::community {

namespace topics = core::logging::topics;
using core::json::JsonNode;
using core::json::member;
using core::json::required;
using core::types::MembershipRequestState;
using Requests = std::vector<CommunityMembershipRequestDto>;

namespace {

// Gives an empty string when there is no profile, so a comparison with a filled public key then
// fails.
std::string ownPubKey() {
  const auto profile = global::userProfileInstance();
  return profile ? profile->pubKey : std::string();
}

// Being noreturn, it can end a function that returns a value, as in
// getUserPubKeyFromPendingRequest. Callers that may meet an unknown request run inside a guard or
// check the lists first.
[[noreturn]] void requestNotFound(std::string_view requestId) {
  throw backend::RpcException("Community request not found: " + std::string(requestId));
}

// Converts by number, so the two enums must keep equal values for the states passed here.
MembershipRequestState asStatus(RequestToJoinState state) {
  return static_cast<MembershipRequestState>(static_cast<int>(state));
}

// Checks the number before it becomes an enum: 1 and 7 pass, 0 and 8 throw. The branches in
// updateMembershipRequestToNewState can therefore rely on a value in that range.
RequestToJoinState requestState(std::int64_t state) {
  if (state < 1 || state > 7)
    throw core::RangeError("request to join state " + std::to_string(state) + " out of range 1..7");
  return static_cast<RequestToJoinState>(state);
}

// The first element of the reply's result member, which must be a non-empty array.
const JsonNode& firstOf(const JsonNode& result, std::string_view key) {
  const JsonNode& list = required(result, key);
  if (!list.is_array() || list.empty())
    throw core::ValueError("no " + std::string(key) + " in the response");
  // A reference into the caller's JSON, valid only as long as that tree lives.
  return list.front();
}

std::string textMember(const JsonNode& json, std::string_view key) {
  return core::json::optText(json, key);
}

// An absent error, one that is not a string and an empty one all give "", which the two completion
// handlers read as success.
std::string taskError(const JsonNode& parsed) {
  const JsonNode* error = member(parsed, "error");
  return error != nullptr && error->is_string() ? error->get<std::string>() : std::string();
}

}  // namespace

// The pointer to member picks which request list to search, so one loop serves the three lookups
// below. Returns the position of the first match, or -1. The position refers to the list as it was
// at the call and must be looked up again once that list has changed.
int Service::requestIndex(std::string_view communityId, std::string_view requestId,
                          Requests CommunityDto::*list) const {
  const CommunityDto community = getCommunityById(communityId);
  const Requests& requests = community.*list;
  for (std::size_t i = 0; i < requests.size(); ++i)
    if (requests[i].id == requestId) return static_cast<int>(i);
  return -1;
}

int Service::getPendingRequestIndex(std::string_view communityId,
                                    std::string_view requestId) const {
  return requestIndex(communityId, requestId, &CommunityDto::pendingRequestsToJoin);
}

int Service::getDeclinedRequestIndex(std::string_view communityId,
                                     std::string_view requestId) const {
  return requestIndex(communityId, requestId, &CommunityDto::declinedRequestsToJoin);
}

int Service::getWaitingForSharedAddressesRequestIndex(std::string_view communityId,
                                                      std::string_view requestId) const {
  return requestIndex(communityId, requestId,
                      &CommunityDto::waitingForSharedAddressesRequestsToJoin);
}

// Searches the pending list first, then the declined one, since a declined request can still be
// answered. The waiting list is not searched: a request held only there ends in the exception,
// like an unknown one.
std::string Service::getUserPubKeyFromPendingRequest(std::string_view communityId,
                                                     std::string_view requestId) const {
  const CommunityDto community = getCommunityById(communityId);
  for (const auto& request : community.pendingRequestsToJoin)
    if (request.id == requestId) return request.publicKey;
  for (const auto& request : community.declinedRequestsToJoin)
    if (request.id == requestId) return request.publicKey;
  requestNotFound(requestId);
}

namespace {

// Fills the two ids that both answer tasks need. The slot text spells the name of the completion
// handler, so renaming a handler means changing the text too.
template <class Arg>
Arg requestAnswerArg(Service& service, void (*task)(std::string_view), const char* slot,
                     std::string_view communityId, std::string_view requestId) {
  auto arg = dispatch::taskArgFor<Arg>(service, task, slot);
  arg.communityId = std::string(communityId);
  arg.requestId = std::string(requestId);
  return arg;
}

}  // namespace

void Service::asyncAcceptRequestToJoinCommunity(std::string_view communityId,
                                                std::string_view requestId) {
  postRequestAnswer(true, communityId, requestId);
}

void Service::asyncDeclineRequestToJoinCommunity(std::string_view communityId,
                                                 std::string_view requestId) {
  postRequestAnswer(false, communityId, requestId);
}

// Shared by accept and decline. It looks up the requester's key, announces loading and then starts
// the worker task. The matching on...Done method takes the result and updates the cache.
void Service::postRequestAnswer(bool accept, std::string_view communityId,
                                std::string_view requestId) {
  backend::guarded(
      [&] {
        auto loading = std::make_shared<CommunityMemberArgs>();
        loading->communityId = std::string(communityId);
        // Comes before the event and the task: if the request is unknown this throws, and the
        // outcome is a log entry with neither a loading event nor a task.
        loading->pubKey = getUserPubKeyFromPendingRequest(communityId, requestId);
        backend::emit(*events_,
                      accept ? backend::EventOf<CommunityMemberArgs>(acceptRequestToJoinLoading)
                             : declineRequestToJoinLoading,
                      loading);
        // The two tasks have different argument types, so each needs its own start call.
        if (accept) {
          core::tasks::start(*threadpool_,
                             requestAnswerArg<AsyncAcceptRequestToJoinCommunityTaskArg>(
                                 *this, &asyncAcceptRequestToJoinCommunityTask,
                                 "onAsyncAcceptRequestToJoinCommunityDone", communityId, requestId),
                             core::tasks::TaskKind::Write);
        } else {
          core::tasks::start(
              *threadpool_,
              requestAnswerArg<AsyncDeclineRequestToJoinCommunityTaskArg>(
                  *this, &asyncDeclineRequestToJoinCommunityTask,
                  "onAsyncDeclineRequestToJoinCommunityDone", communityId, requestId),
              core::tasks::TaskKind::Write);
        }
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::communityService,
                  accept ? "Error accepting request to join community"
                         : "Error declining request to join community",
                  "msg", text);
      });
}

namespace {

// The strings may be empty: the failure handlers call this with whatever had been read before the
// error.
std::shared_ptr<CommunityMemberArgs> memberArgs(const std::string& communityId,
                                                const std::string& pubKey,
                                                const std::string& requestId) {
  auto args = std::make_shared<CommunityMemberArgs>();
  args->communityId = communityId;
  args->pubKey = pubKey;
  args->requestId = requestId;
  return args;
}

// The community and the request of an answer's reply, and the request's new state.
struct Answer {
  // Points into the parsed response instead of copying it, so an Answer must not outlive the JSON
  // it was read from.
  const JsonNode& result;
  CommunityDto community;
  CommunityMembershipRequestDto request;
  RequestToJoinState state;
};

// Reads everything before the caller changes any state. A missing array, an empty one or a state
// outside 1..7 throws here, while the cache is still as it was. Only the first community and the
// first request of the reply are used.
Answer readAnswer(const JsonNode& parsed) {
  const JsonNode& result = required(required(parsed, "response"), "result");
  CommunityDto community = toCommunityDto(firstOf(result, "communities"));
  CommunityMembershipRequestDto request =
      toCommunityMembershipRequestDto(firstOf(result, "requestsToJoinCommunity"));
  // Taken before the request is moved into the Answer on the next line.
  const RequestToJoinState state = requestState(request.state);
  return {result, std::move(community), std::move(request), state};
}

}  // namespace

// Finishes an accept. The worker's error, if there is one, becomes a failure event; otherwise the
// reply's state is applied to the cache and the change is announced. The new state comes from the
// reply and is not assumed to be Accepted.
void Service::onAsyncAcceptRequestToJoinCommunityDone(const std::string& response) {
  // Declared outside the guard so that the error handler can still name the request. If the
  // response itself can't be parsed, all three are empty in the failure event.
  std::string communityId, requestId, pubKey;
  backend::guarded(
      [&] {
        const JsonNode parsed = backend::readJsonValue(response);
        communityId = textMember(parsed, "communityId");
        requestId = textMember(parsed, "requestId");
        // Has to run before the cache update. An accepted request is erased from the pending list
        // there, and a later lookup would throw.
        pubKey = getUserPubKeyFromPendingRequest(communityId, requestId);
        // An error from the worker is handled here without a throw. The kind of failure is told
        // from the wording alone: a text containing "has no permission to join" gives the
        // no-permission event, any other text the general one.
        if (const std::string error = taskError(parsed); !error.empty()) {
          const bool noPermission = error.find("has no permission to join") != std::string::npos;
          backend::emit(*events_,
                        noPermission ? backend::EventOf<CommunityMemberArgs>(
                                           acceptRequestToJoinFailedNoPermission)
                                     : acceptRequestToJoinFailed,
                        memberArgs(communityId, pubKey, requestId));
          return;
        }
        const Answer answer = readAnswer(parsed);
        const RequestToJoinState state = answer.state;
        // Updated before the community is read again below, so that the edited event carries the
        // new lists and members.
        const bool updated =
            updateMembershipRequestToNewState(communityId, requestId, answer.community, state);
        if (pubKey.empty()) {
          LOG_ERROR(topics::communityService, "Did not find pubkey in the pending request");
          return;
        }
        auto edited = std::make_shared<CommunityArgs>();
        edited->community = getCommunityById(communityId);
        backend::emit(*events_, communityEdited, edited);
        // False means the request already stood as declined and nothing was stored, so neither a
        // status change nor an approval is announced.
        if (updated) {
          emitStatus(communityId, pubKey, asStatus(state));
          backend::emit(*events_, communityMemberApproved,
                        memberArgs(communityId, pubKey, requestId));
        }
        backend::checkAndEmitActivityCenterNotifications(
            *events_, member(answer.result, "activityCenterNotifications"));
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::communityService, "error accepting request to join: ", "errMsg", text);
        backend::emit(*events_, acceptRequestToJoinFailed,
                      memberArgs(communityId, pubKey, requestId));
      });
}

// Finishes a decline along the same path as an accept. Here each worker error leads to the same
// failure event, and the status event takes the public key from the reply's request instead of
// from the cache.
void Service::onAsyncDeclineRequestToJoinCommunityDone(const std::string& response) {
  std::string communityId, requestId, pubKey;
  backend::guarded(
      [&] {
        const JsonNode parsed = backend::readJsonValue(response);
        communityId = textMember(parsed, "communityId");
        requestId = textMember(parsed, "requestId");
        // Read while the request is still in one of the cached lists; the update below may remove
        // it.
        pubKey = getUserPubKeyFromPendingRequest(communityId, requestId);
        if (!taskError(parsed).empty()) {
          backend::emit(*events_, declineRequestToJoinFailed,
                        memberArgs(communityId, pubKey, requestId));
          return;
        }
        const Answer answer = readAnswer(parsed);
        const RequestToJoinState state = answer.state;
        const bool updated =
            updateMembershipRequestToNewState(communityId, requestId, answer.community, state);
        auto edited = std::make_shared<CommunityArgs>();
        edited->community = getCommunityById(communityId);
        backend::emit(*events_, communityEdited, edited);
        // The status is sent only when the cache changed, but the success event below goes out
        // either way, so a repeated decline still gets its answer.
        if (updated) emitStatus(communityId, answer.request.publicKey, asStatus(state));
        backend::emit(*events_, declineRequestToJoinSuccess,
                      memberArgs(communityId, pubKey, requestId));
        backend::checkAndEmitActivityCenterNotifications(
            *events_, member(answer.result, "activityCenterNotifications"));
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::communityService, "error declining request to join: ", "msg", text);
        backend::emit(*events_, declineRequestToJoinFailed,
                      memberArgs(communityId, pubKey, requestId));
      });
}

// Moves a request between the pending, declined and waiting lists according to its new state.
// Changes are made on a copy that is stored once at the end, so an early return or a throw leaves
// the cache as it was. Returns true when the copy was stored and false when the request already
// counts as declined; callers use this to avoid announcing a status twice. Throws if the request
// is in none of the lists.
bool Service::updateMembershipRequestToNewState(std::string_view communityId,
                                                std::string_view requestId,
                                                const CommunityDto& updatedCommunity,
                                                RequestToJoinState newState) {
  // -1 means absent from that list. The positions are also valid in the copy taken below, because
  // nothing changes the lists in between.
  const int p = getPendingRequestIndex(communityId, requestId);
  const int d = getDeclinedRequestIndex(communityId, requestId);
  const int w = getWaitingForSharedAddressesRequestIndex(communityId, requestId);
  if (p < 0 && d < 0 && w < 0) requestNotFound(requestId);
  CommunityDto community = getCommunityById(communityId);
  auto& pending = community.pendingRequestsToJoin;
  auto& declined = community.declinedRequestsToJoin;
  auto& waiting = community.waitingForSharedAddressesRequestsToJoin;
  using S = RequestToJoinState;
  const int target = static_cast<int>(newState);

  // Declined and not pending. A repeated decline changes nothing; a Declined that differs from the
  // recorded state overwrites it. Any other state, such as Accepted, takes the entry out of the
  // declined list without adding it to another.
  if (d >= 0 && p < 0) {
    if (newState == S::DeclinedPending) return false;
    if (newState == S::Declined) {
      if (declined[d].state == target) return false;
      declined[d].state = target;
    } else {
      declined.erase(declined.begin() + d);
    }
  } else if (d >= 0 && (newState == S::DeclinedPending ||
                        (newState == S::Declined && declined[d].state == target))) {
    // Reached only when the request is in the pending list as well, since the branch above took
    // the other case. A decline that is already recorded must not be applied again.
    return false;
  } else if (p >= 0) {
    // Set before the copy into the declined list below, so that the entry there carries the new
    // state. A later Declined then matches it and returns false.
    pending[p].state = target;
    // These three states end the pending phase. With any other state the entry stays in the list
    // and only its state changes.
    if (newState == S::Declined || newState == S::Accepted || newState == S::Canceled) {
      if (newState == S::Declined) declined.push_back(pending[p]);
      if (newState == S::Canceled) {
        // Sent before the erase, which would make pending[p] invalid, and also before the store,
        // so a listener that reads the cache during this event still finds the request pending.
        auto canceled = std::make_shared<CanceledCommunityRequestArgs>();
        canceled->communityId = std::string(communityId);
        canceled->requestId = std::string(requestId);
        canceled->pubKey = pending[p].publicKey;
        backend::emit(*events_, requestToJoinCommunityCanceled, canceled);
      }
      pending.erase(pending.begin() + p);
    }
  } else if (newState != S::AwaitingAddress) {
    // Here p and d are both -1, so the check at the top guarantees w >= 0. The entry is copied
    // because it is used after the erase. AwaitingAddress skips this branch: the request stays in
    // the waiting list, yet the function still stores and returns true.
    const CommunityMembershipRequestDto entry = waiting[w];
    if (newState == S::Declined) declined.push_back(entry);
    waiting.erase(waiting.begin() + w);
    // When the user's own request leaves the waiting list, listeners are told with the same event
    // that handleMembershipRequest sends when it enters.
    if (entry.publicKey == ownPubKey()) {
      auto args = std::make_shared<CommunityIdArgs>();
      args->communityId = std::string(communityId);
      backend::emit(*events_, community::waitingOnNewCommunityOwnerToConfirmRequestToRejoin, args);
    }
  }
  // Only the members are taken from the updated community; the rest stays as cached. A caller
  // without a newer community passes the cached one, which leaves the members unchanged.
  community.members = updatedCommunity.members;
  store(std::move(community));
  return true;
}

// Works in two steps for each request. The branches first record a request that is not yet listed,
// or report it and go on to the next; the guarded call at the end then applies the state through
// updateMembershipRequestToNewState, which needs the request to be in a list.
void Service::handleMembershipRequest(const Requests& requests) {
  using S = RequestToJoinState;
  for (const auto& request : requests) {
    CommunityDto* community = find(request.communityId);
    if (community == nullptr) {
      LOG_ERROR(topics::communityService, "Received a membership request for an unknown community",
                "communityId", request.communityId);
      continue;
    }
    const std::string& communityId = request.communityId;
    // Positions from before the branches below. They are not used after a list has changed; the
    // update at the end looks them up afresh.
    const int p = getPendingRequestIndex(communityId, request.id);
    const int d = getDeclinedRequestIndex(communityId, request.id);
    const int w = getWaitingForSharedAddressesRequestIndex(communityId, request.id);
    const int state = static_cast<int>(request.state);
    // A request new to the waiting list is added and then also runs through the update below,
    // which finds it there and moves nothing. One that is already waiting skips the branch.
    if (state == static_cast<int>(S::AwaitingAddress) && w < 0) {
      community->waitingForSharedAddressesRequestsToJoin.push_back(request);
      if (request.publicKey == ownPubKey()) {
        auto args = std::make_shared<CommunityIdArgs>();
        args->communityId = communityId;
        backend::emit(*events_, community::waitingOnNewCommunityOwnerToConfirmRequestToRejoin,
                      args);
      }
    } else if (state == static_cast<int>(S::Pending) && p < 0) {
      // A request waiting for addresses that is pending again moves, rather than sitting in
      // both lists.
      if (w >= 0) {
        auto& waiting = community->waitingForSharedAddressesRequestsToJoin;
        waiting.erase(waiting.begin() + w);
      }
      // Added here so that the update below finds it. A request that is already pending does not
      // enter this branch, so it is neither added twice nor announced as new again.
      community->pendingRequestsToJoin.push_back(request);
      auto args = std::make_shared<CommunityRequestArgs>();
      args->communityRequest = request;
      backend::emit(*events_, newRequestToJoinCommunity, args);
    } else if (state == static_cast<int>(S::Accepted)) {
      auto args = std::make_shared<CommunityRequestArgs>();
      args->communityRequest = request;
      backend::emit(*events_, requestToJoinCommunityAccepted, args);
      // An accepted request that is in no list has nothing to move. Its status is sent directly
      // and the update is skipped, as it would throw for an unlisted request.
      if (p < 0 && d < 0 && w < 0) {
        emitStatus(communityId, request.publicKey, MembershipRequestState::Accepted);
        continue;
      }
    } else if (state == static_cast<int>(S::Declined) && p < 0 && d < 0 && w < 0) {
      // First heard of when already declined: it goes straight to the declined list. A declined
      // request that is listed takes the update below instead, which moves it.
      community->declinedRequestsToJoin.push_back(request);
      emitStatus(communityId, request.publicKey, MembershipRequestState::Declined);
      continue;
    }
    // Guarded for each request, so that a state outside 1..7, or a cancellation of an unlisted
    // request, is logged and the loop goes on with the next one.
    backend::guardedLog(topics::communityService, "Unknown request", [&] {
      const S newState = requestState(request.state);
      const bool updated = updateMembershipRequestToNewState(
          communityId, request.id, getCommunityById(communityId), newState);
      // The other states, such as Pending, change the cache without a status event from here.
      if (updated &&
          (newState == S::Declined || newState == S::Accepted || newState == S::DeclinedPending))
        emitStatus(communityId, request.publicKey, asStatus(newState));
    });
  }
}

// Applies a decline learnt from a notification, whose id is taken as the request id and whose
// author as the requester's key. The same notification may come again: the first time a pending
// request moves to the declined list and its status is sent; the second time the entry already has
// the Declined state, the update returns false and nothing is sent.
void Service::reconcileMembershipRequestFromNotification(
    const chat::ActivityCenterNotificationDto& notification) {
  using chat::ActivityCenterMembershipStatus;
  using chat::ActivityCenterNotificationType;
  if (notification.notificationType != ActivityCenterNotificationType::CommunityMembershipRequest ||
      notification.membershipStatus != ActivityCenterMembershipStatus::Declined ||
      notification.communityId.empty() || notification.id.empty() || notification.author.empty())
    return;
  if (find(notification.communityId) == nullptr) return;
  // Checked first so that a request in neither list is passed over quietly instead of causing an
  // exception and a log entry. A request that is only in the waiting list is passed over too.
  if (getPendingRequestIndex(notification.communityId, notification.id) < 0 &&
      getDeclinedRequestIndex(notification.communityId, notification.id) < 0)
    return;
  backend::guardedLog(
      topics::communityService,
      "Error reconciling membership request from activity center notification", [&] {
        // Passes the cached community because a notification brings no newer one, so the members
        // stay the same.
        const bool updated = updateMembershipRequestToNewState(
            notification.communityId, notification.id, getCommunityById(notification.communityId),
            RequestToJoinState::Declined);
        if (updated)
          emitStatus(notification.communityId, notification.author,
                     MembershipRequestState::Declined);
      });
}

}  // namespace services::community
