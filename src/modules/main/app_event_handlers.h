#pragma once

// The main controller's handlers for the app-wide events about the message server, name
// lookups, notifications and their clicks, requests to join, the online state, a left chat,
// a request of the user's own, the profile check, the app network and contact changes. Each
// reads the event's record and calls the main module.

#include "backend/args.h"

namespace modules::main {

class Controller;

namespace app_event_handlers {

// Only with a node address: the view hears the server works, and a line goes to standard
// output with the record as compact JSON.
void onActiveMailserverChanged(Controller& c, const backend::ArgsPtr& args);
void onMailserverNotWorking(Controller& c, const backend::ArgsPtr& args);
void onEnsResolved(Controller& c, const backend::ArgsPtr& args);
void onOsNotificationClicked(Controller& c, const backend::ArgsPtr& args);
void onDisplayWindowsOsNotification(Controller& c, const backend::ArgsPtr& args);
void onDisplayAppNotification(Controller& c, const backend::ArgsPtr& args);
void onPlayNotificationSound(Controller& c, const backend::ArgsPtr& args);
void onNewRequestToJoinCommunity(Controller& c, const backend::ArgsPtr& args);
void onNetworkConnected(Controller& c, const backend::ArgsPtr& args);
void onNetworkDisconnected(Controller& c, const backend::ArgsPtr& args);
void onChannelLeft(Controller& c, const backend::ArgsPtr& args);
void onCommunityMyRequestAdded(Controller& c, const backend::ArgsPtr& args);
void onProfileMigrationNeededUpdated(Controller& c, const backend::ArgsPtr& args);
void onNetworkEnabledUpdated(Controller& c, const backend::ArgsPtr& args);
// "contactUpdated", "contactNicknameChanged", "contactBlocked", "contactUnblocked".
void onContactChanged(Controller& c, const backend::ArgsPtr& args);
void onLoggedInUserNameChanged(Controller& c, const backend::ArgsPtr& args);

}  // namespace app_event_handlers
}  // namespace modules::main
