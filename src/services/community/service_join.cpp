// The user's own requests to join: the messages the shared addresses sign, the request (or an
// edit of the shared addresses) sent on a worker, its cancellation, and whether it waits.
#include <algorithm>
#include <exception>
#include <utility>

#include "backend/backend_calls.h"
#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/finish.h"
#include "core/tasks/start.h"
#include "dispatch/task_arg_for.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "services/community/join_events.h"
#include "services/community/service.h"
#include "services/community/task_args.h"

namespace services::community {

namespace topics = core::logging::topics;
using core::json::JsonNode;
using core::json::member;
using core::json::required;

namespace {

// {"response", "communityId", "error": ""}, or {"error", "communityId"} when the call raised.
void finishSharedAddressesCall(const core::tasks::QObjectTaskArg& arg,
                               const std::string& communityId, const char* method,
                               const JsonNode& request) {
  // Both shapes carry the community id, since the completion handlers need it to say whose request
  // failed.
  backend::finishGuarded(
      arg,
      [&] {
        // The whole RPC reply is wrapped here, so its result sits one level down, at "response"
        // then "result", where onAsyncRequestToJoinCommunityDone looks for it.
        return JsonNode{
            {"response", backend::rpcResponseToJson(backend::callPrivateRPC(
                             global::tevuextMethod(method), JsonNode::array({request})))},
            {"communityId", communityId},
            {"error", ""}};
      },
      [&](const std::string& text) {
        return JsonNode{{"error", text}, {"communityId", communityId}};
      });
}

// {"communityId", ["ensName",] "addressesToReveal", "signatures", "airdropAddress"}: the join
// names the ENS name, the edit does not.
template <class Arg>
JsonNode sharedAddressesRequest(const Arg& arg, const std::string* ensName) {
  // Works for both argument types because their fields share names. A null ensName leaves the key
  // out, while a pointer to an empty string still sends it as empty text.
  JsonNode request = JsonNode::object();
  request["communityId"] = arg.communityId;
  if (ensName != nullptr) request["ensName"] = *ensName;
  request["addressesToReveal"] = arg.addressesToShare;
  request["signatures"] = arg.signatures;
  request["airdropAddress"] = arg.airdropAddress;
  return request;
}

// Passes the address of the ENS name, so the key is sent even when the user has none chosen and
// the text is empty.
void asyncRequestToJoinCommunityTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncRequestToJoinCommunityTaskArg(argEncoded);
  if (!arg) return;
  finishSharedAddressesCall(*arg, arg->communityId, "requestToJoinCommunity",
                            sharedAddressesRequest(*arg, &arg->ensName));
}

// Differs from the join only in the method called and in the null ENS name, which keeps "ensName"
// out of the request.
void asyncEditSharedAddressesTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncEditSharedAddressesTaskArg(argEncoded);
  if (!arg) return;
  finishSharedAddressesCall(*arg, arg->communityId, "editSharedAddressesForCommunity",
                            sharedAddressesRequest(*arg, nullptr));
}

// The task's "error" when it is a non-empty text.
void throwTaskFailure(const JsonNode& parsed) {
  // Turns a reported error back into an exception, so a failed call and a malformed reply end in
  // the same failure handler. It must be called inside a guarded body. An "error" that is absent,
  // null, empty or not a string lets the caller go on.
  if (const JsonNode* error = member(parsed, "error");
      error != nullptr && error->is_string() && !error->get<std::string>().empty())
    throw std::runtime_error(error->get<std::string>());
}

// The failure logged under its message and announced with its text.
void announceFailure(backend::EventEmitter& events,
                     backend::EventOf<CommunityRequestFailedArgs> event, const char* message,
                     std::string_view communityId, const std::string& text) {
  LOG_ERROR(topics::communityService, message, "msg", text);
  auto args = std::make_shared<CommunityRequestFailedArgs>();
  args->communityId = std::string(communityId);
  args->error = text;
  backend::emit(events, event, args);
}

// Returns empty text instead of raising when the id is missing, so the handlers can go on to
// report the task's own error rather than one about the id.
std::string communityIdOf(const JsonNode& parsed) {
  const JsonNode* id = member(parsed, "communityId");
  return id != nullptr && id->is_string() ? id->get<std::string>() : std::string();
}

// An empty list gives false.
bool hasRequestOf(const std::vector<CommunityMembershipRequestDto>& requests,
                  std::string_view pubKey) {
  return std::any_of(requests.begin(), requests.end(),
                     [&](const auto& request) { return request.publicKey == pubKey; });
}

}  // namespace

// Calls the backend directly rather than through the pool, so the caller waits for the answer. The
// edit flag picks the method, the failure event and the logged message together. A failure also
// returns an empty list, so the event is what tells it apart from a reply with nothing to sign.
std::vector<SignParams> Service::generateRequestsForSigning(
    bool edit, std::string_view memberPubKey, std::string_view communityId,
    const std::vector<std::string>& addresses) {
  return backend::guarded(
      [&]() -> std::vector<SignParams> {
        // The parameters are positional: member key, community id, addresses. The addresses are
        // pushed as one nested array, so two of them give ["key", "id", ["a1", "a2"]], which is
        // three parameters and not four.
        JsonNode params = JsonNode::array();
        params.push_back(std::string(memberPubKey));
        params.push_back(std::string(communityId));
        params.push_back(addresses);
        const auto reply = backend::callPrivateRPC(
            global::tevuextMethod(edit ? "generateEditCommunityRequestsForSigning"
                                       : "generateJoiningCommunityRequestsForSigning"),
            params);
        return toSignParamsList(reply.result);
      },
      [&](const std::string& text) -> std::vector<SignParams> {
        // Both arms of the conditional need a common type, which the explicit EventOf on the first
        // provides.
        announceFailure(
            *events_,
            edit ? backend::EventOf<CommunityRequestFailedArgs>(communityEditSharedAddressesFailed)
                 : communityMyRequestFailed,
            edit ? "Error while generating edit community request"
                 : "Error while generating join community request",
            communityId, text);
        return {};
      });
}

// Signatures over these messages are what asyncRequestToJoinCommunity takes along with the
// addresses.
std::vector<SignParams> Service::generateJoiningCommunityRequestsForSigning(
    std::string_view memberPubKey, std::string_view communityId,
    const std::vector<std::string>& addressesToReveal) {
  return generateRequestsForSigning(false, memberPubKey, communityId, addressesToReveal);
}

// The counterpart for a member changing the shared addresses; the signatures go to
// asyncEditSharedAddresses.
std::vector<SignParams> Service::generateEditCommunityRequestsForSigning(
    std::string_view memberPubKey, std::string_view communityId,
    const std::vector<std::string>& addressesToReveal) {
  return generateRequestsForSigning(true, memberPubKey, communityId, addressesToReveal);
}

// Only queues the request; the outcome arrives in onAsyncRequestToJoinCommunityDone. An exception
// raised while the task is being prepared is logged here and does not emit
// communityMyRequestFailed.
void Service::asyncRequestToJoinCommunity(std::string_view communityId, std::string_view ensName,
                                          const std::vector<std::string>& addressesToShare,
                                          std::string_view airdropAddress,
                                          const std::vector<std::string>& signatures) {
  backend::guardedLog(topics::communityService, "Error request to join community", [&] {
    if (!threadpool_) return;
    auto arg = dispatch::taskArgFor<AsyncRequestToJoinCommunityTaskArg>(
        *this, &asyncRequestToJoinCommunityTask, "onAsyncRequestToJoinCommunityDone");
    // The views are copied into owned strings because the task runs after this call may have
    // returned and its caller's text is gone.
    arg.communityId = std::string(communityId);
    arg.ensName = std::string(ensName);
    arg.addressesToShare = addressesToShare;
    arg.signatures = signatures;
    arg.airdropAddress = std::string(airdropAddress);
    // Marked as a write because it changes state on the backend; the info, permission and metrics
    // fetches are started without this kind.
    core::tasks::start(*threadpool_, std::move(arg), core::tasks::TaskKind::Write);
  });
}

// Takes the same path as the join, without an ENS name, and reports to
// onAsyncEditSharedAddressesDone.
void Service::asyncEditSharedAddresses(std::string_view communityId,
                                       const std::vector<std::string>& addressesToShare,
                                       std::string_view airdropAddress,
                                       const std::vector<std::string>& signatures) {
  if (!threadpool_) return;
  auto arg = dispatch::taskArgFor<AsyncEditSharedAddressesTaskArg>(
      *this, &asyncEditSharedAddressesTask, "onAsyncEditSharedAddressesDone");
  arg.communityId = std::string(communityId);
  arg.addressesToShare = addressesToShare;
  arg.signatures = signatures;
  arg.airdropAddress = std::string(airdropAddress);
  core::tasks::start(*threadpool_, std::move(arg), core::tasks::TaskKind::Write);
}

// Adds the requests in the reply to the pending lists of the cached communities and announces
// each. It returns false when the list is missing or null, or at the first request for an unknown
// community; an empty list gives true. Entries handled before an unknown one stay recorded: with
// two requests and the second unknown, the first has been added and announced when false comes
// back.
bool Service::recordOwnRequests(const JsonNode& result) {
  const JsonNode* requests = member(result, "requestsToJoinCommunity");
  if (requests == nullptr || requests->is_null()) return false;
  for (const JsonNode& element : core::json::arrayOf(*requests, "requestsToJoinCommunity")) {
    CommunityMembershipRequestDto request = toCommunityMembershipRequestDto(element);
    CommunityDto* community = find(request.communityId);
    if (community == nullptr) {
      LOG_ERROR(topics::communityService, "Request to join for an unknown community", "communityId",
                request.communityId);
      return false;
    }
    // Changes the cached community in place. The request is copied here because the event
    // arguments take it by move just below.
    community->pendingRequestsToJoin.push_back(request);
    auto args = std::make_shared<CommunityRequestArgs>();
    args->communityRequest = std::move(request);
    backend::emit(*events_, communityMyRequestAdded, args);
  }
  return true;
}

void Service::onAsyncRequestToJoinCommunityDone(const std::string& communityIdAndRpcResponse) {
  // Declared outside the body so that the failure handler can read it. It stays empty when the
  // reply can't be parsed.
  std::string communityId;
  backend::guarded(
      [&] {
        const JsonNode parsed = backend::readJsonValue(communityIdAndRpcResponse);
        // Has to come before throwTaskFailure, or the failure event for a reported error would
        // carry no community id.
        communityId = communityIdOf(parsed);
        throwTaskFailure(parsed);
        const JsonNode& result = required(required(parsed, "response"), "result");
        // Passed on before the requests are recorded, so the notifications go out even if
        // recordOwnRequests then fails.
        backend::checkAndEmitActivityCenterNotifications(
            *events_, member(result, "activityCenterNotifications"));
        // Raising sends a false result down the same path as a failed call, ending in
        // communityMyRequestFailed.
        if (!recordOwnRequests(result))
          throw std::runtime_error("no 'requestsToJoinCommunity' key in response");
      },
      [&](const std::string& text) {
        announceFailure(*events_, communityMyRequestFailed,
                        "Error requesting to join the community", communityId, text);
      });
}

// Success means only that no error was reported: the reply's content is not read, and the cached
// community is left unchanged.
void Service::onAsyncEditSharedAddressesDone(const std::string& communityIdAndRpcResponse) {
  std::string communityId;
  backend::guarded(
      [&] {
        const JsonNode parsed = backend::readJsonValue(communityIdAndRpcResponse);
        // Read before the error check for the same reason as in the join handler: the failure
        // event needs the id.
        communityId = communityIdOf(parsed);
        throwTaskFailure(parsed);
        auto args = std::make_shared<CommunityIdArgs>();
        args->communityId = communityId;
        backend::emit(*events_, communityEditSharedAddressesSucceded, args);
      },
      [&](const std::string& text) {
        announceFailure(*events_, communityEditSharedAddressesFailed,
                        "Error editing shared addresses", communityId, text);
      });
}

// Withdraws the user's own pending request, waiting for the backend on the calling thread. The
// cache changes only after the call has succeeded; if it raises, the request stays pending and the
// failure is logged without an event.
void Service::cancelRequestToJoinCommunity(std::string_view communityId) {
  backend::guarded(
      [&] {
        const CommunityDto* cached = find(communityId);
        if (cached == nullptr) {
          LOG_ERROR(topics::communityService,
                    "Cancel request to join community failed: unknown community", "communityId",
                    communityId);
          return;
        }
        // Edits are made on a copy, since the cached entry is read-only here, and reach the cache
        // through store.
        CommunityDto community = *cached;
        const std::string& me = global::userProfileInstance()->pubKey;
        auto& pending = community.pendingRequestsToJoin;
        const auto mine = std::find_if(pending.begin(), pending.end(), [&](const auto& request) {
          return request.publicKey == me;
        });
        // Without a pending request of the user's own there is nothing to cancel, so neither a
        // call nor an event follows.
        if (mine == pending.end()) return;
        const auto reply =
            backend::callPrivateRPC(global::tevuextMethod("cancelRequestToJoinCommunity"),
                                    JsonNode::array({JsonNode{{"id", mine->id}}}));
        // The id and key are copied out while mine is still valid; erasing the element below
        // invalidates the iterator.
        auto args = std::make_shared<CanceledCommunityRequestArgs>();
        args->communityId = std::string(communityId);
        args->requestId = mine->id;
        args->pubKey = mine->publicKey;
        backend::emit(*events_, requestToJoinCommunityCanceled, args);
        pending.erase(mine);
        store(std::move(community));
        backend::checkAndEmitActivityCenterNotifications(
            *events_, member(reply.result, "activityCenterNotifications"));
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::communityService, "Error canceled request to join community", "msg",
                  text);
      });
}

// Answers from the cache without asking the backend. An unknown community gives false, the same
// answer as one with no request, and is told apart only by the log.
bool Service::isMyCommunityRequestPending(const std::string& communityId) {
  const CommunityDto* cached = find(communityId);
  if (cached == nullptr) {
    LOG_ERROR(topics::communityService, "IsMyCommunityRequestPending failed: unknown community",
              "communityId", communityId);
    return false;
  }
  return hasRequestOf(cached->pendingRequestsToJoin, global::userProfileInstance()->pubKey);
}

// Same lookup as isMyCommunityRequestPending, but in the list of requests waiting for shared
// addresses.
bool Service::waitingOnNewCommunityOwnerToConfirmRequestToRejoin(const std::string& communityId) {
  const CommunityDto* cached = find(communityId);
  if (cached == nullptr) {
    LOG_ERROR(topics::communityService,
              "waitingOnNewCommunityOwnerToConfirmRequestToRejoin failed: unknown community",
              "communityId", communityId);
    return false;
  }
  return hasRequestOf(cached->waitingForSharedAddressesRequestsToJoin,
                      global::userProfileInstance()->pubKey);
}

}  // namespace services::community
