// Fetching one community the user has not joined (a deep link, a link preview, the
// communities screens), at most once per interval the caller names.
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
#include "services/community/service.h"
#include "services/community/task_args.h"

namespace services::community {

namespace topics = core::logging::topics;
using core::json::JsonNode;
using core::json::member;
using core::json::required;

// {"communityId", "importing", "response", "error": ""}, or {"communityId", "importing",
// "error": message}.
void asyncRequestCommunityInfoTask(std::string_view argEncoded) {
  // An argument that can't be decoded ends the task here, before finishCommunityCall, so the
  // service gets no reply for it.
  const auto arg = decodeAsyncRequestCommunityInfoTaskArg(argEncoded);
  if (!arg) return;
  // The id goes out as "communityKey", while the reply names it "communityId", the key
  // asyncCommunityInfoLoaded reads.
  const JsonNode request = {{"communityKey", arg->communityId},
                            {"tryDatabase", arg->tryDatabase},
                            {"waitForResponse", true}};
  // These base fields go into the failure shape too, which is how the handler can still name the
  // community when the call raised.
  finishCommunityCall(*arg, {{"communityId", arg->communityId}, {"importing", arg->importing}},
                      "fetchCommunity", JsonNode::array({request}));
}

// Holds requests back by community id alone: a call with another importing or tryDatabase value is
// skipped too if it comes early. With an interval of 10 s and a request at 0 s, a call at 4 s is
// skipped (4 < 10) and one at 10 s goes out, since 10 is not less than 10. A community without an
// entry is not held back.
void Service::requestCommunityInfo(std::string_view communityId, bool importing, bool tryDatabase,
                                   std::chrono::nanoseconds requiredTimeSinceLastRequest) {
  const auto now = wallClock_();
  const std::string id(communityId);
  if (const auto last = communityInfoRequests_.find(id); last != communityInfoRequests_.end()) {
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(now - last->second);
    if (elapsed < requiredTimeSinceLastRequest) {
      LOG_DEBUG(topics::communityService,
                "requestCommunityInfo: skipping as required time has not passed yet since last "
                "request",
                "communityId", communityId, "actualTimeSincLastRequest", elapsed,
                "requiredTimeSinceLastRequest", requiredTimeSinceLastRequest);
      // Leaves the recorded time alone, so skipped calls don't push the next permitted request
      // further away.
      return;
    }
  }
  // Recorded when the request is made, not when its reply arrives. Calls made while the fetch is
  // still running are therefore held back, and a fetch that fails uses up the interval as well.
  communityInfoRequests_[id] = now;
  if (!threadpool_) return;
  // The text names the Service method that takes the reply, so it has to change together with
  // asyncCommunityInfoLoaded.
  auto arg = dispatch::taskArgFor<AsyncRequestCommunityInfoTaskArg>(
      *this, &asyncRequestCommunityInfoTask, "asyncCommunityInfoLoaded");
  arg.communityId = id;
  arg.importing = importing;
  arg.tryDatabase = tryDatabase;
  core::tasks::start(*threadpool_, std::move(arg));
}

// A reported error or a community without an id ends in communityLoadDataFailed. Malformed input,
// such as a missing "communityId" or "response", raises instead and is only logged, with no event.
void Service::asyncCommunityInfoLoaded(const std::string& communityIdAndRpcResponse) {
  backend::guarded(
      [&] {
        const JsonNode parsed = backend::readJsonValue(communityIdAndRpcResponse);
        const std::string communityId = core::json::reqText(parsed, "communityId");
        auto failed = [&](CommunityDto community) {
          auto args = std::make_shared<CommunityArgs>();
          args->community = std::move(community);
          args->communityId = communityId;
          args->error = "Couldn't find community info";
          backend::emit(*events_, communityLoadDataFailed, args);
        };
        // A successful reply carries an empty "error", so only a non-empty text counts as failure;
        // an absent or null member passes as well.
        if (const JsonNode* error = member(parsed, "error");
            error != nullptr && !error->is_null()) {
          const std::string text = core::json::textOf(*error);
          if (!text.empty()) {
            LOG_ERROR(topics::communityService, "Error requesting community info", "msg", text);
            return failed(CommunityDto{});
          }
        }
        CommunityDto community = toCommunityDto(required(required(parsed, "response"), "result"));
        // A result without an id means nothing was found. The requested id is filled in so that
        // the failure event still tells listeners which community it concerns.
        if (community.id.empty()) {
          community.id = communityId;
          return failed(std::move(community));
        }
        // The false says the data is not from the directory, so the cached directory flags survive
        // the merge.
        storeFetched(community, false);
        // Read back because storeFetched may have kept the cached description or merged in client
        // state; the events must show what is stored, not the raw reply.
        community = getCommunityById(community.id);
        LOG_DEBUG(topics::communityService, "asyncRequestCommunityInfoTask finished", "communityId",
                  communityId, "communityName", community.name);
        auto args = std::make_shared<CommunityArgs>();
        // Copied, not moved, because the same community is moved into the communityUpdated
        // arguments further down.
        args->community = community;
        if (core::json::optBool(parsed, "importing")) backend::emit(*events_, communityImported, args);
        backend::emit(*events_, communityDataImported, args);
        auto updated = std::make_shared<CommunitiesArgs>();
        updated->communities.push_back(std::move(community));
        backend::emit(*events_, communityUpdated, updated);
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::communityService, "Error requesting community info", "msg", text);
      });
}

namespace {

// Either text is enough; a community counts as undescribed only when both are empty.
bool described(const CommunityDto& community) {
  return !community.name.empty() || !community.description.empty();
}

}  // namespace

// Merges a fetched community into the cache without losing what the reply lacks. For example, a
// fetch with an empty name and description leaves a cached, named community as it was, while the
// same data from the directory changes only its two directory flags.
void Service::storeFetched(CommunityDto community, bool fromDirectory) {
  const CommunityDto* cached = find(community.id);
  if (cached == nullptr) return store(std::move(community));
  if (!described(community) && described(*cached)) {
    if (!fromDirectory) return;
    CommunityDto kept = *cached;
    kept.listedInDirectory = community.listedInDirectory;
    kept.featuredInDirectory = community.featuredInDirectory;
    return store(std::move(kept));
  }
  // Settings are taken from the cache, not from the fetched data. Reading through the cached
  // pointer has to come before store, which may replace what it points to.
  community.settings = cached->settings;
  keepClientState(community, *cached, fromDirectory);
  store(std::move(community));
}

// Carries over the four lists of join requests held in the cache, replacing whatever the fetched
// community has in them. The directory flags are kept only for a direct fetch; data from the
// directory brings its own.
void Service::keepClientState(CommunityDto& fetched, const CommunityDto& cached,
                              bool fromDirectory) {
  fetched.pendingRequestsToJoin = cached.pendingRequestsToJoin;
  fetched.declinedRequestsToJoin = cached.declinedRequestsToJoin;
  fetched.canceledRequestsToJoin = cached.canceledRequestsToJoin;
  fetched.waitingForSharedAddressesRequestsToJoin = cached.waitingForSharedAddressesRequestsToJoin;
  if (!fromDirectory) {
    fetched.listedInDirectory = cached.listedInDirectory;
    fetched.featuredInDirectory = cached.featuredInDirectory;
  }
}

}  // namespace services::community
