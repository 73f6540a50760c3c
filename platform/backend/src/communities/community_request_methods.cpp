// The control node's side of requests to join: the profile, owner or admin of a community,
// accepts or declines the requests peers sent, and registers the loss of its ownership.
#include <string>

#include "communities/community_channel_checks.h"
#include "communities/community_methods.h"
#include "communities/community_store.h"
#include "wallet/token_balances.h"

namespace standin {
namespace {

using messenger::Session;
using messenger::withStore;
using namespace communities;

// Answering a request to join changes up to three parts of the store in one withStore callback:
// the community's members, the request's state and the notification that carries the request's id.
// An acceptance must first pass the community's member permissions, while a refusal skips them.
// Loss of ownership only adds a notification. The handlers return what they changed, so the client
// can update its view from the answer.
constexpr int kBecomeMember = 2;
// Equal to kBecomeMember by coincidence: that one is compared with a permission's type, this one
// is written as a notification's status.
constexpr int kMembershipAccepted = 2;
constexpr int kMembershipDeclined = 3;

// The pointer leads into the stored list, so writes through it change the store; it must not be
// kept across an insertion into that list, which may move the entries.
Json* findRequest(Json& store, std::string_view id) {
  for (auto& request : listIn(store, "requestsToJoin"))
    if (stringMember(request, "id") == id) return &request;
  return nullptr;
}

// The requester's revealed addresses must meet one of the member permissions, when there are.
void checkMayJoin(const Json& community, const Json& request) {
  Json addresses = Json::array();
  for (const auto& account : listOf(request, "revealedAccounts"))
    addresses.push_back(stringMember(account, "address"));
  const auto permissions = community.find("tokenPermissions");
  if (permissions == community.end() || !permissions->is_object()) return;
  // Tells "no member permission exists" from "none was met". A community with only type 1
  // permissions lets everyone join; with two of type 2, meeting either is enough.
  bool gated = false;
  for (const auto& [id, permission] : permissions->items()) {
    if (permission.value("type", 0) != kBecomeMember) continue;
    gated = true;
    if (permissionMet(permission, addresses)) return;
  }
  if (gated)
    throw RpcFailure(-32000, stringMember(request, "publicKey") + " has no permission to join");
}

// The membership notification of the request, its status updated; a new one when none is kept.
Json settleNotification(Session& session, const Json& request, int status) {
  // The notification shares the request's id, which is how a later answer finds it and updates it
  // in place instead of adding a second one.
  const std::string id = stringMember(request, "id");
  if (Json* kept = session.findNotification(id)) {
    (*kept)["membershipStatus"] = status;
    (*kept)["read"] = true;
    return *kept;
  }
  Json notification = {{"id", id},
                       {"author", stringMember(request, "publicKey")},
                       {"communityId", stringMember(request, "communityId")},
                       {"type", kMembershipRequestNotification},
                       {"membershipStatus", status},
                       {"timestamp", messenger::nextClock()},
                       {"read", true},
                       {"deleted", false}};
  session.notifications().push_back(notification);
  return notification;
}

Method answerRequest(bool accept) {
  return [accept](const Json& params) {
    const Json& asked = objectParam(params, 0);
    const std::string requestId = stringMember(asked, "id");
    return withStore([&](Session& session) {
      Json& store = session.communities();
      Json* request = findRequest(store, requestId);
      if (request == nullptr) throw RpcFailure(-32000, "request to join not found");
      Json& target = community(store, stringMember(*request, "communityId"));
      if (!managedByProfile(target)) throw RpcFailure(-32000, "not an admin of the community");
      if (accept) {
        // Comes before the first write, so a requester who lacks the permission leaves members,
        // request and notification unchanged.
        checkMayJoin(target, *request);
        Json& members = target["members"];
        // Indexing a missing "members" yields null, which is turned into an object here before a
        // key is set.
        if (!members.is_object()) members = Json::object();
        members[stringMember(*request, "publicKey")] = Json{{"roles", Json::array()}};
      }
      (*request)["state"] = accept ? kStateAccepted : kStateDeclined;
      // Runs after the state is set, and the answer below copies the request, so the client
      // receives it already settled.
      const Json notification =
          settleNotification(session, *request, accept ? kMembershipAccepted : kMembershipDeclined);
      return Json{{"communities", Json::array({communityForClient(store, target)})},
                  {"requestsToJoinCommunity", Json::array({*request})},
                  {"activityCenterNotifications", Json::array({notification})}};
    });
  };
}

Json registerLostOwnership(const Json& params) {
  const std::string id = textParam(params, 0);
  return withStore([&](Session& session) {
    community(session.communities(), id);
    // A fresh id on each call means repeated calls add separate notifications. It starts unread,
    // unlike a settled request's, which is marked read because the profile has just acted on it.
    Json notification = {{"id", messenger::newMessageId()},
                         {"communityId", id},
                         {"type", kOwnershipLostNotification},
                         {"timestamp", messenger::nextClock()},
                         {"read", false},
                         {"deleted", false}};
    session.notifications().push_back(notification);
    return Json{{"activityCenterNotifications", Json::array({notification})}};
  });
}

}  // namespace

void addCommunityRequestMethods(MethodTable& table) {
  table["tevuext_acceptRequestToJoinCommunity"] = answerRequest(true);
  table["tevuext_declineRequestToJoinCommunity"] = answerRequest(false);
  table["tevuext_registerLostOwnershipNotification"] = registerLostOwnership;
}

}  // namespace standin
