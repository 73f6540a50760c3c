// The news feed, messages backup and external-services preferences.
#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "global/utils.h"
#include "services/settings/service.h"

namespace services::settings {

namespace topics = core::logging::topics;
using backend::callPrivateRPC;
using backend::guarded;
using core::json::boolOf;

namespace {

// Lets a failed call raise, so each caller wraps it in guarded and picks its own fallback.
bool readFlag(std::string_view method) {
  return boolOf(callPrivateRPC(method).result);
}

// Folds two flags into three values. With the feed off the second flag has no effect: (false,
// true) and (false, false) both give "TurnOff".
std::string newsText(bool feedEnabled, bool notificationsEnabled) {
  if (!feedEnabled) return "TurnOff";
  return notificationsEnabled ? "SendAlerts" : "DeliverQuietly";
}

void logSetterFailure(std::string_view procName, const std::string& kind, const std::string& text) {
  LOG_ERROR(topics::settingsService, "error: ", "procName", procName, "errName", kind,
            "errDesription", text);
}

}  // namespace

// Makes two separate backend writes and changes the cached pair only after both went through.
// False means at least one call failed, not that the backend is unchanged.
bool Service::toggleNewsFeedEnabled(bool feedEnabled, bool notificationsEnabled) {
  // Lives outside the body so that the failure handler can tell how far the body got.
  bool feedStored = false;
  return guarded(
      [&] {
        callPrivateRPC("newsfeed_setEnabled", JsonNode::array({feedEnabled}));
        feedStored = true;
        callPrivateRPC("newsfeed_setNotificationsEnabled", JsonNode::array({notificationsEnabled}));
        settings.newsNotificationsEnabled = notificationsEnabled;
        settings.newsFeedEnabled = feedEnabled;
        // One signal covers both flags, because getNotifSettingMirvokNews folds them into one
        // value.
        emitSignal("notifSettingMirvokNewsChanged");
        return true;
      },
      [&](const std::string& kind, const std::string& text) {
        logSetterFailure("toggleNewsFeedEnabled", kind, text);
        // The first call went through: the backend now holds a mix of old and
        // new, so the screen is told what it holds.
        if (feedStored) {
          // Guarded again because a failure raised inside the handler is no longer caught by the
          // outer call. Both flags are read into locals first, so a failed second read leaves the
          // cached pair untouched. Example: the backend held (false, false), (true, true) was
          // asked for and the second call failed; the re-read gives (true, false), shown as
          // "DeliverQuietly".
          guarded(
              [&] {
                bool feed = readFlag("newsfeed_enabled");
                bool notifications = readFlag("newsfeed_notificationsEnabled");
                settings.newsFeedEnabled = feed;
                settings.newsNotificationsEnabled = notifications;
                emitSignal("notifSettingMirvokNewsChanged");
              },
              [](const std::string&, const std::string& reason) {
                LOG_ERROR(topics::settingsService, "reading news settings error: ", "errDesription",
                          reason);
              });
        }
        return false;
      });
}

// Before initialisation this asks the backend each time and does not store the answer; afterwards
// the cached pair is enough. The failure answer "SendAlerts" matches the two true flags set by
// applyLocalDefaults.
std::string Service::getNotifSettingMirvokNews() {
  if (initialized_) return newsText(settings.newsFeedEnabled, settings.newsNotificationsEnabled);
  return guarded(
      [&] {
        bool feed = readFlag("newsfeed_enabled");
        bool notifications = readFlag("newsfeed_notificationsEnabled");
        return newsText(feed, notifications);
      },
      [](const std::string&, const std::string& text) {
        LOG_ERROR(topics::settingsService, "reading news settings error: ", "errDesription", text);
        return std::string("SendAlerts");
      });
}

// The inverse of newsText. An unknown value is logged and changes nothing, and a failed write is
// reported only through the log of toggleNewsFeedEnabled.
void Service::setNotifSettingMirvokNews(std::string value) {
  if (value == "SendAlerts") {
    toggleNewsFeedEnabled(true, true);
  } else if (value == "DeliverQuietly") {
    toggleNewsFeedEnabled(true, false);
  } else if (value == "TurnOff") {
    toggleNewsFeedEnabled(false, false);
  } else {
    LOG_ERROR(topics::settingsService, "error: ", "procName", "setNotifSettingMirvokNews",
              "errDescription", "Unknown value: ", "value", value);
  }
}

bool Service::getNewsRSSEnabled() {
  if (initialized_) return settings.newsRSSEnabled;
  return guarded([] { return readFlag("newsfeed_rSSEnabled"); },
                 [](const std::string&, const std::string& text) {
                   LOG_ERROR(topics::settingsService,
                             "reading news RSS setting error: ", "errDesription", text);
                   // An unreadable flag counts as on, the same value applyLocalDefaults gives it.
                   return true;
                 });
}

void Service::setNewsRSSEnabled(bool value) {
  guarded(
      [&] {
        callPrivateRPC("newsfeed_setRSSEnabled", JsonNode::array({value}));
        // Reached only if the backend call did not raise, so a failure leaves the old value and
        // sends no signal.
        settings.newsRSSEnabled = value;
        emitSignal("newsRSSEnabledChanged");
      },
      [](const std::string& kind, const std::string& text) {
        logSetterFailure("setNewsRSSEnabled", kind, text);
      });
}

bool Service::getMessagesBackupEnabled() {
  if (initialized_) return settings.messagesBackupEnabled;
  return guarded([] { return readFlag("settings_messagesBackupEnabled"); },
                 [](const std::string&, const std::string& text) {
                   LOG_ERROR(topics::settingsService,
                             "reading messagesBackupEnabled setting error: ", "errDesription",
                             text);
                   // Here an unreadable flag counts as off, unlike the news getters.
                   return false;
                 });
}

void Service::setMessagesBackupEnabled(bool value) {
  if (value == settings.messagesBackupEnabled) return;
  // The outcome comes back as a bool, so the log gets a fixed kind and text in place of the
  // backend's own.
  if (!saveSetting("messages-backup-enabled?", value)) {
    logSetterFailure("setMessagesBackupEnabled", "RpcException",
                     "Failed to save messages backup enabled setting");
    return;
  }
  settings.messagesBackupEnabled = value;
  emitSignal("messagesBackupEnabledChanged");
}

// Asks the backend on every call, even after initialisation; the cached field is not consulted.
bool Service::getThirdpartyServicesEnabled() {
  return guarded([] { return readFlag("settings_thirdpartyServicesEnabled"); },
                 [](const std::string&, const std::string& text) {
                   LOG_ERROR(topics::settingsService,
                             "reading thirdpartyServicesEnabled setting error: ", "errDesription",
                             text);
                   return false;
                 });
}

// Does not compare with the held value, so setting the same value again saves and signals again.
void Service::setThirdpartyServicesEnabled(bool value) {
  if (!saveSetting("thirdparty_services_enabled", value)) {
    logSetterFailure("setThirdpartyServicesEnabled", "RpcException",
                     "Failed to save ThirdpartyServicesEnabled setting");
    return;
  }
  settings.thirdpartyServicesEnabled = value;
  emitSignal("thirdpartyServicesEnabledChanged");
}

void Service::setBackupPath(std::string value) {
  if (value == settings.backupPath) return;
  std::string path = global::fileUriToPath(value);
  // A link to another machine's folder has no local path; the one held stays.
  if (path.empty() && value.starts_with("file://")) return;
  if (!saveSetting("backup-path", std::string_view(path))) {
    logSetterFailure("setBackupPath", "RpcException", "Failed to save backup path setting");
    return;
  }
  settings.backupPath = path;
  // Kept locally only once the backend holds it, so the two never disagree.
  if (localBackupPathStore) localBackupPathStore(path);
}

}  // namespace services::settings
