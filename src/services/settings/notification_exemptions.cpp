// Per-chat and per-community notification exemptions, cached per id.
#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "services/settings/service.h"

namespace services::settings {

namespace topics = core::logging::topics;
using backend::callPrivateRPC;
using backend::guarded;
using core::json::boolOf;
using core::json::textOf;

// Answers from the cache when it can, and otherwise makes four backend calls. The caller gets a
// copy, so changing it does not alter the cached record.
NotificationsExemptions Service::getNotifSettingExemptions(std::string_view id) {
  if (auto cached = notifExemptionsCache_.find(std::string(id));
      cached != notifExemptionsCache_.end())
    return cached->second;

  // Doubles as the answer on failure. The reads overwrite it in order, so if the global mentions
  // call fails, the caller gets the real mute flag and personal mentions with "SendAlerts" and
  // "TurnOff" for the rest.
  NotificationsExemptions record{false, "SendAlerts", "SendAlerts", "TurnOff"};
  auto read = [&](std::string_view method) {
    return callPrivateRPC(method, JsonNode::array({id})).result;
  };
  guarded(
      [&] {
        record.muteAllMessages = boolOf(read("settings_notificationsGetExMuteAllMessages"));
        record.personalMentions = textOf(read("settings_notificationsGetExPersonalMentions"));
        record.globalMentions = textOf(read("settings_notificationsGetExGlobalMentions"));
        record.otherMessages = textOf(read("settings_notificationsGetExOtherMessages"));
        // Only a complete read is kept: a passing failure must not stick for the session.
        notifExemptionsCache_.insert_or_assign(std::string(id), record);
      },
      [&](const std::string&, const std::string& text) {
        LOG_ERROR(topics::settingsService, "reading exemptions setting error: ", "id", id,
                  "errDesription", text);
      });
  return record;
}

// Sends all four values in one call, and the backend takes them by position, so their order in the
// array matters. On failure the cached record stays as it was.
bool Service::setNotifSettingExemptions(std::string_view id,
                                        const NotificationsExemptions& exemptions) {
  return guarded(
      [&] {
        callPrivateRPC("settings_notificationsSetExemptions",
                       JsonNode::array({id, exemptions.muteAllMessages, exemptions.personalMentions,
                                        exemptions.globalMentions, exemptions.otherMessages}));
        // Replaces a record already cached under this id; a plain insert would keep the old one.
        notifExemptionsCache_.insert_or_assign(std::string(id), exemptions);
        return true;
      },
      [&](const std::string&, const std::string& text) {
        LOG_ERROR(topics::settingsService, "saving exemptions setting error: ", "id", id,
                  "errDesription", text);
        return false;
      });
}

// After a successful delete the next getNotifSettingExemptions for this id asks the backend again.
// An id that was never cached is fine, since erasing an absent key does nothing. A failed call
// leaves the cache alone.
bool Service::deleteExemptions(std::string_view id) {
  return guarded(
      [&] {
        callPrivateRPC("settings_deleteExemptions", JsonNode::array({id}));
        // The backend no longer holds the record, so neither does the cache.
        notifExemptionsCache_.erase(std::string(id));
        return true;
      },
      [&](const std::string&, const std::string& text) {
        LOG_ERROR(topics::settingsService, "saving deleting exemptions setting: ", "id", id,
                  "errDesription", text);
        return false;
      });
}

}  // namespace services::settings
