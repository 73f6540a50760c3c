#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backend/event_emitter.h"
#include "dispatch/qobject_base.h"
#include "services/community/dto/community.h"
#include "services/community/event_args.h"

namespace core::tasks {
class ThreadPool;
}
namespace services::chat {
class Service;
}
namespace services::activity_center {
class Service;
}
namespace services::message {
class Service;
}

namespace services::community {

// The client's one store of communities: every community the backend reported, by id, in the
// order the backend first gave them, with the requests to join and settings the load attached.
// Records go in and out by value. For now it loads every community after login
// ("communityDataLoaded") and spectates one; the update signals and the other community
// operations join it with their screens. A QObject ("Service") so that its tasks report to its
// slots; UI thread only, the loading runs on the pool.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool,
          std::shared_ptr<chat::Service> chatService,
          std::shared_ptr<activity_center::Service> activityCenterService,
          std::shared_ptr<message::Service> messageService);

  // After login, once: posts the loading of every community.
  void init();

  // A copy of the cached record; the empty community for the empty id or one not cached.
  CommunityDto getCommunityById(std::string_view communityId) const;
  // Every cached record, in cache order.
  std::vector<CommunityDto> getAllCommunities() const;
  const std::string& communityTags() const { return communityTags_; }

  // Has the backend follow the community without joining; caches it and announces
  // "communityUpdated" then "communitySpectated". Nothing for one already spectated, or joined
  // as a member. Failures are logged, never raised.
  void spectateCommunity(std::string_view communityId);

  // Fetches one community by id for the cache, unless a request for it was posted less than
  // `requiredTimeSinceLastRequest` ago; "communityDataImported" (or "communityLoadDataFailed")
  // answers.
  void requestCommunityInfo(std::string_view communityId, bool importing, bool tryDatabase,
                            std::chrono::nanoseconds requiredTimeSinceLastRequest);

  // The history-archive import runs slowly while the window has the focus, fast otherwise.
  // Failures are logged, never raised.
  void slowdownArchivesImport();
  void speedupArchivesImport();
  // Post the request; the revealed accounts arrive as "communityMembersRevealedAccountsLoaded",
  // a re-evaluation's failure only as a log line.
  void asyncGetRevealedAccountsForAllMembers(std::string_view communityId);
  void asyncReevaluateCommunityMembersPermissions(std::string_view communityId);

  // ---- slots ----
  void asyncCommunitiesDataLoaded(const std::string& response);
  void onAsyncGetRevealedAccountsForAllMembersCompleted(const std::string& response);
  void onAsyncReevaluateCommunityMembersPermissionsCompleted(const std::string& response);
  void asyncCommunityInfoLoaded(const std::string& communityIdAndRpcResponse);

 private:
  // Stores the record under its id: a new id goes last, a known one is replaced in place.
  void store(CommunityDto community);
  CommunityDto* find(std::string_view communityId);
  void applyRequestsToJoin(const core::json::JsonNode& requests);
  // The spectated community's channels the chat service lacks: added, their first messages
  // asked for.
  void addSpectatedChannels(const CommunityDto& community);

  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<chat::Service> chatService_;
  std::shared_ptr<activity_center::Service> activityCenterService_;
  std::shared_ptr<message::Service> messageService_;
  std::string communityTags_;
  std::vector<CommunityDto> communities_;
  std::unordered_map<std::string, std::size_t> indexById_;
  const CommunityDto emptyCommunity_;
  // When the last information request for each community was posted (wall clock).
  std::unordered_map<std::string, std::chrono::system_clock::time_point> communityInfoRequests_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<chat::Service> chatService,
                                    std::shared_ptr<activity_center::Service> activityCenterService,
                                    std::shared_ptr<message::Service> messageService);

}  // namespace services::community
