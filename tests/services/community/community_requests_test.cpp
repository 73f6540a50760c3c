/*
 * Checks how requests to join a community move between the service's pending, declined and waiting
 * lists, and which events go with each move. The fixture seeds a community 0xo owned by the user,
 * loads the requests a test wants, and reads the outcome back from the lists. Moves are set off
 * directly, by a messenger signal, by activity-center notifications, and by accept and decline
 * calls whose results must be delivered before the lists change. The last test looks one level
 * lower, at the exact text each background task hands to its slot, for a reply and for a refusal.
 */
#include <chrono>
#include <functional>

#include "community_fixture.h"
#include "libmirvok.h"
#include "services/activity_center/event_args.h"
#include "services/chat/dto/activity_center_notification.h"

namespace services::community {
namespace {

using core::json::JsonNode;
using testing::idsOf;
using testing::kMe;
using testing::request;
using S = RequestToJoinState;

// A test calls loadOwned() first, acts on the service, then compares eventNames() with the
// expected sequence and where() with the expected lists.
class CommunityRequestsTest : public testing::CommunityServiceTest {
 protected:
  void SetUp() override {
    testing::CommunityServiceTest::SetUp();
    // The expected sequences below are complete, so an event added to this list can turn up in
    // them and has to be accounted for there.
    record({communityEdited, communityMemberStatusChanged, requestToJoinCommunityCanceled,
            waitingOnNewCommunityOwnerToConfirmRequestToRejoin, newRequestToJoinCommunity,
            requestToJoinCommunityAccepted, acceptRequestToJoinLoading, declineRequestToJoinLoading,
            acceptRequestToJoinFailed, acceptRequestToJoinFailedNoPermission,
            communityMemberApproved, declineRequestToJoinFailed, declineRequestToJoinSuccess,
            backend::parseRawActivityCenterNotifications});
  }
  // The user owns community 0xo; the requests are loaded into its lists by state.
  void loadOwned(const JsonNode& requests) {
    // The user's key is the only member, so a test can tell from the first member whether this
    // record was replaced.
    JsonNode owned = {{"id", "0xo"},     {"name", "O"},
                      {"joined", true},  {"isMember", true},
                      {"memberRole", 1}, {"members", {{kMe, {{"roles", {1}}}}}}};
    seed({{"communities", {owned}}, {"requestsToJoin", requests}});
    initAndLoad();
    // Loading may emit events too; marking here leaves a test with only those it causes itself.
    mark();
  }
  // The list a request is in, with its state: "p1" for pending with state 1, and so on.
  std::vector<std::string> where(const std::string& id) {
    // The list and the state are reported separately because they can differ: p7 is a request with
    // state 7 in the pending list, w7 one in the waiting list. A request held by two lists gives
    // two entries, pending before declined before waiting, and an accepted one gives none.
    std::vector<std::string> out;
    const CommunityDto c = service->getCommunityById("0xo");
    auto look = [&](const char* tag, const std::vector<CommunityMembershipRequestDto>& list) {
      for (const auto& r : list)
        if (r.id == id) out.push_back(tag + std::to_string(r.state));
    };
    look("p", c.pendingRequestsToJoin);
    look("d", c.declinedRequestsToJoin);
    look("w", c.waitingForSharedAddressesRequestsToJoin);
    return out;
  }
};

TEST_F(CommunityRequestsTest, MovingARequestToItsNewState) {
  struct Case {
    // Two states load the same id twice, once into each list.
    std::vector<int> loaded;  // the states the request is loaded with (its lists)
    S newState;
    // The value the call returns: whether the community handed in was written to the cache.
    bool written;
    std::vector<std::string> after;
    std::vector<std::string> events;
  };
  // The pending list is searched before the declined one. With the request in both, Accepted takes
  // it out of pending and leaves the declined entry, so {1, 2} ends as d2. Declining a request
  // that is already declined writes nothing and leaves both entries in place. A final state moves
  // or removes a pending request, while AcceptedPending and AwaitingAddress only change its state
  // where it is, giving p5 and p7.
  const Case cases[] = {
      {{2}, S::DeclinedPending, false, {"d2"}, {}},
      {{2}, S::Declined, false, {"d2"}, {}},
      {{1, 2}, S::Accepted, true, {"d2"}, {}},
      {{1, 2}, S::DeclinedPending, false, {"p1", "d2"}, {}},
      {{2}, S::Accepted, true, {}, {}},
      {{1}, S::Declined, true, {"d2"}, {}},
      {{1}, S::Accepted, true, {}, {}},
      {{1}, S::Canceled, true, {}, {"requestToJoinCommunityCanceled"}},
      {{1}, S::AcceptedPending, true, {"p5"}, {}},
      {{1}, S::AwaitingAddress, true, {"p7"}, {}},
      {{7}, S::AwaitingAddress, true, {"w7"}, {}},
      {{7}, S::Declined, true, {"d7"}, {"waitingOnNewCommunityOwnerToConfirmRequestToRejoin"}},
      {{7}, S::Accepted, true, {}, {"waitingOnNewCommunityOwnerToConfirmRequestToRejoin"}},
  };
  int n = 0;
  for (const auto& c : cases) {
    // A new id for each row keeps where() from finding a request left over from an earlier one.
    const std::string id = "r" + std::to_string(n++);
    SCOPED_TRACE(id);
    service->release();
    // A fresh service per row starts with empty lists. The other services can be null because a
    // direct move does not use them.
    service = newService(bus, pool, nullptr, nullptr, nullptr);
    JsonNode requests = JsonNode::array();
    for (int state : c.loaded) requests.push_back(request(id, "0xo", state, kMe));
    loadOwned(requests);
    CommunityDto given;
    // This member marks the community handed in, so that it can be told from the cached one, whose
    // only member is the user.
    given.members.push_back({"0x04new", true, MemberRole::None, "", 0, "", "[]"});
    EXPECT_EQ(service->updateMembershipRequestToNewState("0xo", id, given, c.newState), c.written);
    EXPECT_EQ(where(id), c.after);
    EXPECT_EQ(eventNames(), c.events);
    EXPECT_EQ(service->getCommunityById("0xo").members.size(), c.written ? 1u : 1u);
    // When the move was written the cache holds the members of the community handed in; when it
    // was not, the user is still there.
    EXPECT_EQ(service->getCommunityById("0xo").members.at(0).id, c.written ? "0x04new" : kMe);
  }
  // In no list.
  EXPECT_THROW(
      {
        try {
          service->updateMembershipRequestToNewState("0xo", "zz", {}, S::Accepted);
        } catch (const backend::RpcException& error) {
          // The text is checked inside and the exception thrown on, so that EXPECT_THROW still
          // sees its type.
          EXPECT_STREQ(error.what(), "Community request not found: zz");
          throw;
        }
      },
      backend::RpcException);
}

TEST_F(CommunityRequestsTest, ReportedRequestsAreFiled) {
  // The state picks the list on loading: held goes to pending with 1, while mine and wait go to
  // waiting with 7.
  loadOwned({request("held", "0xo", 1), request("mine", "0xo", 7, kMe), request("wait", "0xo", 7)});
  backend::signals::MessageSignal reported;
  for (const JsonNode& r :
       {request("new", "0xo", 1), request("held", "0xo", 5), request("gone", "0xother", 1),
        request("mine", "0xo", 3, kMe), request("stranger", "0xo", 3), request("no", "0xo", 2),
        request("wait", "0xo", 1)})
    reported.membershipRequests.push_back(toCommunityMembershipRequestDto(r));
  // All seven requests arrive in one signal and are handled in order. They give eight events: one
  // for new, three for mine, two for stranger, one each for no and wait. The other two give none:
  // held only changes its state, and gone belongs to a community that is not cached.
  signal(reported);
  EXPECT_EQ(eventNames(),
            (std::vector<std::string>{
                "newRequestToJoinCommunity",                           // new
                "requestToJoinCommunityAccepted",                      // mine
                "waitingOnNewCommunityOwnerToConfirmRequestToRejoin",  // mine leaves the waiting
                "communityMemberStatusChanged",                        // mine accepted
                "requestToJoinCommunityAccepted",                      // stranger
                "communityMemberStatusChanged",                        // stranger, in no list
                "communityMemberStatusChanged",                        // no: declined
                "newRequestToJoinCommunity",                           // wait: pending again
            }));
  // The unknown community is logged and skipped, and the requests after it are still handled.
  EXPECT_EQ(errorLines("Received a membership request for an unknown community").size(), 1u);
  EXPECT_EQ(where("held"), std::vector<std::string>{"p5"});
  EXPECT_EQ(where("new"), std::vector<std::string>{"p1"});
  EXPECT_TRUE(where("mine").empty());
  // This request was never loaded; one reported as declined is filed even if no list held it.
  EXPECT_EQ(where("no"), std::vector<std::string>{"d2"});
  // A request waiting for addresses that is pending again moves to the pending list.
  EXPECT_EQ(where("wait"), std::vector<std::string>{"p1"});
}

TEST_F(CommunityRequestsTest, DeclinedNotificationsDeclineTheirRequest) {
  loadOwned({request("r1", "0xo", 1), request("r2", "0xo", 1)});
  // The notification's id is the id of the request it is about, which is how the two are matched.
  auto notification = [](const std::string& id, const std::string& author, int type, int status) {
    return JsonNode{{"id", id},
                    {"communityId", "0xo"},
                    {"author", author},
                    {"type", type},
                    {"membershipStatus", status}};
  };
  // Only the first of the four declines its request. The other three are about r2 and each differs
  // from a valid one in a single field: the author, the type or the membership status. So r2 has
  // to stay pending.
  auto received = std::make_shared<activity_center::ActivityCenterNotificationsArgs>();
  for (const JsonNode& n : {notification("r1", "0x04r1", 8, 3), notification("r2", "", 8, 3),
                            notification("r2", "0x04r2", 7, 3), notification("r2", "0x04r2", 8, 1)})
    received->activityCenterNotifications.push_back(chat::toActivityCenterNotificationDto(n));
  bus->emit(activity_center::activityCenterNotificationsReceived, received);
  EXPECT_EQ(eventNames(), std::vector<std::string>{"communityMemberStatusChanged"});
  EXPECT_EQ(where("r1"), std::vector<std::string>{"d2"});
  EXPECT_EQ(where("r2"), std::vector<std::string>{"p1"});

  // The raw form, as the other services pass their replies on.
  auto raw = std::make_shared<backend::RawActivityCenterNotificationsArgs>();
  // The same notification with all fields in order, as JSON rather than as parsed records. Now r2
  // is declined, which shows that both forms go through the same conditions.
  raw->activityCenterNotifications = JsonNode::array({notification("r2", "0x04r2", 8, 3)});
  bus->emit(backend::parseRawActivityCenterNotifications, raw);
  EXPECT_EQ(where("r2"), std::vector<std::string>{"d2"});
}

TEST_F(CommunityRequestsTest, AcceptingAndDecliningThroughTheBackend) {
  loadOwned({request("r1", "0xo", 1), request("r2", "0xo", 1)});
  // The loading event is emitted by this call itself; the others follow once the result is
  // delivered.
  service->asyncAcceptRequestToJoinCommunity("0xo", "r1");
  deliverTaskResults();
  EXPECT_EQ(eventNames(),
            (std::vector<std::string>{"acceptRequestToJoinLoading", "communityEdited",
                                      "communityMemberStatusChanged", "communityMemberApproved",
                                      "parseRawActivityCenterNotifications"}));
  // One call with one parameter, an object holding just the request id: the community is not sent.
  EXPECT_EQ(paramsOf("tevuext_acceptRequestToJoinCommunity"),
            std::vector<JsonNode>{JsonNode::array({{{"id", "r1"}}})});
  EXPECT_TRUE(where("r1").empty());
  // Index 3 is communityMemberApproved in the sequence checked above. Its key is the author of the
  // request, which the caller never passed in.
  const auto approved = backend::argsAs<CommunityMemberArgs>(events.at(3).second);
  EXPECT_EQ(approved->pubKey, "0x04r1");
  EXPECT_EQ(approved->requestId, "r1");

  mark();
  // Declining mirrors accepting, except that the request is kept, in the declined list with state
  // 2.
  service->asyncDeclineRequestToJoinCommunity("0xo", "r2");
  deliverTaskResults();
  EXPECT_EQ(eventNames(),
            (std::vector<std::string>{"declineRequestToJoinLoading", "communityEdited",
                                      "communityMemberStatusChanged", "declineRequestToJoinSuccess",
                                      "parseRawActivityCenterNotifications"}));
  EXPECT_EQ(where("r2"), std::vector<std::string>{"d2"});

  // Declined again: nothing written, still a success.
  mark();
  // communityMemberStatusChanged is missing from the sequence this time, because moving a declined
  // request to Declined writes nothing. The caller still gets its success event.
  service->asyncDeclineRequestToJoinCommunity("0xo", "r2");
  deliverTaskResults();
  EXPECT_EQ(eventNames(),
            (std::vector<std::string>{"declineRequestToJoinLoading", "communityEdited",
                                      "declineRequestToJoinSuccess",
                                      "parseRawActivityCenterNotifications"}));
}

TEST_F(CommunityRequestsTest, RefusalsAndUnknownRequests) {
  loadOwned(JsonNode::array({request("r1", "0xo", 1)}));
  // The request is looked up before anything is posted, so an unknown id is logged at once: there
  // is no loading event and no result to deliver.
  service->asyncAcceptRequestToJoinCommunity("0xo", "nope");
  EXPECT_TRUE(eventNames().empty());
  EXPECT_EQ(errorLines("Error accepting request to join community").size(), 1u);
  EXPECT_EQ(linesAt("ERR", "Community request not found: nope").size(), 1u);
  service->asyncDeclineRequestToJoinCommunity("0xo", "nope");
  EXPECT_EQ(errorLines("Error declining request to join community").size(), 1u);
  // Neither refusal reached the backend.
  EXPECT_EQ(countOf("tevuext_acceptRequestToJoinCommunity") +
                countOf("tevuext_declineRequestToJoinCommunity"),
            0u);

  // Both errors have the same code, so the event can only be chosen by the text of the message.
  struct Case {
    const char* message;
    const char* event;
  };
  for (const Case& c :
       {Case{"0x04r1 has no permission to join", "acceptRequestToJoinFailedNoPermission"},
        Case{"the node is down", "acceptRequestToJoinFailed"}}) {
    SCOPED_TRACE(c.message);
    mark();
    standin_script_error("tevuext_acceptRequestToJoinCommunity", -32000, c.message);
    service->asyncAcceptRequestToJoinCommunity("0xo", "r1");
    deliverTaskResults();
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"acceptRequestToJoinLoading", c.event}));
    // A refused accept leaves the request pending, so it can be tried again. The next pass and the
    // steps after the loop depend on that.
    EXPECT_EQ(where("r1"), std::vector<std::string>{"p1"});
  }
  mark();
  // Declining has a single failure event, whatever the reason.
  standin_script_error("tevuext_declineRequestToJoinCommunity", -32000, "no");
  service->asyncDeclineRequestToJoinCommunity("0xo", "r1");
  deliverTaskResults();
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"declineRequestToJoinLoading",
                                                    "declineRequestToJoinFailed"}));

  // A reply without its request fails the slot.
  mark();
  // The call itself succeeds here, but the reply holds no request to work on. The slot reports
  // that as a failed accept, so the loading state it began does not stay open.
  scriptResult("tevuext_acceptRequestToJoinCommunity", {{"communities", JsonNode::array()}});
  service->asyncAcceptRequestToJoinCommunity("0xo", "r1");
  deliverTaskResults();
  EXPECT_EQ(eventNames(),
            (std::vector<std::string>{"acceptRequestToJoinLoading", "acceptRequestToJoinFailed"}));
  EXPECT_EQ(errorLines("error accepting request to join: ").size(), 1u);
}

// Each task's result text, member by member, after a reply and after a refusal.
TEST_F(CommunityRequestsTest, EachTaskAnswersItsSlotWithItsMembersInOrder) {
  // Accept and decline look the request up before posting, so r1 must be pending or those rows
  // would produce no result at all.
  loadOwned(JsonNode::array({request("r1", "0xo", 1)}));
  struct Case {
    const char* method;
    // Starts the task through the service's public method, so the payload is built from the
    // arguments a real caller gives.
    std::function<void(Service&)> post;
    const char* replied;
    const char* refused;  // $ERR: the refusal's text
  };
  // The expected texts fix the order of the members, and that order is not uniform: several
  // refusals put the error first, others the community id. The permission check's response is the
  // bare result, while the others carry the whole reply envelope. The ban repeats
  // deleteAllMessages only when refused, and the category toggle names no community in either
  // case.
  const std::vector<Case> cases = {
      {"tevuext_getRevealedAccountsForAllMembers",
       [](Service& s) { s.asyncGetRevealedAccountsForAllMembers("0xo"); },
       R"({"communityId":"0xo","response":{"jsonrpc":"2.0","result":{"k":1},"id":0,"error":null},"error":""})",
       R"({"communityId":"0xo","error":$ERR})"},
      {"tevuext_reevaluateCommunityMembersPermissions",
       [](Service& s) { s.asyncReevaluateCommunityMembersPermissions("0xo"); },
       R"({"communityId":"0xo","response":{"jsonrpc":"2.0","result":{"k":1},"id":0,"error":null},"error":""})",
       R"({"communityId":"0xo","error":$ERR})"},
      {"tevuext_toggleCollapsedCommunityCategory",
       [](Service& s) { s.toggleCollapsedCommunityCategoryAsync("0xo", "c1", true); },
       R"({"response":{"jsonrpc":"2.0","result":{"k":1},"id":0,"error":null},"error":""})",
       R"({"error":$ERR})"},
      {"tevuext_fetchCommunity",
       [](Service& s) { s.requestCommunityInfo("0xo", true, false, std::chrono::nanoseconds(0)); },
       R"({"communityId":"0xo","importing":true,"response":{"jsonrpc":"2.0","result":{"k":1},"id":0,"error":null},"error":""})",
       R"({"communityId":"0xo","importing":true,"error":$ERR})"},
      {"tevuext_collectCommunityMetrics",
       [](Service& s) {
         // The payload carries the metrics type by name, although the request to the backend sends
         // it as a number.
         s.collectCommunityMetrics("0xo", CommunityMetricsType::MessagesCount, JsonNode::array());
       },
       R"({"communityId":"0xo","metricsType":"MessagesCount","response":{"jsonrpc":"2.0","result":{"k":1},"id":0,"error":null},"error":""})",
       R"({"communityId":"0xo","metricsType":"MessagesCount","error":$ERR})"},
      {"tevuext_getRevealedAccounts",
       [](Service& s) { s.asyncGetRevealedAccountsForMember("0xo", "0x04m"); },
       R"({"communityId":"0xo","memberPubkey":"0x04m","response":{"jsonrpc":"2.0","result":{"k":1},"id":0,"error":null},"error":""})",
       R"({"communityId":"0xo","memberPubkey":"0x04m","error":$ERR})"},
      {"tevuext_acceptRequestToJoinCommunity",
       [](Service& s) { s.asyncAcceptRequestToJoinCommunity("0xo", "r1"); },
       R"({"communityId":"0xo","requestId":"r1","response":{"jsonrpc":"2.0","result":{"k":1},"id":0,"error":null},"error":""})",
       R"({"error":$ERR,"communityId":"0xo","requestId":"r1"})"},
      {"tevuext_declineRequestToJoinCommunity",
       [](Service& s) { s.asyncDeclineRequestToJoinCommunity("0xo", "r1"); },
       R"({"communityId":"0xo","requestId":"r1","response":{"jsonrpc":"2.0","result":{"k":1},"id":0,"error":null},"error":""})",
       R"({"error":$ERR,"communityId":"0xo","requestId":"r1"})"},
      {"tevuext_removeUserFromCommunity",
       [](Service& s) { s.removeUserFromCommunity("0xo", "0x04m"); },
       R"({"communityId":"0xo","pubKey":"0x04m","response":{"jsonrpc":"2.0","result":{"k":1},"id":0,"error":null},"error":""})",
       R"({"error":$ERR,"communityId":"0xo","pubKey":"0x04m"})"},
      {"tevuext_banUserFromCommunity",
       [](Service& s) { s.banUserFromCommunity("0xo", "0x04m", true); },
       R"({"communityId":"0xo","pubKey":"0x04m","response":{"jsonrpc":"2.0","result":{"k":1},"id":0,"error":null},"error":""})",
       R"({"error":$ERR,"communityId":"0xo","pubKey":"0x04m","deleteAllMessages":true})"},
      {"tevuext_checkPermissionsToJoinCommunity",
       [](Service& s) { s.asyncCheckPermissionsToJoin("0xo", {"0xad"}); },
       R"({"response":{"k":1},"communityId":"0xo","error":""})",
       R"({"communityId":"0xo","error":$ERR})"},
      {"tevuext_editSharedAddressesForCommunity",
       [](Service& s) { s.asyncEditSharedAddresses("0xo", {"0xad"}, "0xad", {"0xs"}); },
       R"({"response":{"jsonrpc":"2.0","result":{"k":1},"id":0,"error":null},"communityId":"0xo","error":""})",
       R"({"error":$ERR,"communityId":"0xo"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    // The scripted result means nothing to the methods; it only has to be recognisable inside the
    // payload.
    scriptResult(c.method, {{"k", 1}});
    c.post(*service);
    const auto replied = takeResults(1);
    ASSERT_EQ(replied.size(), 1u);
    // Compared as text and not as parsed JSON, since parsing would hide a change in member order.
    EXPECT_EQ(replied[0].payload, c.replied);
    standin_script_error(c.method, -32000, "refused");
    c.post(*service);
    const auto refused = takeResults(1);
    ASSERT_EQ(refused.size(), 1u);
    std::string expected = c.refused;
    // Replaces the four characters of the placeholder with a JSON string, quotes included. In the
    // raw literals \n stays a backslash and an n, which is how a line break is written inside the
    // payload. Each refused text must contain the placeholder, or replace() throws because find()
    // gave no position.
    expected.replace(expected.find("$ERR"), 4,
                     R"("\nmirvok-core error [methodName:)" + std::string(c.method) +
                         R"(, code:-32000, message:refused ]\n")");
    EXPECT_EQ(refused[0].payload, expected);
  }
}

}  // namespace
}  // namespace services::community
