#include "services/settings/dto/settings.h"

#include <ctime>

#include "core/json/reading.h"
#include "core/error.h"
#include "core/logging/log.h"

namespace services::settings {
namespace {

using core::json::member;

void readText(const JsonNode& object, std::string_view key, std::string& field) {
  if (const JsonNode* value = member(object, key); value != nullptr && value->is_string())
    field = value->get<std::string>();
}

void readBool(const JsonNode& object, std::string_view key, bool& field) {
  if (const JsonNode* value = member(object, key))
    field = value->is_boolean() && value->get<bool>();
}

void readInt(const JsonNode& object, std::string_view key, std::int64_t& field) {
  if (const JsonNode* value = member(object, key))
    field = core::json::isInteger(*value) ? core::json::intOf(*value) : 0;
}

void readAny(const JsonNode& object, std::string_view key, std::optional<JsonNode>& field) {
  if (const JsonNode* value = member(object, key)) field = *value;
}

void readPinnedMailservers(const JsonNode& value, PinnedMailservers& out) {
  out = PinnedMailservers{};
  if (!value.is_object()) return;
  readText(value, "eth.prod", out.ethProd);
  readText(value, "tevu.sandbox", out.tevuSandbox);
  readText(value, "tevu.test", out.tevuTest);
  readText(value, "mirvok.test", out.mirvokTest);
  readText(value, "mirvok.prod", out.mirvokProd);
  readText(value, "mirvok.staging", out.mirvokStaging);
}

void readCurrentUserStatus(const JsonNode& value, CurrentUserStatus& out) {
  out = CurrentUserStatus{};
  if (!value.is_object()) return;
  std::int64_t type = 0;
  readInt(value, "statusType", type);
  if (static_cast<std::uint64_t>(type) <= 4)
    out.statusType = static_cast<core::types::PresenceType>(type);
  readInt(value, "clock", out.clock);
  readText(value, "text", out.text);
}

void readLastTokensUpdate(const JsonNode& object, std::int64_t& field) {
  const JsonNode* value = member(object, "last-tokens-update");
  if (value == nullptr || !value->is_string()) return;
  const std::string text = value->get<std::string>();
  if (text.empty()) return;
  try {
    field = parseTokensUpdateTime(text);
  } catch (const std::exception& error) {
    LOG_WARN(core::logging::noTopic, "failed to parse lastTokensUpdate: ", "data", text, "errName",
             core::failureKind(error), "errDesription", std::string(error.what()));
  }
}

// Reads `width` decimal digits at `pos`.
int digits(std::string_view text, std::size_t pos, std::size_t width) {
  int out = 0;
  for (std::size_t i = pos; i < pos + width; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9')
      throw core::ValueError("invalid time: digit expected at " + std::to_string(i));
    out = out * 10 + (c - '0');
  }
  return out;
}

void expectChar(std::string_view text, std::size_t pos, char c) {
  if (text[pos] != c)
    throw core::ValueError("invalid time: '" + std::string(1, c) + "' expected at " +
                           std::to_string(pos));
}

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

std::string_view enumName(UrlUnfurlingMode mode) {
  switch (mode) {
    case UrlUnfurlingMode::AlwaysAsk:
      return "AlwaysAsk";
    case UrlUnfurlingMode::Enabled:
      return "Enabled";
    case UrlUnfurlingMode::Disabled:
      return "Disabled";
  }
  return "AlwaysAsk";
}

UrlUnfurlingMode toUrlUnfurlingMode(std::int64_t value) {
  switch (value) {
    case 2:
      return UrlUnfurlingMode::Enabled;
    case 3:
      return UrlUnfurlingMode::Disabled;
    default:
      return UrlUnfurlingMode::AlwaysAsk;
  }
}

std::int64_t parseTokensUpdateTime(std::string_view text) {
  // 2024-01-02T05:04:05.000000 then Z or +02:00
  constexpr std::size_t kFractionEnd = 26;
  if (text.size() != kFractionEnd + 1 && text.size() != kFractionEnd + 6)
    throw core::ValueError("invalid time: unexpected length " + std::to_string(text.size()));
  const int year = digits(text, 0, 4);
  expectChar(text, 4, '-');
  const int month = digits(text, 5, 2);
  expectChar(text, 7, '-');
  const int day = digits(text, 8, 2);
  expectChar(text, 10, 'T');
  const int hour = digits(text, 11, 2);
  expectChar(text, 13, ':');
  const int minute = digits(text, 14, 2);
  expectChar(text, 16, ':');
  const int second = digits(text, 17, 2);
  expectChar(text, 19, '.');
  digits(text, 20, 6);
  int offsetSeconds = 0;
  if (text.size() == kFractionEnd + 1) {
    expectChar(text, kFractionEnd, 'Z');
  } else {
    const char sign = text[kFractionEnd];
    if (sign != '+' && sign != '-')
      throw core::ValueError("invalid time: zone expected at " + std::to_string(kFractionEnd));
    const int offsetHours = digits(text, kFractionEnd + 1, 2);
    expectChar(text, kFractionEnd + 3, ':');
    const int offsetMinutes = digits(text, kFractionEnd + 4, 2);
    if (offsetHours > 23 || offsetMinutes > 59) throw core::ValueError("invalid time: bad offset");
    offsetSeconds = (offsetHours * 60 + offsetMinutes) * 60 * (sign == '-' ? -1 : 1);
  }
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) throw core::ValueError("invalid time: bad month");
  const int monthDays = kDays[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
  if (day < 1 || day > monthDays) throw core::ValueError("invalid time: bad day");
  if (hour > 23 || minute > 59 || second > 59)
    throw core::ValueError("invalid time: bad time of day");
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  return static_cast<std::int64_t>(::timegm(&tm)) - offsetSeconds;
}

SettingsDto toSettingsDto(const JsonNode& json) {
  SettingsDto s;
  if (!json.is_object()) return s;
  readText(json, "address", s.address);
  readText(json, "backup-path", s.backupPath);
  readBool(json, "messages-backup-enabled?", s.messagesBackupEnabled);
  readText(json, "currency", s.currency);
  readText(json, "dapps-address", s.dappsAddress);
  readText(json, "eip1581-address", s.eip1581Address);
  readText(json, "installation-id", s.installationId);
  readText(json, "display-name", s.displayName);
  readText(json, "bio", s.bio);
  readText(json, "preferred-name", s.preferredName);
  if (const JsonNode* names = member(json, "usernames"); names != nullptr && names->is_array()) {
    for (const JsonNode& name : *names)
      s.ensUsernames.push_back(name.is_string() ? name.get<std::string>() : std::string());
  }
  readText(json, "key-uid", s.keyUid);
  readInt(json, "latest-derived-path", s.latestDerivedPath);
  readBool(json, "link-preview-request-enabled", s.linkPreviewRequestEnabled);
  readBool(json, "messages-from-contacts-only", s.messagesFromContactsOnly);
  readBool(json, "syncing-on-mobile-network?", s.syncingOnMobileNetwork);
  readText(json, "mnemonic", s.mnemonic);
  readText(json, "name", s.name);
  readText(json, "photo-path", s.photoPath);
  if (const JsonNode* pinned = member(json, "pinned-mailservers"))
    readPinnedMailservers(*pinned, s.pinnedMailserver);
  readBool(json, "preview-privacy?", s.previewPrivacy);
  readText(json, "public-key", s.publicKey);
  readInt(json, "default-sync-period", s.defaultSyncPeriod);
  readBool(json, "send-push-notifications?", s.sendPushNotifications);
  readBool(json, "remote-push-notifications-enabled?", s.remotePushNotificationsEnabled);
  readBool(json, "push-notifications-from-contacts-only?", s.pushNotificationsFromContactsOnly);
  readBool(json, "push-notifications-block-mentions?", s.pushNotificationsBlockMentions);
  readBool(json, "push-notifications-server-enabled?", s.pushNotificationsServerEnabled);
  readInt(json, "appearance", s.appearance);
  readBool(json, "use-mailservers?", s.useMailservers);
  readText(json, "wallet-root-address", s.walletRootAddress);
  readBool(json, "send-status-updates?", s.sendStatusUpdates);
  readText(json, "fleet", s.fleet);
  if (const JsonNode* status = member(json, "current-user-status"))
    readCurrentUserStatus(*status, s.currentUserStatus);
  readAny(json, "node-config", s.nodeConfig);
  readBool(json, "tevu-bloom-filter-mode", s.tevuBloomFilterMode);
  readAny(json, "gifs/recent-gifs", s.gifRecents);
  readAny(json, "gifs/favorite-gifs", s.gifFavorites);
  readBool(json, "test-networks-enabled?", s.testNetworksEnabled);
  readBool(json, "profile-migration-needed", s.profileMigrationNeeded);
  readBool(json, "token-group-by-community?", s.tokenGroupByCommunity);
  readBool(json, "show-community-asset-when-sending-tokens?",
           s.showCommunityAssetWhenSendingTokens);
  readBool(json, "display-assets-below-balance?", s.displayAssetsBelowBalance);
  readInt(json, "display-assets-below-balance-threshold", s.displayAssetsBelowBalanceThreshold);
  readBool(json, "collectible-group-by-community?", s.collectibleGroupByCommunity);
  readBool(json, "collectible-group-by-collection?", s.collectibleGroupByCollection);
  std::int64_t mode = 0;
  readInt(json, "url-unfurling-mode", mode);
  s.urlUnfurlingMode = toUrlUnfurlingMode(mode);
  readBool(json, "auto-refresh-tokens-enabled", s.autoRefreshTokens);
  readLastTokensUpdate(json, s.lastTokensUpdate);
  readBool(json, "thirdparty_services_enabled", s.thirdpartyServicesEnabled);
  return s;
}

SettingsFieldDto toSettingsFieldDto(const JsonNode& json) {
  SettingsFieldDto field;
  if (!json.is_object()) return field;
  readText(json, "name", field.name);
  readAny(json, "value", field.value);
  return field;
}

}  // namespace services::settings
