// The directory of curated communities, loaded on a worker into the cache, and the
// descriptions of communities that arrive later ("community.found").
#include <algorithm>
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
#include "services/community/dto/curated_communities.h"
#include "services/community/join_events.h"
#include "services/community/service.h"
#include "services/community/task_args.h"

namespace services::community {

namespace topics = core::logging::topics;
using core::json::JsonNode;
using core::json::member;
using core::json::required;

namespace {

// {"response", "error": ""}, or {"error"}.
void asyncLoadCuratedCommunitiesTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncLoadCuratedCommunitiesTaskArg(argEncoded);
  // Without a decoded argument there is nothing to address an answer to, so the task ends without
  // one.
  if (!arg) return;
  finishCommunityCall(*arg, JsonNode::object(), "curatedCommunities", JsonNode::array());
}

// The directory's list: the described communities, then those known only by id, each listed
// and featured when the reply names it so. Raises for a reply it cannot read.
std::vector<CommunityDto> readDirectory(const JsonNode& result) {
  CuratedCommunitiesDto directory = toCuratedCommunitiesDto(result);
  // Only the described communities are moved out; the unknown and featured ids are still read from
  // the directory below.
  std::vector<CommunityDto> list = std::move(directory.communities);
  for (std::string& id : directory.unknownCommunities) {
    // Nothing but the id is filled in here; handleCommunityFound deals with the description when
    // it arrives.
    CommunityDto& community = list.emplace_back();
    community.id = std::move(id);
  }
  const auto& featured = directory.contractFeaturedCommunities;
  for (auto& community : list) {
    community.listedInDirectory = true;
    // Featured is a lookup by id: with featured ids {"b"} and a list of "a" and "b", both are
    // listed and only "b" is featured. A featured id that is not in the list adds no entry.
    community.featuredInDirectory =
        std::find(featured.begin(), featured.end(), community.id) != featured.end();
  }
  return list;
}

// One missing text is enough: a community with a name but no description still counts as
// undescribed.
bool idOnly(const CommunityDto& community) {
  return community.name.empty() || community.description.empty();
}

}  // namespace

// The loading event goes out before any work is queued, so it precedes the loaded or failed event
// of the same request.
void Service::asyncLoadCuratedCommunities() {
  backend::emit(*events_, curatedCommunitiesLoading);
  backend::guardedLog(topics::communityService, "Error loading curated communities", [&] {
    if (!threadpool_) return;
    // The worker's answer comes back by the method name in this string, so renaming
    // onAsyncLoadCuratedCommunitiesDone means changing it here too.
    core::tasks::start(*threadpool_, dispatch::taskArgFor<AsyncLoadCuratedCommunitiesTaskArg>(
                                         *this, &asyncLoadCuratedCommunitiesTask,
                                         "onAsyncLoadCuratedCommunitiesDone"));
  });
}

void Service::onAsyncLoadCuratedCommunitiesDone(const std::string& response) {
  backend::guarded(
      [&] {
        const JsonNode parsed = backend::readJsonValue(response);
        if (const JsonNode* error = member(parsed, "error");
            error != nullptr && !error->is_null()) {
          const std::string text = core::json::textOf(*error);
          // The worker sends an empty error text on success, so the presence of the key alone does
          // not mean failure.
          if (!text.empty()) {
            LOG_ERROR(topics::communityService, "Error loading curated communities", "msg", text);
            backend::emit(*events_, curatedCommunitiesLoadingFailed);
            return;
          }
        }
        // The whole reply is converted before the first store. A missing key or unreadable entry
        // throws here, which leaves the cache as it was and emits the failed event.
        std::vector<CommunityDto> list =
            readDirectory(required(required(parsed, "response"), "result"));
        // Must come before the list is moved into the event arguments.
        for (const auto& community : list) storeFetched(community, true);
        auto args = std::make_shared<CommunitiesArgs>();
        args->communities = std::move(list);
        backend::emit(*events_, curatedCommunitiesLoaded, args);
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::communityService, "error loading curated communities: ", "errMsg", text);
        backend::emit(*events_, curatedCommunitiesLoadingFailed);
      });
}

void Service::handleCommunityFound(const CommunityDto& community) {
  const CommunityDto* cached = find(community.id);
  // Worked out before storeFetched, which may replace the entry and leave `cached` pointing at old
  // data. Afterwards the gap would be filled and could no longer be detected.
  const bool wasDirectoryIdOnly = cached != nullptr && cached->listedInDirectory && idOnly(*cached);
  storeFetched(community, false);
  auto args = std::make_shared<CommunityArgs>();
  // Read back from the cache so that listeners get the stored state, not the bare community that
  // was passed in.
  args->community = getCommunityById(community.id);
  // Extra event for a directory entry that had lacked its name or description. Once the cached
  // entry has both, a further arrival emits only communityDataImported.
  if (wasDirectoryIdOnly) backend::emit(*events_, curatedCommunityFound, args);
  backend::emit(*events_, communityDataImported, args);
}

}  // namespace services::community
