// The community service's subscriptions: the backend's community signals and the
// notification events, the "messages.new" handler, and the history-archive tracking.
#include <exception>

#include "backend/backend_calls.h"
#include "backend/signals/signal_event.h"
#include "core/json/kept_list.h"
#include "core/logging/log.h"
#include "services/activity_center/event_args.h"
#include "services/community/join_events.h"
#include "services/community/service.h"

namespace services::community {

namespace signals = backend::signals;
using core::json::JsonNode;
using signals::signalEvent;
using signals::SignalType;

// Connects the service to its signals and events. The handlers capture this, so the subscriptions
// must not outlive the service.
void Service::subscribe() {
  // In this order.
  subscriptions_.on(
      signalEvent<SignalType::CommunityFound>,
      [this](const signals::CommunitySignal& signal) { handleCommunityFound(signal.community); });
  subscriptions_.on(signalEvent<SignalType::CuratedCommunitiesUpdate>,
                    [this](const signals::CuratedCommunitiesSignal& signal) {
                      // Passed on as received; this handler does not change the cached
                      // communities.
                      auto args = std::make_shared<CommunitiesArgs>();
                      args->communities = signal.communities;
                      backend::emit(*events_, curatedCommunitiesUpdated, args);
                    });
  subscriptions_.on(signalEvent<SignalType::MessagesNew>,
                    [this](const signals::MessageSignal& signal) { handleMessagesSignal(signal); });
  subscriptions_.on<backend::RawActivityCenterNotificationsArgs>(
      backend::parseRawActivityCenterNotifications,
      [this](const backend::RawActivityCenterNotificationsArgs& args) {
        const JsonNode& raw = args.activityCenterNotifications;
        // Anything but an array, null included, carries no notifications and is ignored.
        if (!raw.is_array()) return;
        // A notification that cannot be read is left out: it must not fail the reply (a join,
        // a leave) that carried it.
        std::vector<std::shared_ptr<chat::ActivityCenterNotificationDto>> notifications;
        core::json::readKeptList(
            raw, notifications,
            {core::logging::topics::communityService, "parseRawActivityCenterNotifications",
             "activityCenterNotifications"},
            core::json::throughTree(chat::toActivityCenterNotificationDto));
        // The list is read completely before the first reconciliation starts. Empty pointers are
        // skipped.
        for (const auto& notification : notifications)
          if (notification) reconcileMembershipRequestFromNotification(*notification);
      });
  // Notifications come in here already parsed. A decline that arrives by this way and by another
  // is reported once, since the second update finds it recorded.
  subscriptions_.on<activity_center::ActivityCenterNotificationsArgs>(
      activity_center::activityCenterNotificationsReceived,
      [this](const activity_center::ActivityCenterNotificationsArgs& args) {
        for (const auto& notification : args.activityCenterNotifications)
          if (notification) reconcileMembershipRequestFromNotification(*notification);
      });
  subscribeDiscordImport();
  subscriptions_.on(signalEvent<SignalType::CommunityImportingHistoryArchiveMessages>,
                    [this](const signals::HistoryArchivesSignal& signal) {
                      onImportingHistoryArchiveMessages(signal.communityId);
                    });
  subscriptions_.on(signalEvent<SignalType::CommunityDownloadingHistoryArchivesFinished>,
                    [this](const signals::HistoryArchivesSignal& signal) {
                      onDownloadingHistoryArchivesFinished(signal.communityId);
                    });
  subscriptions_.on(signalEvent<SignalType::CommunityMemberReevaluationStatus>,
                    [this](const signals::CommunityMemberReevaluationStatusSignal& signal) {
                      auto args = std::make_shared<CommunityMemberReevaluationStatusArgs>();
                      args->communityId = signal.communityId;
                      args->status = signal.status;
                      backend::emit(*events_, communityMemberReevaluationStatus, args);
                    });
}

// The order matters. Requests go first because a declined notification has an effect only on a
// request that is already listed: if one signal brings a pending request and its decline, the
// request is added and then moved to the declined list. The other way round, the notification
// would find nothing and be dropped. Settings come last, after the community updates, because they
// apply only to communities in the cache.
void Service::handleMessagesSignal(const signals::MessageSignal& signal) {
  if (!signal.membershipRequests.empty()) handleMembershipRequest(signal.membershipRequests);
  for (const auto& notification : signal.activityCenterNotifications)
    if (notification) reconcileMembershipRequestFromNotification(*notification);
  if (!signal.communities.empty()) handleCommunityUpdates(signal.communities, signal.removedChats);
  for (const auto& settings : signal.communitiesSettings) {
    CommunityDto* cached = find(settings.id);
    if (cached == nullptr) continue;
    // Kept for a community the user has not joined as well; the edited event below is for joined
    // ones only.
    cached->settings = settings;
    if (!cached->joined) continue;
    auto args = std::make_shared<CommunityArgs>();
    args->community = *cached;
    backend::emit(*events_, communityEdited, args);
  }
}

void Service::onImportingHistoryArchiveMessages(const std::string& communityId) {
  // The insert reports whether the id is new. A repeated signal for a community that is still
  // being tracked stops here, so the start is announced once per download.
  if (!historyArchiveDownloadTaskCommunityIds_.insert(communityId).second) return;
  auto args = std::make_shared<CommunityIdArgs>();
  args->communityId = communityId;
  backend::emit(*events_, communityHistoryArchivesDownloadStarted, args);
}

// If A and B are both tracked and A finishes, the set still holds B and nothing is sent. When B
// finishes the set is empty and the event goes out with B's id, so A gets no finished event of its
// own.
void Service::onDownloadingHistoryArchivesFinished(const std::string& communityId) {
  // An id that was not tracked, or has already finished, ends here. Without this check a stray
  // signal would announce an end while the set is empty.
  if (historyArchiveDownloadTaskCommunityIds_.erase(communityId) == 0) return;
  // Announced once, for the community whose download ended last.
  if (!historyArchiveDownloadTaskCommunityIds_.empty()) return;
  auto args = std::make_shared<CommunityIdArgs>();
  args->communityId = communityId;
  backend::emit(*events_, communityHistoryArchivesDownloadFinished, args);
}

}  // namespace services::community
