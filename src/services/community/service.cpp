/*
 * Keeps the cached communities in a vector, with a map from id to position beside it, and fills
 * both from backend replies. Slow calls are posted to the thread pool; their reply text comes back
 * to a slot found by its name, which parses it, updates the cache and emits an event. Changes to
 * cached records go through find() and store(), which keep the map and the channel index in step
 * with the vector. Spectating and the archive import speed call the backend directly and wait for
 * the answer. Exceptions end in guarded blocks that log them, so a bad reply does not reach the
 * caller.
 */
#include "services/community/service.h"

#include <exception>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/error.h"
#include "core/json/kept_list.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/read_ahead.h"
#include "core/tasks/start.h"
#include "dispatch/class_builder.h"
#include "dispatch/task_arg_for.h"
#include "global/text_helpers.h"
#include "services/activity_center/service.h"
#include "services/chat/service.h"
#include "services/community/async_tasks.h"
#include "services/community/communities_load.h"
#include "services/community/task_args.h"
#include "services/message/service.h"

namespace services::community {

namespace topics = core::logging::topics;
using core::json::JsonNode;
using core::json::member;
using core::json::required;

// Lists the methods that can be called by name. The names are plain text, so the slot name given
// to taskArgFor has to match an entry here exactly; the compiler does not check it.
const dispatch::ClassInfo& Service::staticClassInfo() {
  using S = Service;
  // Built on the first call and shared by all instances afterwards.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<S>("Service")
          .slot("asyncCommunitiesDataLoaded", &S::asyncCommunitiesDataLoaded, {"response"})
          .slot("onAsyncCollapseCategoryDone", &S::onAsyncCollapseCategoryDone, {"rpcResponse"})
          .slot("asyncCommunityMetricsLoaded", &S::asyncCommunityMetricsLoaded, {"rpcResponse"})
          .slot("asyncCommunityInfoLoaded", &S::asyncCommunityInfoLoaded,
                {"communityIdAndRpcResponse"})
          .slot("onAsyncCheckPermissionsToJoinDone", &S::onAsyncCheckPermissionsToJoinDone,
                {"rpcResponse"})
          .slot("onAsyncRequestToJoinCommunityDone", &S::onAsyncRequestToJoinCommunityDone,
                {"communityIdAndRpcResponse"})
          .slot("onAsyncEditSharedAddressesDone", &S::onAsyncEditSharedAddressesDone,
                {"communityIdAndRpcResponse"})
          .slot("onAsyncAcceptRequestToJoinCommunityDone",
                &S::onAsyncAcceptRequestToJoinCommunityDone, {"response"})
          .slot("onAsyncLoadCuratedCommunitiesDone", &S::onAsyncLoadCuratedCommunitiesDone,
                {"response"})
          .slot("onAsyncDeclineRequestToJoinCommunityDone",
                &S::onAsyncDeclineRequestToJoinCommunityDone, {"response"})
          .slot("onAsyncCommunityMemberActionCompleted", &S::onAsyncCommunityMemberActionCompleted,
                {"response"})
          .slot("isMyCommunityRequestPending", &S::isMyCommunityRequestPending, {"communityId"})
          .slot("waitingOnNewCommunityOwnerToConfirmRequestToRejoin",
                &S::waitingOnNewCommunityOwnerToConfirmRequestToRejoin, {"communityId"})
          .slot("onAsyncGetRevealedAccountsForMemberCompleted",
                &S::onAsyncGetRevealedAccountsForMemberCompleted, {"response"})
          .slot("onAsyncGetRevealedAccountsForAllMembersCompleted",
                &S::onAsyncGetRevealedAccountsForAllMembersCompleted, {"response"})
          .slot("onAsyncReevaluateCommunityMembersPermissionsCompleted",
                &S::onAsyncReevaluateCommunityMembersPermissionsCompleted, {"response"})
          .build();
  return info;
}

// Members are initialised in the order the class declares them, not the order written here:
// chatService_ and communities_ come before channelIndex_, whose initialiser uses both, and
// events_ comes before subscriptions_. Moving those declarations would hand over members that are
// not yet set.
Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool,
                 std::shared_ptr<chat::Service> chatService,
                 std::shared_ptr<activity_center::Service> activityCenterService,
                 std::shared_ptr<message::Service> messageService)
    : threadpool_(std::move(threadpool)),
      events_(std::move(events)),
      chatService_(std::move(chatService)),
      activityCenterService_(std::move(activityCenterService)),
      messageService_(std::move(messageService)),
      subscriptions_(events_) {
  // The chat service is optional; without it no watch exists and unreadWatch_ stays 0. The
  // callback holds a bare this, so it has to be removed before this object goes.
  if (chatService_)
    unreadWatch_ = chatService_->watchUnread([this](std::string_view chatId, bool unread) {
      channelIndex_.onUnreadChanged(chatId, unread);
    });
}

// The chat service is shared and may outlive this object, so its callback is taken out here as
// well as in release(). Both use the same watch number.
Service::~Service() {
  if (chatService_) chatService_->unwatchUnread(unreadWatch_);
}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<chat::Service> chatService,
                                    std::shared_ptr<activity_center::Service> activityCenterService,
                                    std::shared_ptr<message::Service> messageService) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool), std::move(chatService),
                                 std::move(activityCenterService), std::move(messageService));
}

void Service::init() {
  // Subscribing comes before posting the load, so that a community signal arriving while the
  // worker runs already has a handler.
  subscribe();
  backend::guardedLog(topics::communityService, "Error requesting communities data", [&] {
    core::tasks::start(*threadpool_,
                       dispatch::taskArgFor<AsyncLoadCommunitiesDataTaskArg>(
                           *this, &asyncLoadCommunitiesDataTask, "asyncCommunitiesDataLoaded"));
  });
}

// Cuts both sources of callbacks into this object, the event subscriptions and the unread watch,
// before the base class releases it.
void Service::release() {
  subscriptions_.clear();
  if (chatService_) chatService_->unwatchUnread(unreadWatch_);
  QObjectBase::release();
}

std::shared_ptr<backend::RpcError> Service::decodeRpcError(std::string_view text) {
  return core::json::decode<std::shared_ptr<backend::RpcError>>(text,
                                                                core::json::DecodeSetting::lenient);
}

CommunityDto Service::getCommunityById(std::string_view communityId) const {
  return peekCommunityById(communityId);
}

const CommunityDto& Service::peekCommunityById(std::string_view communityId) const {
  // A miss gives a reference to a member rather than to a temporary, so it stays valid as long as
  // the service. Callers recognise a miss by the empty id of the record.
  if (communityId.empty()) return emptyCommunity_;
  // The map is keyed by std::string, so the view is copied into a key for the lookup.
  const auto it = indexById_.find(std::string(communityId));
  return it == indexById_.end() ? emptyCommunity_ : communities_[it->second];
}

std::vector<CommunityDto> Service::getAllCommunities() const {
  return communities_;
}

// For callers that may change the record, and so not const. The pointer goes into the vector: a
// store() of a new id can reallocate it and leave the pointer dangling, so do not hold it across
// one.
CommunityDto* Service::find(std::string_view communityId) {
  const auto it = indexById_.find(std::string(communityId));
  if (it == indexById_.end()) return nullptr;
  // Dropped before the record is handed out, because the caller may change its channels and the
  // index would then describe the old ones. A caller that just reads pays for this too;
  // peekCommunityById does not.
  channelIndex_.drop(it->second);
  return &communities_[it->second];
}

void Service::store(CommunityDto community) {
  // A known id keeps its position, so the positions in indexById_ stay right. Two records with the
  // same id in one load end as one entry holding the later record.
  if (CommunityDto* cached = find(community.id)) {
    *cached = std::move(community);
    return;
  }
  // The map entry is made first, while size() is still the position the record will get and
  // community.id has not been moved from. With two communities cached, the new one is entered at 2
  // and then pushed to position 2.
  indexById_.emplace(community.id, communities_.size());
  communities_.push_back(std::move(community));
}

namespace json = core::json;

void Service::asyncCommunitiesDataLoaded(const std::string& response) {
  backend::guarded(
      [&] {
        // Read on the task's worker, as a rule; the text itself otherwise.
        auto ahead = core::tasks::takeReadAhead<CommunitiesLoad>(response);
        // Holds the parsed tree that the references and pointers below look into, so it has to
        // live to the end of the block.
        CommunitiesLoad read = ahead ? std::move(*ahead) : readCommunitiesLoad(response);
        const JsonNode& parsed = read.parsed;
        // A failure of the task as a whole, as opposed to one call in it. The cache is left as it
        // was and communityDataLoaded is not emitted. An empty error text counts as success.
        if (const JsonNode* error = member(parsed, "error");
            error != nullptr && error->is_string() && !error->get<std::string>().empty()) {
          LOG_ERROR(topics::communityService, "error loading communities data", "msg",
                    error->get<std::string>());
          return;
        }
        // Only the communities call fails the load; a failed side call is logged and its part left
        // out, so that one refused call does not empty the cache for the whole login.
        auto resultOf = [&parsed](const char* part) -> const JsonNode* {
          // A part missing from the reply altogether is not treated as a failed side call:
          // required() raises and the whole load ends in the handler below.
          const JsonNode& reply = required(parsed, part);
          if (const JsonNode* error = member(reply, "error");
              error != nullptr && error->is_string() && !error->get<std::string>().empty()) {
            LOG_ERROR(topics::communityService, "error loading communities data", "part", part,
                      "msg", error->get<std::string>());
            return nullptr;
          }
          return &required(reply, "result");
        };
        // Kept as JSON text, not as a parsed list. When the tags call failed, the previous text
        // stays.
        if (const JsonNode* tags = resultOf("tags")) communityTags_ = backend::compactJson(*tags);

        // Collapsed categories arrive as a list of their own, so their ids are gathered first and
        // matched against the categories of every community further down.
        std::set<std::string> collapsedIds;
        const JsonNode* collapsed = resultOf("collapsedCommunityCategories");
        if (collapsed != nullptr && !collapsed->is_null()) {
          for (const JsonNode& element : core::json::arrayOf(*collapsed, "collapsed categories"))
            collapsedIds.insert(element.is_object() ? core::json::optText(element, "categoryId")
                                                    : std::string());
        }

        std::vector<CommunityDto> loaded;
        // Read with required() instead of resultOf(), since without communities there is nothing
        // to attach the other parts to. A missing result raises before any record is stored.
        const JsonNode& communities = required(required(parsed, "communities"), "result");
        // The list was already converted along with the parsing, so the records are taken over;
        // otherwise they are converted here from the tree. A null list leaves no communities and
        // is not an error.
        if (read.listRead) {
          loaded = std::move(read.communities);
        } else if (!communities.is_null()) {
          json::readKeptList(json::arrayOf(communities, "communities"), loaded, kCommunities,
                             readCommunityDto);
        }
        // Has to run before the records are moved into the cache. With collapsed ids {"a"} and
        // categories "a" and "b", "a" is marked and "b" keeps the value it was read with.
        for (auto& community : loaded)
          for (auto& category : community.categories)
            if (collapsedIds.contains(category.id)) category.collapsed = true;
        for (auto& community : loaded) store(std::move(community));

        // Settings and requests find their community by id in the cache, so both steps must follow
        // the storing loop. Settings for an id that is not cached are dropped without a log line.
        if (const JsonNode* settings = resultOf("settings"); settings && !settings->is_null()) {
          for (const JsonNode& element : core::json::arrayOf(*settings, "settings")) {
            CommunitySettingsDto entry = toCommunitySettingsDto(element);
            if (CommunityDto* cached = find(entry.id)) cached->settings = std::move(entry);
          }
        }

        if (const JsonNode* requests = resultOf("nonAprrovedRequestsToJoin"))
          applyRequestsToJoin(*requests);
        // Emitted last, so that subscribers reading the cache find settings and requests in place.
        // An exception in the steps above skips it, even though records already stored remain.
        backend::emit(*events_, communityDataLoaded);
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::communityService, "error loading all communities: ", "errDesription",
                  text);
      });
}

// Files each request in the list of its community that fits its state. Requests are appended with
// no check for duplicates; in the load this follows directly on storing the fetched records.
void Service::applyRequestsToJoin(const JsonNode& requests) {
  if (requests.is_null()) return;
  for (const JsonNode& element : core::json::arrayOf(requests, "requests to join")) {
    CommunityMembershipRequestDto request = toCommunityMembershipRequestDto(element);
    // Stays valid for the whole iteration because nothing in the loop stores a community.
    CommunityDto* community = find(request.communityId);
    if (community == nullptr) {
      LOG_WARN(topics::communityService, "community was not found for community request",
               "communityID", request.communityId, "requestId", request.id);
      continue;
    }
    switch (static_cast<RequestToJoinState>(request.state)) {
      // The two in-between states count as pending: an answer has been given but is not final, so
      // the request stays in the same list as an unanswered one.
      case RequestToJoinState::Pending:
      case RequestToJoinState::AcceptedPending:
      case RequestToJoinState::DeclinedPending:
        community->pendingRequestsToJoin.push_back(std::move(request));
        break;
      case RequestToJoinState::Declined:
        community->declinedRequestsToJoin.push_back(std::move(request));
        break;
      // An accepted request goes in no list and is dropped here.
      case RequestToJoinState::Accepted:
        break;
      case RequestToJoinState::Canceled:
        community->canceledRequestsToJoin.push_back(std::move(request));
        break;
      case RequestToJoinState::AwaitingAddress:
        community->waitingForSharedAddressesRequestsToJoin.push_back(std::move(request));
        break;
      default:
        // One request the client cannot place costs no community of the login.
        LOG_WARN(topics::communityService, "request to join with an unknown state left out",
                 "communityID", request.communityId, "requestId", request.id, "state",
                 request.state);
        break;
    }
  }
}

// Puts the channels into the chat service under their full ids and asks for the first messages of
// those that are new to it.
void Service::addSpectatedChannels(const CommunityDto& community) {
  if (!chatService_) return;
  for (const auto& channel : community.chats) {
    chat::ChatDto added = channel;
    // A channel id may come without its community's id in front, while the chat service is asked
    // by the joined form. For community "0xab", channel "c1" becomes "0xabc1" and "0xabc1" stays
    // as it is.
    if (!added.id.starts_with(community.id)) added.id = community.id + added.id;
    // A record with an empty id means the chat was not found. Known chats are skipped, so their
    // records are not overwritten and their messages not asked for again.
    if (!chatService_->findChatById(added.id, false).id.empty()) continue;
    chatService_->updateOrAddChat(added);
    if (messageService_) messageService_->loadInitialMessagesForChat(added.id);
  }
}

// Works in a fixed order: check the reply, store the record, add its channels, then emit.
// Subscribers to either event can therefore look up both the community and its chats.
void Service::spectateCommunity(std::string_view communityId) {
  if (const CommunityDto* cached = find(communityId)) {
    if (cached->spectated) return;
    // Both flags are needed: a community marked joined whose user is not a member is still
    // spectated.
    if (cached->joined && cached->isMember) return;
  }
  // Returns nothing, so "return guardFailed(...)" both logs the reason and leaves the guarded
  // block.
  auto guardFailed = [](std::string_view why) {
    LOG_ERROR(topics::communityService, "error: ", "procName", "spectateCommunity", "errDesription",
              why);
  };
  backend::guarded(
      [&] {
        JsonNode params = JsonNode::array();
        params.push_back(std::string(communityId));
        // Called directly and not through the pool, so the caller waits for the backend's reply.
        const auto reply =
            backend::callPrivateRPC(global::tevuextMethod("spectateCommunity"), params);
        const JsonNode& result = reply.result;
        if (result.is_null()) return guardFailed("result is nil");
        // Both lists are checked before anything is written, so an incomplete reply leaves the
        // cached record untouched.
        const JsonNode* communities = member(result, "communities");
        if (communities == nullptr || !communities->is_array() || communities->empty())
          return guardFailed("no 'communities' key in response");
        const JsonNode* settings = member(result, "communitiesSettings");
        if (settings == nullptr || !settings->is_array() || settings->empty())
          return guardFailed("no 'communitiesSettings' key in response");

        // One community was asked for, so just the first entry of each list is used.
        CommunityDto community = toCommunityDto(communities->front());
        community.settings = toCommunitySettingsDto(settings->front());
        // The id asked for replaces the one in the reply, so the record is stored under the key
        // that callers will look up.
        community.id = std::string(communityId);
        // The fetched record knows nothing of the user's own pending request to join.
        if (const CommunityDto* cached = find(communityId))
          keepClientState(community, *cached, false);
        // Stores a copy, because the record is still needed for the channels and the two events.
        store(community);
        const bool pendingOwnership =
            activityCenterService_ &&
            activityCenterService_->findOwnerTokenReceivedNotification(communityId) != nullptr;
        addSpectatedChannels(community);

        auto updated = std::make_shared<CommunitiesArgs>();
        updated->communities.push_back(community);
        backend::emit(*events_, communityUpdated, updated);
        auto spectated = std::make_shared<CommunityArgs>();
        // The last use of the record, hence the move; the first event took a copy above. Swapping
        // the two blocks would send communityUpdated an emptied record.
        spectated->community = std::move(community);
        spectated->fromUserAction = true;
        spectated->isPendingOwnershipRequest = pendingOwnership;
        backend::emit(*events_, communitySpectated, spectated);
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::communityService, "Error joining the community", "msg", text);
      });
}

namespace {

// Shared by the two speed calls. It waits for the backend and ignores the result; a failure is
// logged as one line, the given text followed directly by the error, which is why the texts end in
// a colon and a space.
void callArchivesImport(const char* method, std::string_view failure) {
  backend::guarded([&] { backend::callPrivateRPC(global::tevuextMethod(method)); },
                   [&](const std::string& text) {
                     const std::string line = std::string(failure) + text;
                     LOG_ERROR(topics::communityService, line);
                   });
}

// The task's "error" when it is a non-empty text.
void throwTaskError(const JsonNode& parsed) {
  // Throwing lets a reply slot stop at once and leave the logging to the guardedLog around it. A
  // missing, empty or non-text error passes as success.
  if (const JsonNode* error = member(parsed, "error");
      error != nullptr && error->is_string() && !error->get<std::string>().empty())
    throw std::runtime_error(error->get<std::string>());
}

}  // namespace

void Service::slowdownArchivesImport() {
  callArchivesImport("slowdownArchivesImport", "Error slowing down archives import: ");
}

void Service::speedupArchivesImport() {
  callArchivesImport("speedupArchivesImport", "Error speeding up archives import: ");
}

void Service::asyncGetRevealedAccountsForAllMembers(std::string_view communityId) {
  // Without a thread pool the request is dropped silently and no event follows.
  if (!threadpool_) return;
  auto arg = dispatch::taskArgFor<AsyncGetRevealedAccountsArg>(
      *this, &asyncGetRevealedAccountsForAllMembersTask,
      "onAsyncGetRevealedAccountsForAllMembersCompleted");
  // The task runs later on another thread, when the text behind the view may be gone, so it takes
  // its own copy.
  arg.communityId = std::string(communityId);
  core::tasks::start(*threadpool_, std::move(arg));
}

void Service::asyncReevaluateCommunityMembersPermissions(std::string_view communityId) {
  if (!threadpool_) return;
  // Shares the argument type of the revealed accounts request, since a community id is all this
  // task adds; the task function and the slot name make the difference.
  auto arg = dispatch::taskArgFor<AsyncGetRevealedAccountsArg>(
      *this, &asyncReevaluateCommunityMembersPermissionsTask,
      "onAsyncReevaluateCommunityMembersPermissionsCompleted");
  arg.communityId = std::string(communityId);
  core::tasks::start(*threadpool_, std::move(arg));
}

// Turns the reply into a map from each key of the result to that member's accounts: a result with
// keys "m1" and "m2" gives two entries. If any entry cannot be read, the exception skips the
// event, so no partial map is sent.
void Service::onAsyncGetRevealedAccountsForAllMembersCompleted(const std::string& response) {
  backend::guardedLog(topics::communityService,
                      "error while getting the community members' revealed addressesses", [&] {
                        const JsonNode parsed = backend::readJsonValue(response);
                        throwTaskError(parsed);
                        auto args = std::make_shared<CommunityMembersRevealedAccountsArgs>();
                        // The slot receives nothing but the reply text, so the task has to send
                        // the community id back in it, next to the backend's response.
                        args->communityId = required(parsed, "communityId").get<std::string>();
                        const JsonNode& result = required(required(parsed, "response"), "result");
                        // A reply without an object: nobody revealed anything.
                        if (result.is_object())
                          for (const auto& [key, accounts] : result.items())
                            args->membersRevealedAccounts[key] = toRevealedAccounts(accounts);
                        // Emitted for an empty map too, so that a subscriber waiting for the
                        // answer gets one.
                        backend::emit(*events_, communityMembersRevealedAccountsLoaded, args);
                      });
}

// Looks at nothing but the error: a successful reply changes no cached record and emits no event
// here.
void Service::onAsyncReevaluateCommunityMembersPermissionsCompleted(const std::string& response) {
  backend::guardedLog(topics::communityService,
                      "error while reevaluating community members permissions",
                      [&] { throwTaskError(backend::readJsonValue(response)); });
}

}  // namespace services::community
