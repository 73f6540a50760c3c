#pragma once

// The main controller's handlers for the app-wide events about the message server, name
// lookups, notifications and their clicks, requests to join, the online state, a left chat,
// a request of the user's own, the profile check, the app network and contact changes. Each
// reads the event's record and calls the main module.

#include "backend/args.h"
#include "modules/main/notification_details.h"
#include "services/chat/event_args.h"
#include "services/community/event_args.h"
#include "services/contacts/event_args.h"
#include "services/mailservers/event_args.h"

namespace modules::main {

class Controller;

namespace app_event_handlers {

// Only with a node address: the view hears the server works, and a line goes to standard
// output with the record as compact JSON.
void onActiveMailserverChanged(Controller& c,
                               const services::mailservers::ActiveMailserverChangedArgs& a);
void onMailserverNotWorking(Controller& c, const backend::Args& args);
void onEnsResolved(Controller& c, const services::contacts::ResolvedContactArgs& a);
void onOsNotificationClicked(Controller& c, const ClickedNotificationArgs& a);
void onDisplayWindowsOsNotification(Controller& c, const NotificationArgs& a);
void onDisplayAppNotification(Controller& c, const NotificationArgs& a);
void onPlayNotificationSound(Controller& c, const backend::Args& args);
void onNewRequestToJoinCommunity(Controller& c, const services::community::CommunityRequestArgs& a);
void onNetworkConnected(Controller& c, const backend::Args& args);
void onNetworkDisconnected(Controller& c, const backend::Args& args);
void onChannelLeft(Controller& c, const services::chat::ChatArgs& a);
void onCommunityMyRequestAdded(Controller& c, const backend::Args& args);
void onProfileMigrationNeededUpdated(Controller& c, const backend::Args& args);
void onNetworkEnabledUpdated(Controller& c, const backend::Args& args);
// "contactUpdated", "contactNicknameChanged", "contactBlocked", "contactUnblocked".
void onContactChanged(Controller& c, const services::contacts::ContactArgs& a);
void onLoggedInUserNameChanged(Controller& c, const backend::Args& args);

}  // namespace app_event_handlers
}  // namespace modules::main
