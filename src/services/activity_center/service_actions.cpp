// The user's actions on notifications: one backend call each, then the events that let the
// screens follow, "activityCenterNotificationsCountMayChanged" last. A failed call emits nothing.
#include <utility>

#include "backend/guarded.h"
#include "core/json/reading.h"
#include "services/activity_center/event_args.h"
#include "services/activity_center/service.h"
#include "services/chat/event_args.h"
#include "services/chat/service.h"
#include "services/message/dto/seen_unseen_messages.h"
#include "services/message/event_args.h"

namespace services::activity_center {

namespace topics = core::logging::topics;
using backend::guardedLog;
using core::json::JsonNode;
using core::json::member;

namespace {

// The call takes one parameter that is itself a list, hence the two levels: ids a and b become
// [["a","b"]], not ["a","b"].
JsonNode idList(const std::vector<std::string>& ids) {
  JsonNode list = ids;
  return JsonNode::array({std::move(list)});
}

backend::RpcResponse call(std::string_view method, const std::vector<std::string>& ids) {
  return backend::callPrivateRPC(method, idList(ids));
}

// Works for any record with a notificationIds member. The list is taken by value, so a caller that
// passes a named list keeps its own and can use it again.
template <class Args>
std::shared_ptr<Args> idsArgs(std::vector<std::string> ids) {
  auto args = std::make_shared<Args>();
  args->notificationIds = std::move(ids);
  return args;
}

// Copies the id into the record, which may outlive the text the view points to.
std::shared_ptr<ActivityCenterNotificationIdArgs> idArgs(std::string_view id) {
  auto args = std::make_shared<ActivityCenterNotificationIdArgs>();
  args->notificationId = std::string(id);
  return args;
}

}  // namespace

void Service::onActivityCenterStateUpdated(const backend::RpcResponse& response) {
  const JsonNode* state = member(response.result, "activityCenterState");
  // A reply without the state is normal and simply emits no event; the calling action goes on with
  // its own events.
  if (state == nullptr) return;
  const JsonNode& hasSeen =
      core::json::required(core::json::objectOf(*state, "activityCenterState"), "hasSeen");
  auto args = std::make_shared<ActivityCenterNotificationHasUnseenArgs>();
  // Only a boolean true in hasSeen clears the flag. A hasSeen of false or null gives hasUnseen
  // true, so an unclear answer shows the mark and does not hide it.
  args->hasUnseen = !(hasSeen.is_boolean() && hasSeen.get<bool>());
  backend::emit(*events_, activityCenterNotificationsHasUnseenUpdated, args);
}

void Service::emitMarkedAsRead(const backend::RpcResponse& response, bool allMessagesMarked,
                               const std::vector<std::string>& ids) {
  const JsonNode* seen = member(response.result, "seenAndUnseenMessages");
  // No list means no chat messages were affected, so nothing is emitted and the action continues.
  if (seen == nullptr || !seen->is_array()) return;
  for (const JsonNode& element : *seen) {
    const auto counts = message::toSeenUnseenMessagesDto(element);
    auto args = std::make_shared<message::MessagesMarkedAsReadArgs>();
    args->chatId = counts.chatId;
    args->allMessagesMarked = allMessagesMarked;
    // When everything was marked, the flag says it all, and the ids and counts keep the record's
    // defaults.
    if (!allMessagesMarked) {
      // Every chat's event carries the whole id list of the action, whereas the two counts belong
      // to that chat alone.
      args->messagesIds = ids;
      args->messagesCount = counts.count;
      args->messagesWithMentionsCount = counts.countWithMentions;
    }
    backend::emit(*events_, message::messagesMarkedAsRead, args);
  }
}

void Service::markAllActivityCenterNotificationsRead() {
  guardedLog(topics::activityCenterService, "Error marking all as read", [&] {
    // Nothing is emitted until the call has returned, so listeners never hear of a change the
    // backend refused. If a later step throws, events already sent stay sent and the rest are
    // skipped.
    const auto reply = backend::callPrivateRPC("tevuext_markAllActivityCenterNotificationsRead");
    emitMarkedAsRead(reply, true, {});
    onActivityCenterStateUpdated(reply);
    backend::emit(*events_, activityCenterMarkAllNotificationsAsRead,
                  std::make_shared<backend::Args>());
    emitCountMayChanged();
  });
}

void Service::markActivityCenterNotificationRead(std::string_view notificationId) {
  guardedLog(topics::activityCenterService, "Error marking as read", [&] {
    // One list serves three uses: the call's parameter, the per-chat events and the closing event.
    const std::vector<std::string> ids = {std::string(notificationId)};
    const auto reply = call("tevuext_markActivityCenterNotificationsRead", ids);
    emitMarkedAsRead(reply, false, ids);
    onActivityCenterStateUpdated(reply);
    backend::emit(*events_, activityCenterMarkNotificationsAsRead,
                  idsArgs<ActivityCenterNotificationIdsArgs>(ids));
    emitCountMayChanged();
  });
}

void Service::markAsSeenActivityCenterNotifications() {
  // The reply is not read and nothing is emitted, so a caller that needs the new unseen state has
  // to ask for it.
  guardedLog(topics::activityCenterService, "Error marking as seen",
             [&] { backend::callPrivateRPC("tevuext_markAsSeenActivityCenterNotifications"); });
}

void Service::markActivityCenterNotificationUnread(std::string_view notificationId) {
  guardedLog(topics::activityCenterService, "Error marking as unread", [&] {
    const std::vector<std::string> ids = {std::string(notificationId)};
    const auto reply = call("tevuext_markActivityCenterNotificationsUnread", ids);
    // Unlike marking as read, this does not look at seenAndUnseenMessages: messagesMarkedAsRead
    // can only tell of messages becoming read.
    onActivityCenterStateUpdated(reply);
    backend::emit(*events_, activityCenterMarkNotificationsAsUnread,
                  idsArgs<ActivityCenterNotificationIdsArgs>(ids));
    emitCountMayChanged();
  });
}

void Service::acceptActivityCenterNotification(std::string_view notificationId) {
  guardedLog(topics::activityCenterService, "Error accepting activity center notification", [&] {
    const auto reply =
        call("tevuext_acceptActivityCenterNotifications", {std::string(notificationId)});
    // Accepting may bring chats along, but need not. Without the member the acceptance is still
    // announced below.
    if (const JsonNode* chats = member(reply.result, "chats"); chats != nullptr) {
      for (const JsonNode& element : core::json::arrayOf(*chats, "chats")) {
        const chat::ChatDto chat = chat::toChatDto(element);
        // The chat service takes the chat before chatUpdate goes out, so a listener that looks it
        // up there finds the new version. Each chat gets an event of its own.
        chatService_->updateOrAddChat(chat);
        auto update = std::make_shared<chat::ChatUpdateArgs>();
        update->chats = {chat};
        backend::emit(*events_, chat::chatUpdate, update);
      }
    }
    onActivityCenterStateUpdated(reply);
    // Comes after the chats, so a listener that reacts to the acceptance by opening a chat finds
    // it already stored.
    backend::emit(*events_, activityCenterNotificationsAccepted, idArgs(notificationId));
    emitCountMayChanged();
  });
}

// The same course as accepting, except that chats in the reply are not looked at.
void Service::dismissActivityCenterNotification(std::string_view notificationId) {
  guardedLog(topics::activityCenterService, "Error dismissing activity center notification", [&] {
    const auto reply =
        call("tevuext_dismissActivityCenterNotifications", {std::string(notificationId)});
    onActivityCenterStateUpdated(reply);
    backend::emit(*events_, activityCenterNotificationsDismissed, idArgs(notificationId));
    emitCountMayChanged();
  });
}

void Service::deleteActivityCenterNotifications(const std::vector<std::string>& notificationIds) {
  guardedLog(topics::activityCenterService, "Error deleting notifications", [&] {
    // All ids go out in a single call. The list is not checked for being empty, so an empty one
    // still reaches the backend and is followed by the events.
    const auto reply = call("tevuext_deleteActivityCenterNotifications", notificationIds);
    onActivityCenterStateUpdated(reply);
    // Deletions made here use the same event as deletions that arrive from outside, so listeners
    // need one handler for both. It names the ids that were requested, not ids read from the
    // reply.
    backend::emit(*events_, activityCenterNotificationsRemoved,
                  idsArgs<ActivityCenterNotificationIdsArgs>(notificationIds));
    emitCountMayChanged();
  });
}

}  // namespace services::activity_center
