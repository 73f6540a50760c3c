// Registering the device for pushes and narrowing what is pushed.
#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/logging/log.h"
#include "services/settings/service.h"

namespace services::settings {

namespace topics = core::logging::topics;
using backend::callPrivateRPC;
using backend::guarded;

namespace {

// The installation's fixed identifier at the push service.
constexpr std::string_view kPushAppId = "app.mirvok.mobile";

// For methods that take no parameters and carry on or off in their name. True means only that the
// call did not raise; the reply is not looked at.
bool callSwitch(std::string_view method, std::string_view failureMessage) {
  return guarded(
      [&] {
        callPrivateRPC(method);
        return true;
      },
      [&](const std::string&, const std::string& text) {
        LOG_ERROR(topics::settingsService, failureMessage, "errDescription", text);
        return false;
      });
}

}  // namespace

// Switching on needs a token and is refused without a backend call when there is none. Switching
// off works without one, as the unregister call takes no parameters.
bool Service::updateCentralizedPushNotifications(std::string deviceToken, bool enable) {
  if (enable && deviceToken.empty()) {
    LOG_ERROR(topics::settingsService, "cannot enable push notifications without device token");
    return false;
  }
  return guarded(
      [&] {
        if (enable) {
          callPrivateRPC("tevuext_registerForPushNotifications",
                         JsonNode::array({deviceToken, kPushAppId, 0}));
        } else {
          callPrivateRPC("tevuext_unregisterFromPushNotifications");
        }
        return true;
      },
      [](const std::string&, const std::string& text) {
        LOG_ERROR(topics::settingsService, "error registering for push notifications",
                  "errDescription", text);
        return false;
      });
}

// Only tells the backend: the cached flag and the signal are left to the setter, so
// updatePushNotifications can resend a value that has not changed.
bool Service::updatePushNotificationsFromContactsOnly(bool enable) {
  return callSwitch(enable ? "tevuext_enablePushNotificationsFromContactsOnly"
                           : "tevuext_disablePushNotificationsFromContactsOnly",
                    "error updating push notifications from contacts only");
}

bool Service::updatePushNotificationsBlockMentions(bool enable) {
  return callSwitch(enable ? "tevuext_enablePushNotificationsBlockMentions"
                           : "tevuext_disablePushNotificationsBlockMentions",
                    "error updating push notifications block mentions");
}

// Sends the whole held state again. The results are ignored, so one failed step does not stop the
// next. With remote pushes off, the first step unregisters the device.
void Service::updatePushNotifications() {
  updateCentralizedPushNotifications(deviceToken_, settings.remotePushNotificationsEnabled);
  updatePushNotificationsFromContactsOnly(settings.pushNotificationsFromContactsOnly);
  updatePushNotificationsBlockMentions(settings.pushNotificationsBlockMentions);
}

void Service::setDeviceToken(std::string value) {
  if (value == deviceToken_) return;
  deviceToken_ = std::move(value);
  // Before initialisation the cached flags may still be defaults, and sending them could
  // unregister the device. The token is kept either way.
  if (initialized_) updatePushNotifications();
  emitSignal("deviceTokenChanged");
}

bool Service::getPushNotificationsFromContactsOnly() const {
  return settings.pushNotificationsFromContactsOnly;
}

void Service::setPushNotificationsFromContactsOnly(bool value) {
  if (value == settings.pushNotificationsFromContactsOnly) return;
  // The backend call is the store: nothing is saved besides it.
  if (!updatePushNotificationsFromContactsOnly(value)) return;
  // Reached only once the backend accepted, so a refused change keeps the old value and sends no
  // signal.
  settings.pushNotificationsFromContactsOnly = value;
  emitSignal("pushNotificationsFromContactsOnlyChanged");
}

bool Service::getPushNotificationsBlockMentions() const {
  return settings.pushNotificationsBlockMentions;
}

void Service::setPushNotificationsBlockMentions(bool value) {
  if (value == settings.pushNotificationsBlockMentions) return;
  // As with the contacts-only switch, this call must succeed before the flag changes.
  if (!updatePushNotificationsBlockMentions(value)) return;
  settings.pushNotificationsBlockMentions = value;
  emitSignal("pushNotificationsBlockMentionsChanged");
}

bool Service::getRemotePushNotificationsEnabled() const {
  return settings.remotePushNotificationsEnabled;
}

// Saving the preference and registering the device are separate steps, and only a failed save
// stops the change.
void Service::setRemotePushNotificationsEnabled(bool value) {
  if (value == settings.remotePushNotificationsEnabled) return;
  if (!saveSetting("remote-push-notifications-enabled?", value)) return;
  settings.remotePushNotificationsEnabled = value;
  emitSignal("remotePushNotificationsEnabledChanged");
  // The result is ignored. Switched on with no token yet, the preference stays on and this call
  // only logs; a later setDeviceToken registers the device, provided the service is initialised by
  // then.
  updateCentralizedPushNotifications(deviceToken_, value);
}

bool Service::getPushNotificationsServerEnabled() const {
  return settings.pushNotificationsServerEnabled;
}

}  // namespace services::settings
