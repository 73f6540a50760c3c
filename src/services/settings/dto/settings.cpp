/*
 * Turns the backend's settings JSON into typed records. Each record has a table pairing JSON keys
 * with members, and members whose JSON form differs from their type, such as modes and times, name
 * a reader of their own. toSettingsDto walks the SettingsDto table twice: first to log members of
 * the wrong JSON kind, then to read them leniently, so that a bad member costs its own value and
 * not the whole record. Because both passes share one table, a key added there is read and, where
 * its kind can be told, checked as well.
 */
#include "services/settings/dto/settings.h"

#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/error.h"
#include "core/json/field_table.h"
#include "core/json/lenient_fields.h"
#include "core/json/present_field.h"
#include "core/logging/log.h"
#include "services/settings/dto/settings_readers.h"

namespace services::settings {
namespace {

namespace json = core::json;
using json::field;
using json::JsonReader;

void readStatusType(JsonReader& r, core::types::PresenceType& type) {
  using core::types::PresenceType;
  // A value that names no known presence becomes Unknown instead of failing the record.
  json::readEnumOrFallback<PresenceType, PresenceType::Unknown, PresenceType::Inactive,
                           PresenceType::Unknown>(r, type);
}

void readUrlUnfurlingMode(JsonReader& r, UrlUnfurlingMode& mode) {
  // Sharing toUrlUnfurlingMode means a 0 from readIntOrZero ends as AlwaysAsk.
  mode = toUrlUnfurlingMode(json::readIntOrZero(r));
}

// The time as text; another kind, an empty text or one that does not parse gives 0, the last
// logged.
void readLastTokensUpdate(JsonReader& r, std::int64_t& seconds) {
  seconds = 0;
  std::optional<std::string> text;
  json::readTextIfString(r, text);
  if (!text || text->empty()) return;
  // The error is stopped here so that one bad time does not end the reading of the other settings.
  // seconds is assigned only when the parse returns, so it is still 0 after a failure.
  try {
    seconds = parseTokensUpdateTime(*text);
  } catch (const std::exception& error) {
    LOG_WARN(core::logging::noTopic, "failed to parse lastTokensUpdate: ", "data", *text, "errName",
             core::failureKind(error), "errDesription", std::string(error.what()));
  }
}

// Reads `width` decimal digits at `pos`.
int digits(std::string_view text, std::size_t pos, std::size_t width) {
  // The caller must have checked that pos + width lies within the text, as the indexing is
  // unchecked. "2024" builds up as 2, 20, 202, 2024; the widths used here, six at most, cannot
  // overflow an int.
  int out = 0;
  for (std::size_t i = pos; i < pos + width; ++i) {
    const char c = text[i];
    // Signs and blanks are refused too, which the standard number parsers would let through at the
    // front.
    if (c < '0' || c > '9')
      throw core::ValueError("invalid time: digit expected at " + std::to_string(i));
    out = out * 10 + (c - '0');
  }
  return out;
}

void expectChar(std::string_view text, std::size_t pos, char c) {
  // Indexes without a bounds check, relying on the length test at the top of
  // parseTokensUpdateTime.
  if (text[pos] != c)
    throw core::ValueError("invalid time: '" + std::string(1, c) + "' expected at " +
                           std::to_string(pos));
}

bool isLeapYear(int year) {
  // 2024 and 2000 are leap years, 1900 is not.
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
  // Reached only by a value outside the enumerators, such as a cast integer; it gets the same
  // fallback as toUrlUnfurlingMode.
  return "AlwaysAsk";
}

UrlUnfurlingMode toUrlUnfurlingMode(std::int64_t value) {
  switch (value) {
    case 2:
      return UrlUnfurlingMode::Enabled;
    case 3:
      return UrlUnfurlingMode::Disabled;
    // Covers 1, 0 and any unknown number, so an unrecognised mode asks the user rather than
    // enabling or disabling previews.
    default:
      return UrlUnfurlingMode::AlwaysAsk;
  }
}

// Gives seconds since the Unix epoch in UTC, raising ValueError for any departure from the fixed
// layout. For example, 2024-01-02T05:04:05.000000+02:00 is 03:04:05 UTC and gives 1704164645.
std::int64_t parseTokensUpdateTime(std::string_view text) {
  // 2024-01-02T05:04:05.000000 then Z or +02:00
  constexpr std::size_t kFractionEnd = 26;
  // Only 27 characters (with Z) or 32 (with an offset) pass. Every fixed position read below
  // depends on this test to stay inside the text.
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
  // The fraction must be six digits but its value is dropped, so .999999 does not round the second
  // up.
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
    // Signed seconds east of UTC: +02:00 gives 7200 and -05:30 gives -19800. The result subtracts
    // it, since a clock east of UTC runs ahead.
    offsetSeconds = (offsetHours * 60 + offsetMinutes) * 60 * (sign == '-' ? -1 : 1);
  }
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Has to come before the table lookup, which indexes with month - 1.
  if (month < 1 || month > 12) throw core::ValueError("invalid time: bad month");
  // February gets its 29th day here, so 2024-02-29 passes and 2023-02-29 is refused. Without the
  // day check timegm would quietly carry the extra day into March.
  const int monthDays = kDays[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
  if (day < 1 || day > monthDays) throw core::ValueError("invalid time: bad day");
  // A leap second written as 60 is refused as well. Negative values cannot occur, because digits
  // accepts no sign.
  if (hour > 23 || minute > 59 || second > 59)
    throw core::ValueError("invalid time: bad time of day");
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0.
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // timegm takes the fields as UTC, where mktime would apply the machine's own time zone.
  return static_cast<std::int64_t>(::timegm(&tm)) - offsetSeconds;
}

constexpr auto describeRecord(json::RecordTag<PinnedMailservers>) {
  using R = PinnedMailservers;
  return json::record<R>("PinnedMailservers", field("eth.prod", &R::ethProd),
                         field("tevu.sandbox", &R::tevuSandbox), field("tevu.test", &R::tevuTest),
                         field("mirvok.test", &R::mirvokTest), field("mirvok.prod", &R::mirvokProd),
                         field("mirvok.staging", &R::mirvokStaging));
}

constexpr auto describeRecord(json::RecordTag<CurrentUserStatus>) {
  using R = CurrentUserStatus;
  return json::record<R>("CurrentUserStatus", field("statusType", &R::statusType, readStatusType),
                         field("clock", &R::clock), field("text", &R::text));
}

// The members the backend sends; the rest are filled by the settings service.
constexpr auto describeRecord(json::RecordTag<SettingsDto>) {
  using R = SettingsDto;
  using json::readPresent;
  // Keys are matched literally, so "?", "/" and the mix of hyphens and underscores must stay as
  // the backend writes them. A new member with its own reader also needs a branch in
  // settingKindOf, or its kind goes unchecked.
  return json::record<R>(
      "SettingsDto", field("address", &R::address), field("backup-path", &R::backupPath),
      field("messages-backup-enabled?", &R::messagesBackupEnabled), field("currency", &R::currency),
      field("dapps-address", &R::dappsAddress), field("eip1581-address", &R::eip1581Address),
      field("installation-id", &R::installationId), field("display-name", &R::displayName),
      field("bio", &R::bio), field("preferred-name", &R::preferredName),
      field("usernames", &R::ensUsernames), field("key-uid", &R::keyUid),
      field("latest-derived-path", &R::latestDerivedPath),
      field("link-preview-request-enabled", &R::linkPreviewRequestEnabled),
      field("messages-from-contacts-only", &R::messagesFromContactsOnly),
      field("syncing-on-mobile-network?", &R::syncingOnMobileNetwork),
      field("mnemonic", &R::mnemonic), field("name", &R::name), field("photo-path", &R::photoPath),
      field("pinned-mailservers", &R::pinnedMailserver),
      field("preview-privacy?", &R::previewPrivacy), field("public-key", &R::publicKey),
      field("default-sync-period", &R::defaultSyncPeriod),
      field("send-push-notifications?", &R::sendPushNotifications),
      field("remote-push-notifications-enabled?", &R::remotePushNotificationsEnabled),
      field("push-notifications-from-contacts-only?", &R::pushNotificationsFromContactsOnly),
      field("push-notifications-block-mentions?", &R::pushNotificationsBlockMentions),
      field("push-notifications-server-enabled?", &R::pushNotificationsServerEnabled),
      field("appearance", &R::appearance), field("use-mailservers?", &R::useMailservers),
      field("wallet-root-address", &R::walletRootAddress),
      field("send-status-updates?", &R::sendStatusUpdates), field("fleet", &R::fleet),
      field("current-user-status", &R::currentUserStatus),
      field("node-config", &R::nodeConfig, readPresent<JsonNode>),
      field("tevu-bloom-filter-mode", &R::tevuBloomFilterMode),
      field("gifs/recent-gifs", &R::gifRecents, readPresent<JsonNode>),
      field("gifs/favorite-gifs", &R::gifFavorites, readPresent<JsonNode>),
      field("test-networks-enabled?", &R::testNetworksEnabled),
      field("profile-migration-needed", &R::profileMigrationNeeded),
      field("token-group-by-community?", &R::tokenGroupByCommunity),
      field("show-community-asset-when-sending-tokens?", &R::showCommunityAssetWhenSendingTokens),
      field("display-assets-below-balance?", &R::displayAssetsBelowBalance),
      field("display-assets-below-balance-threshold", &R::displayAssetsBelowBalanceThreshold),
      field("collectible-group-by-community?", &R::collectibleGroupByCommunity),
      field("collectible-group-by-collection?", &R::collectibleGroupByCollection),
      field("url-unfurling-mode", &R::urlUnfurlingMode, readUrlUnfurlingMode),
      field("auto-refresh-tokens-enabled", &R::autoRefreshTokens),
      field("last-tokens-update", &R::lastTokensUpdate, readLastTokensUpdate),
      field("thirdparty_services_enabled", &R::thirdpartyServicesEnabled));
}

constexpr auto describeRecord(json::RecordTag<SettingsFieldDto>) {
  using R = SettingsFieldDto;
  // The value is kept as raw JSON because its kind depends on which setting the name refers to.
  return json::record<R>("SettingsFieldDto", field("name", &R::name),
                         field("value", &R::value, json::readPresent<JsonNode>));
}

namespace {

// The JSON kind a settings member is read from; none for a member any kind fills.
enum class SettingKind : std::uint8_t { text, flag, integer, list, object };

template <class Entry>
std::optional<SettingKind> settingKindOf(const Entry& entry) {
  using Member = std::remove_cvref_t<decltype(std::declval<SettingsDto&>().*entry.member)>;
  // The member's type says nothing of the JSON form once a custom reader converts it, so these are
  // settled before the plain types.
  if constexpr (Entry::reading == json::FieldReading::ownReader) {
    // The readers of its own: an integer converted, a time text, or any JSON.
    if constexpr (std::is_same_v<Member, UrlUnfurlingMode>) {
      return SettingKind::integer;
    } else if constexpr (std::is_same_v<Member, std::int64_t>) {
      // Compared at run time: the type alone cannot tell this reader from another one for an
      // std::int64_t member.
      if (entry.read == &readLastTokensUpdate) return SettingKind::text;
      return std::nullopt;
    } else {
      return std::nullopt;
    }
  } else if constexpr (std::is_same_v<Member, std::string>) {
    return SettingKind::text;
  } else if constexpr (std::is_same_v<Member, bool>) {
    // Must precede the integral test, since bool is an integral type too and flags would then be
    // expected as integers.
    return SettingKind::flag;
  } else if constexpr (std::is_integral_v<Member>) {
    return SettingKind::integer;
  } else if constexpr (json::Record<Member>) {
    // Only the outer kind is checked; members inside a nested record are not looked at. The same
    // goes for the elements of a list.
    return SettingKind::object;
  } else if constexpr (std::is_same_v<Member, std::vector<std::string>>) {
    return SettingKind::list;
  } else {
    return std::nullopt;
  }
}

bool hasKind(const JsonNode& value, SettingKind kind) {
  switch (kind) {
    case SettingKind::text:
      return value.is_string();
    case SettingKind::flag:
      return value.is_boolean();
    case SettingKind::integer:
      // An unsigned number also counts as an integer, so one above the signed 64-bit maximum is
      // ruled out separately: 9223372036854775807 passes, 9223372036854775808 does not. A float
      // such as 1.0 fails the first test.
      return value.is_number_integer() &&
             (!value.is_number_unsigned() ||
              value.get<std::uint64_t>() <=
                  static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
    case SettingKind::list:
      return value.is_array();
    case SettingKind::object:
      return value.is_object();
  }
  return true;
}

// What the settings say in place of the default a member of the wrong kind gives, without its
// value: a privacy switch that turns off unseen is a fault the log has to show.
void warnWrongKinds(const JsonNode& json) {
  if (!json.is_object()) return;
  // Expands the table into one call per entry, in table order. The inner lambda's `return`
  // therefore skips just that entry and the next one is still checked.
  std::apply(
      [&](const auto&... entry) {
        (
            [&] {
              const auto kind = settingKindOf(entry);
              if (!kind) return;
              const auto member = json.find(entry.key);
              // Null is the backend's unset form.
              if (member == json.end() || member->is_null() || hasKind(*member, *kind)) return;
              // Floats are named apart because type_name gives "number" for every number, which
              // would explain nothing for an integer setting. A flag sent as the text "true" is
              // logged with kind "string".
              LOG_WARN(core::logging::noTopic, "setting of the wrong kind, the default used",
                       "name", entry.key, "kind",
                       member->is_number_float() ? "float" : member->type_name());
            }(),
            ...);
      },
      json::RecordInfo<SettingsDto>::entries);
}

}  // namespace

SettingsDto toSettingsDto(const JsonNode& json) {
  // Logs only; the JSON and the record read from it are the same with or without this call.
  warnWrongKinds(json);
  return json::readLeniently<SettingsDto>(json);
}

void readSettingsFieldDto(json::JsonReader& r, SettingsFieldDto& field) {
  // Uses the same table as toSettingsFieldDto but reads from a reader already in progress, for a
  // field met inside a larger text.
  json::readValue(r, field);
}

SettingsFieldDto toSettingsFieldDto(const JsonNode& json) {
  // Skips the kind check that toSettingsDto makes, since "value" may be of any kind.
  return json::readLeniently<SettingsFieldDto>(json);
}

}  // namespace services::settings
