#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/rpc.h"
#include "backend/subscriptions.h"
#include "dispatch/qobject_base.h"
#include "services/chat/dto/activity_center_notification.h"
#include "services/community/channel_index.h"
#include "services/community/dto/community.h"
#include "services/community/dto/sign_params.h"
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
namespace backend::signals {
struct MessageSignal;
}

namespace services::community {

// The client's one store of communities: every community the backend reported, by id, in the
// order the backend first gave them, with the requests to join and settings the load attached.
// Records go in and out by value. It loads every community after login ("communityDataLoaded"),
// merges the communities the backend reports in "messages.new" and turns the differences into
// community events, files the requests to join that others send (and the administrator's
// answers to them), and tracks the history-archive downloads. A QObject ("Service") so that its
// tasks report to its slots; UI thread only, the tasks run on the pool.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool,
          std::shared_ptr<chat::Service> chatService,
          std::shared_ptr<activity_center::Service> activityCenterService,
          std::shared_ptr<message::Service> messageService);

  // After login, once: subscribes to the community signals and events (for the service's
  // lifetime) and posts the loading of every community.
  void init();
  ~Service() override;
  // Drops the subscriptions, then releases the QObject.
  void release() override;

  // The text read as one JSON value: null gives none, an object its "code" and "message";
  // anything else raises the reader's error.
  static std::shared_ptr<backend::RpcError> decodeRpcError(std::string_view text);

  // A copy of the cached record; the empty community for the empty id or one not cached.
  CommunityDto getCommunityById(std::string_view communityId) const;
  // The same record without a copy, for a reader that asks nothing else of the service while it
  // holds it: the reference lasts until the cache next changes.
  const CommunityDto& peekCommunityById(std::string_view communityId) const;
  // Every cached record, in cache order.
  std::vector<CommunityDto> getAllCommunities() const;
  // The same records without a copy, on the terms of `peekCommunityById`.
  const std::vector<CommunityDto>& peekAllCommunities() const { return communities_; }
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

  // ---- joining: info requests, the join check, own requests, the directory ----
  // The wall clock the information requests' interval is measured on (the system clock unless
  // a test sets another).
  using WallClock = std::function<std::chrono::system_clock::time_point()>;
  void setWallClock(WallClock clock) { wallClock_ = std::move(clock); }
  // Posts the join check; "checkPermissionsToJoinResponse" or "checkPermissionsToJoinFailed".
  void asyncCheckPermissionsToJoin(std::string_view communityId,
                                   const std::vector<std::string>& addresses);
  // The messages each address must sign; empty (after the failure event) on failure.
  std::vector<SignParams> generateJoiningCommunityRequestsForSigning(
      std::string_view memberPubKey, std::string_view communityId,
      const std::vector<std::string>& addressesToReveal);
  std::vector<SignParams> generateEditCommunityRequestsForSigning(
      std::string_view memberPubKey, std::string_view communityId,
      const std::vector<std::string>& addressesToReveal);
  void asyncRequestToJoinCommunity(std::string_view communityId, std::string_view ensName,
                                   const std::vector<std::string>& addressesToShare,
                                   std::string_view airdropAddress,
                                   const std::vector<std::string>& signatures);
  void asyncEditSharedAddresses(std::string_view communityId,
                                const std::vector<std::string>& addressesToShare,
                                std::string_view airdropAddress,
                                const std::vector<std::string>& signatures);
  void cancelRequestToJoinCommunity(std::string_view communityId);
  // Slots too: whether the user's own request waits in the community's lists.
  bool isMyCommunityRequestPending(const std::string& communityId);
  bool waitingOnNewCommunityOwnerToConfirmRequestToRejoin(const std::string& communityId);
  void asyncGetRevealedAccountsForMember(std::string_view communityId,
                                         std::string_view memberPubkey);
  // "curatedCommunitiesLoading", then the directory arrives in the cache.
  void asyncLoadCuratedCommunities();

  // The history-archive import runs slowly while the window has the focus, fast otherwise.
  // Failures are logged, never raised.
  void slowdownArchivesImport();
  void speedupArchivesImport();
  // Post the request; the revealed accounts arrive as "communityMembersRevealedAccountsLoaded",
  // a re-evaluation's failure only as a log line.
  void asyncGetRevealedAccountsForAllMembers(std::string_view communityId);
  void asyncReevaluateCommunityMembersPermissions(std::string_view communityId);

  // ---- updates reported in "messages.new" ----
  // Every community of the update, in order, merged into the cache with the events its
  // differences give.
  void handleCommunityUpdates(const std::vector<CommunityDto>& communities,
                              const std::vector<std::string>& removedChats);
  // The cached record's request lists carried over to `community` (a pending request whose
  // sender became a member leaves with "communityMemberStatusChanged" Accepted), which then
  // replaces the cached one. KeyError for an id not cached.
  void updatePendingRequestsToJoin(CommunityDto& community);
  // The reorder and rename events of the categories both records hold.
  void handleCategoryChanges(const CommunityDto& community, const CommunityDto& prev);

  // ---- requests to join from others ----
  // Post the administrator's answer; the outcome comes as events. A request in neither the
  // pending nor the declined list is logged and nothing is sent.
  void asyncAcceptRequestToJoinCommunity(std::string_view communityId, std::string_view requestId);
  void asyncDeclineRequestToJoinCommunity(std::string_view communityId, std::string_view requestId);
  // RpcException "Community request not found: <id>" for a request in neither list.
  std::string getUserPubKeyFromPendingRequest(std::string_view communityId,
                                              std::string_view requestId) const;
  // Moves the request between the lists for its new state and takes the members of
  // `updatedCommunity`; false when nothing was written. RpcException for a request in no list.
  bool updateMembershipRequestToNewState(std::string_view communityId, std::string_view requestId,
                                         const CommunityDto& updatedCommunity,
                                         RequestToJoinState newState);
  int getPendingRequestIndex(std::string_view communityId, std::string_view requestId) const;
  int getDeclinedRequestIndex(std::string_view communityId, std::string_view requestId) const;
  int getWaitingForSharedAddressesRequestIndex(std::string_view communityId,
                                               std::string_view requestId) const;
  // Requests the backend reported, filed in their communities' lists.
  void handleMembershipRequest(const std::vector<CommunityMembershipRequestDto>& requests);
  // A declined membership notification declines the request it names.
  void reconcileMembershipRequestFromNotification(
      const chat::ActivityCenterNotificationDto& notification);

  // ---- administration (service_admin.cpp) ----
  // Each makes one backend call and logs its failure; the outcome shows as events.
  void createCommunity(std::string_view name, std::string_view description,
                       std::string_view introMessage, std::string_view outroMessage, int access,
                       std::string_view color, std::string_view tags, std::string_view imageUrl,
                       int aX, int aY, int bX, int bY, bool historyArchiveSupportEnabled,
                       bool pinMessageAllMembersEnabled, std::string_view bannerJsonStr);
  void editCommunity(std::string_view id, std::string_view name, std::string_view description,
                     std::string_view introMessage, std::string_view outroMessage, int access,
                     std::string_view color, std::string_view tags, std::string_view logoJsonStr,
                     std::string_view bannerJsonStr, bool historyArchiveSupportEnabled,
                     bool pinMessageAllMembersEnabled);
  void leaveCommunity(std::string_view communityId);
  // Mute types 1..7 (7: not muted); any other is refused before the call.
  void setCommunityMuted(std::string_view communityId, int mutedType);
  void markAllReadInCommunity(std::string_view communityId);
  // The export is a secret: never logged. Empty on failure.
  std::string exportCommunity(std::string_view communityId);
  void promoteSelfToControlNode(std::string_view communityId);
  std::string getCommunityPublicKeyFromPrivateKey(std::string_view communityPrivateKey);
  bool isDisplayNameDupeOfCommunityMember(std::string_view displayName);
  // Empty on success, else "Error sharing community: " and the failure.
  std::string shareCommunityToUsers(std::string_view communityId, std::string_view pubKeysJson,
                                    std::string_view inviteMessage);
  std::string shareCommunityUrlWithChatKey(std::string_view communityId);
  std::string shareCommunityUrlWithData(std::string_view communityId);
  std::string shareCommunityChannelUrlWithChatKey(std::string_view communityId,
                                                  std::string_view chatId);
  std::string shareCommunityChannelUrlWithData(std::string_view communityId,
                                               std::string_view chatId);

  // ---- channels (service_channels.cpp) ----
  std::vector<chat::ChatDto> getCommunityChats(std::string_view communityId,
                                               std::string_view categoryId) const;
  std::vector<chat::ChatDto> getAllCommunityChats(std::string_view communityId) const;
  static int findIndexById(std::string_view id, const std::vector<chat::ChatDto>& chats);
  void createCommunityChannel(std::string_view communityId, std::string_view name,
                              std::string_view description, std::string_view emoji,
                              std::string_view color, std::string_view categoryId,
                              bool viewersCanPostReactions, bool hideIfPermissionsNotMet);
  void editCommunityChannel(std::string_view communityId, std::string_view channelId,
                            std::string_view name, std::string_view description,
                            std::string_view emoji, std::string_view color,
                            std::string_view categoryId, int position, bool viewersCanPostReactions,
                            bool hideIfPermissionsNotMet);
  void deleteCommunityChat(std::string_view communityId, std::string_view chatId);
  void reorderCommunityChat(std::string_view communityId, std::string_view categoryId,
                            std::string_view chatId, int position);

  // ---- categories (service_categories.cpp) ----
  chat::Category getCategoryById(std::string_view communityId, std::string_view categoryId) const;
  static int findIndexById(std::string_view id, const std::vector<chat::Category>& categories);
  bool categoryHasUnreadMessages(std::string_view communityId, std::string_view categoryId) const;
  // The cached community's first channel with that id, or null; on the terms of
  // `peekCommunityById`.
  const chat::ChatDto* peekCommunityChannel(std::string_view communityId,
                                            std::string_view chatId) const;
  void createCommunityCategory(std::string_view communityId, std::string_view name,
                               const std::vector<std::string>& channels);
  void editCommunityCategory(std::string_view communityId, std::string_view categoryId,
                             std::string_view name, const std::vector<std::string>& channels);
  void deleteCommunityCategory(std::string_view communityId, std::string_view categoryId);
  void reorderCommunityCategories(std::string_view communityId, std::string_view categoryId,
                                  int position);
  void muteCategory(std::string_view communityId, std::string_view categoryId, int interval);
  void unmuteCategory(std::string_view communityId, std::string_view categoryId);
  void toggleCollapsedCommunityCategoryAsync(std::string_view communityId,
                                             std::string_view categoryId, bool collapsed);

  // ---- token permissions (service_permissions.cpp) ----
  void createOrEditCommunityTokenPermission(std::string_view communityId,
                                            const CommunityTokenPermissionDto& tokenPermission);
  void deleteCommunityTokenPermission(std::string_view communityId, std::string_view permissionId);

  // ---- metrics (service_metrics.cpp) ----
  // Posted; the result replaces the community's entry and "communityMetricsUpdated" follows.
  void collectCommunityMetrics(std::string_view communityId, CommunityMetricsType metricsType,
                               const core::json::JsonNode& intervals);
  const std::map<std::string, CommunityMetricsDto>& communityMetrics() const {
    return communityMetrics_;
  }

  // ---- Discord import (service_discord.cpp) ----
  // The outcome of each comes as the backend's signals, relayed as events.
  void requestExtractDiscordChannelsAndCategories(const std::vector<std::string>& filesToImport);
  void requestImportDiscordCommunity(std::string_view name, std::string_view description,
                                     std::string_view introMessage, std::string_view outroMessage,
                                     int access, std::string_view color, std::string_view tags,
                                     std::string_view imageUrl, int aX, int aY, int bX, int bY,
                                     bool historyArchiveSupportEnabled,
                                     bool pinMessageAllMembersEnabled,
                                     const std::vector<std::string>& filesToImport,
                                     std::int64_t fromTimestamp);
  void requestImportDiscordChannel(std::string_view name, std::string_view discordChannelId,
                                   std::string_view communityId, std::string_view description,
                                   std::string_view color, std::string_view emoji,
                                   const std::vector<std::string>& filesToImport,
                                   std::int64_t fromTimestamp);
  void requestCancelDiscordCommunityImport(std::string_view communityId);
  void requestCancelDiscordChannelImport(std::string_view channelId);

  // ---- member actions (service_members.cpp) ----
  // Posted; the member's new state comes as "communityMemberStatusChanged".
  void removeUserFromCommunity(std::string_view communityId, std::string_view pubKey);
  void banUserFromCommunity(std::string_view communityId, std::string_view pubKey,
                            bool deleteAllMessages);
  void unbanUserFromCommunity(std::string_view communityId, std::string_view pubKey);

  // ---- history archives ----
  const std::set<std::string>& historyArchiveDownloadTaskCommunityIds() const {
    return historyArchiveDownloadTaskCommunityIds_;
  }

  // ---- slots ----
  void asyncCommunitiesDataLoaded(const std::string& response);
  void onAsyncCollapseCategoryDone(const std::string& rpcResponse);
  void asyncCommunityMetricsLoaded(const std::string& rpcResponse);
  void onAsyncAcceptRequestToJoinCommunityDone(const std::string& response);
  void onAsyncDeclineRequestToJoinCommunityDone(const std::string& response);
  void onAsyncCommunityMemberActionCompleted(const std::string& response);
  void onAsyncGetRevealedAccountsForAllMembersCompleted(const std::string& response);
  void onAsyncReevaluateCommunityMembersPermissionsCompleted(const std::string& response);
  void asyncCommunityInfoLoaded(const std::string& communityIdAndRpcResponse);
  void onAsyncCheckPermissionsToJoinDone(const std::string& rpcResponse);
  void onAsyncRequestToJoinCommunityDone(const std::string& communityIdAndRpcResponse);
  void onAsyncEditSharedAddressesDone(const std::string& communityIdAndRpcResponse);
  void onAsyncLoadCuratedCommunitiesDone(const std::string& response);
  void onAsyncGetRevealedAccountsForMemberCompleted(const std::string& response);

 private:
  // Channel moves a category reply reports ("chatsModified"), applied to the cache; the chat
  // service's records of the listed ones updated and given back.
  std::vector<chat::ChatDto> applyChannelChanges(std::string_view communityId,
                                                 const core::json::JsonNode& changes,
                                                 bool creation);
  // Stores the record under its id: a new id goes last, a known one is replaced in place.
  void store(CommunityDto community);
  // The cached record, to change (its channel index is dropped), or null.
  CommunityDto* find(std::string_view communityId);
  void applyRequestsToJoin(const core::json::JsonNode& requests);
  void subscribe();
  void subscribeDiscordImport();
  void postRequestAnswer(bool accept, std::string_view communityId, std::string_view requestId);
  void handleMessagesSignal(const backend::signals::MessageSignal& signal);
  void handleCommunityUpdate(const CommunityDto& community,
                             const std::vector<std::string>& removedChats);
  void emitKnownCommunityChanges(const CommunityDto& community, const CommunityDto& prev,
                                 const std::vector<std::string>& removedChats);
  void emitChannelChanges(const CommunityDto& community, const CommunityDto& prev,
                          const std::vector<std::string>& removedChats);
  void emitTokenPermissionChanges(const CommunityDto& community, const CommunityDto& prev);
  void emitOwnMembershipChanges(const CommunityDto& community, const CommunityDto& prev);
  void emitStatus(std::string_view communityId, std::string_view pubKey,
                  core::types::MembershipRequestState state);
  void onImportingHistoryArchiveMessages(const std::string& communityId);
  void onDownloadingHistoryArchivesFinished(const std::string& communityId);
  int requestIndex(std::string_view communityId, std::string_view requestId,
                   std::vector<CommunityMembershipRequestDto> CommunityDto::*list) const;
  // The spectated community's channels the chat service lacks: added, their first messages
  // asked for.
  void addSpectatedChannels(const CommunityDto& community);
  // A fetched, found or directory record stored over the cached one: the cached settings and
  // request lists stay, an id-only record never replaces a described one.
  void storeFetched(CommunityDto community, bool keepDirectoryFlags);
  // What the client learnt of a cached community that a fetched record does not carry: the
  // requests to join (the user's own pending one among them) and, unless the record comes
  // from the directory, its place there.
  static void keepClientState(CommunityDto& fetched, const CommunityDto& cached,
                              bool fromDirectory);
  std::vector<SignParams> generateRequestsForSigning(bool edit, std::string_view memberPubKey,
                                                     std::string_view communityId,
                                                     const std::vector<std::string>& addresses);
  bool recordOwnRequests(const core::json::JsonNode& result);
  void handleCommunityFound(const CommunityDto& community);

  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<chat::Service> chatService_;
  std::shared_ptr<activity_center::Service> activityCenterService_;
  std::shared_ptr<message::Service> messageService_;
  std::string communityTags_;
  std::vector<CommunityDto> communities_;
  std::unordered_map<std::string, std::size_t> indexById_;
  std::set<std::string> historyArchiveDownloadTaskCommunityIds_;
  std::map<std::string, CommunityMetricsDto> communityMetrics_;
  const CommunityDto emptyCommunity_;
  // When the last information request for each community was posted (wall clock).
  std::unordered_map<std::string, std::chrono::system_clock::time_point> communityInfoRequests_;
  WallClock wallClock_ = [] { return std::chrono::system_clock::now(); };
  const chat::Category emptyCategory_;
  // The channels of the cached communities by id, and their unread categories.
  mutable ChannelIndex channelIndex_{communities_, chatService_.get()};
  std::size_t unreadWatch_ = 0;
  backend::Subscriptions subscriptions_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<chat::Service> chatService,
                                    std::shared_ptr<activity_center::Service> activityCenterService,
                                    std::shared_ptr<message::Service> messageService);

}  // namespace services::community
