#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_node.h"
#include "core/types/shared_enums.h"

// The profile's settings row as the backend hands it out (kebab-case keys),
// and the single changed settings that synced messages carry.
namespace services::settings {

using core::json::JsonNode;

enum class UrlUnfurlingMode : int { AlwaysAsk = 1, Enabled = 2, Disabled = 3 };
std::string_view enumName(UrlUnfurlingMode mode);

// The mailserver pinned for each fleet.
struct PinnedMailservers {
  std::string ethProd;
  std::string tevuSandbox;
  std::string tevuTest;
  std::string goTevuTest;  // never read
  std::string mirvokTest;
  std::string mirvokProd;
  std::string mirvokStaging;

  bool operator==(const PinnedMailservers&) const = default;
};

// The user's own presence as last set.
struct CurrentUserStatus {
  core::types::PresenceType statusType = core::types::PresenceType::Unknown;
  std::int64_t clock = 0;
  std::string text;

  bool operator==(const CurrentUserStatus&) const = default;
};

struct NotificationsExemptions {
  bool muteAllMessages = false;
  std::string personalMentions;
  std::string globalMentions;
  std::string otherMessages;
};

struct SettingsDto {
  std::string address;
  std::string backupPath;
  bool messagesBackupEnabled = false;
  std::string currency;
  std::string dappsAddress;
  std::string eip1581Address;
  std::string installationId;
  std::string displayName;
  std::string bio;
  std::string preferredName;
  std::vector<std::string> ensUsernames;
  std::string keyUid;
  std::int64_t latestDerivedPath = 0;
  bool linkPreviewRequestEnabled = false;
  bool messagesFromContactsOnly = false;
  bool syncingOnMobileNetwork = false;
  std::string mnemonic;
  std::string name;
  std::string photoPath;
  PinnedMailservers pinnedMailserver;
  bool previewPrivacy = false;
  std::string publicKey;
  std::int64_t defaultSyncPeriod = 0;
  bool sendPushNotifications = false;
  bool remotePushNotificationsEnabled = false;
  bool pushNotificationsFromContactsOnly = false;
  bool pushNotificationsBlockMentions = false;
  bool pushNotificationsServerEnabled = false;
  std::int64_t appearance = 0;
  bool useMailservers = false;
  std::string walletRootAddress;
  bool sendStatusUpdates = false;
  std::string fleet;
  CurrentUserStatus currentUserStatus;
  std::optional<JsonNode> nodeConfig;
  bool tevuBloomFilterMode = false;
  std::optional<JsonNode> gifRecents;
  std::optional<JsonNode> gifFavorites;
  bool testNetworksEnabled = false;
  // Filled by the settings service from their own backend methods.
  bool newsFeedEnabled = false;
  bool newsNotificationsEnabled = false;
  bool newsRSSEnabled = false;
  bool notificationsAllowNotifications = false;
  std::string notificationsOneToOneChats;
  std::string notificationsGroupChats;
  std::string notificationsPersonalMentions;
  std::string notificationsGlobalMentions;
  std::string notificationsAllMessages;
  std::string notificationsContactRequests;
  std::string notificationsIdentityVerificationRequests;
  bool notificationsSoundsEnabled = false;
  std::int64_t notificationsVolume = 0;
  std::int64_t notificationsMessagePreview = 0;
  bool profileMigrationNeeded = false;
  bool tokenGroupByCommunity = false;
  bool showCommunityAssetWhenSendingTokens = false;
  bool displayAssetsBelowBalance = false;
  std::int64_t displayAssetsBelowBalanceThreshold = 0;
  bool collectibleGroupByCommunity = false;
  bool collectibleGroupByCollection = false;
  UrlUnfurlingMode urlUnfurlingMode = UrlUnfurlingMode::AlwaysAsk;
  bool autoRefreshTokens = false;
  std::int64_t lastTokensUpdate = 0;  // Unix seconds
  bool thirdpartyServicesEnabled = false;
};

// One changed setting: its kebab-case key and its new value as sent.
struct SettingsFieldDto {
  std::string name;
  std::optional<JsonNode> value;
};

// Never fails: wrong kinds and a non-object give the defaults.
SettingsDto toSettingsDto(const JsonNode& json);
SettingsFieldDto toSettingsFieldDto(const JsonNode& json);
// 1, 2 and 3 name a mode; every other integer is AlwaysAsk.
UrlUnfurlingMode toUrlUnfurlingMode(std::int64_t value);

// "yyyy-MM-ddTHH:mm:ss.ffffff" and "Z" or "+HH:MM"/"-HH:MM", as Unix seconds
// (the fraction dropped). Raises core::ValueError on any other text.
std::int64_t parseTokensUpdateTime(std::string_view text);

}  // namespace services::settings
