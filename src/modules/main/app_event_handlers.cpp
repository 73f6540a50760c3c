/*
 * Translates app-wide events into calls on the main module, reached through the controller's
 * delegate. The handlers are free functions that keep no state; they unpack the event's record, or
 * ignore it where the event alone says enough. Decisions about what to show are left to the
 * module, apart from the address check and the console line for the message server.
 */
#include "modules/main/app_event_handlers.h"

#include <cstdio>
#include <string>

#include "core/json/json_node.h"
#include "global/user_profile.h"
#include "modules/main/controller.h"
#include "services/chat/event_args.h"
#include "services/community/event_args.h"
#include "services/contacts/event_args.h"
#include "services/mailservers/event_args.h"

namespace modules::main::app_event_handlers {

using services::chat::ChatArgs;
using services::community::CommunityRequestArgs;
using services::contacts::ContactArgs;
using services::contacts::ResolvedContactArgs;
using services::mailservers::ActiveMailserverChangedArgs;

void onActiveMailserverChanged(Controller& c, const ActiveMailserverChangedArgs& a) {
  // An event without an address announces no usable server, so neither the signal nor the console
  // line follows.
  if (a.nodeAddress.empty()) return;
  c.delegate().emitMailserverWorking();
  core::json::JsonNode record = core::json::JsonNode::object();
  record["nodeAddress"] = a.nodeAddress;
  record["nodeId"] = a.nodeId;
  const std::string line = "ACTIVE MAILSERVER CHANGED: " + record.dump() + "\n";
  std::fputs(line.c_str(), stdout);
  // Standard output may be buffered when it is not a terminal; the flush makes the line appear at
  // once.
  std::fflush(stdout);
}

void onMailserverNotWorking(Controller& c, const backend::Args&) {
  c.delegate().emitMailserverNotWorking();
}

void onEnsResolved(Controller& c, const ResolvedContactArgs& a) {
  // The reason travels along because resolvedENS uses it to choose between opening a profile and
  // answering the asker.
  c.delegate().resolvedENS(a.pubkey, a.address, a.uuid, a.reason);
}

void onOsNotificationClicked(Controller& c, const ClickedNotificationArgs& a) {
  c.delegate().osNotificationClicked(a.details);
}

void onDisplayWindowsOsNotification(Controller& c, const NotificationArgs& a) {
  c.delegate().displayWindowsOsNotification(a.title, a.message);
}

void onDisplayAppNotification(Controller& c, const NotificationArgs& a) {
  // Passing the details picks the three-argument overload, which derives icon, style and action
  // from the notification type.
  c.delegate().displayEphemeralNotification(a.title, a.message, a.details);
}

void onPlayNotificationSound(Controller& c, const backend::Args&) {
  c.delegate().onPlayNotificationSound();
}

void onNewRequestToJoinCommunity(Controller& c, const CommunityRequestArgs& a) {
  c.delegate().newCommunityMembershipRequestReceived(a.communityRequest);
}

void onNetworkConnected(Controller& c, const backend::Args&) {
  c.delegate().onNetworkConnected();
}

void onNetworkDisconnected(Controller& c, const backend::Args&) {
  c.delegate().onNetworkDisconnected();
}

void onChannelLeft(Controller& c, const ChatArgs& a) {
  c.delegate().onChatLeft(a.chatId);
}

void onCommunityMyRequestAdded(Controller& c, const backend::Args&) {
  c.delegate().onMyRequestAdded();
}

void onProfileMigrationNeededUpdated(Controller& c, const backend::Args&) {
  c.delegate().checkAndPerformProfileMigrationIfNeeded();
}

void onNetworkEnabledUpdated(Controller& c, const backend::Args&) {
  c.delegate().onAppNetworkChanged();
}

void onContactChanged(Controller& c, const ContactArgs& a) {
  c.delegate().contactUpdated(a.contactId);
}

void onLoggedInUserNameChanged(Controller& c, const backend::Args&) {
  // The user's own key goes through the same path as a contact's, so the member lists that show
  // the user get the new name.
  c.delegate().contactUpdated(global::userProfileInstance()->pubKey);
}

}  // namespace modules::main::app_event_handlers
