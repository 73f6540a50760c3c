/*
 * Binds the text name of each settings event to the record type its emits carry, so an emitter and
 * a listener using the same constant share one payload type. Three records hold a single value and
 * serve by kind, while presence has its own pair of fields. An event declared with a name alone
 * announces that something changed without declaring the new value here.
 */
#pragma once

#include <string>

#include "backend/args.h"
#include "backend/event.h"
#include "core/types/shared_enums.h"
#include "services/settings/dto/settings.h"

// The settings events and their arguments (see synced_settings.cpp).
namespace services::settings {

// Shared by the currency, display name and bio events, so only the event tells which text changed.
struct SettingTextArgs : backend::Args {
  std::string value;
};

struct SettingFlagArgs : backend::Args {
  bool value = false;
};

struct UnfurlingModeSettingArgs : backend::Args {
  UrlUnfurlingMode value = UrlUnfurlingMode::AlwaysAsk;
};

// Leaves out the clock that CurrentUserStatus holds beside these two values.
struct UserPresenceArgs : backend::Args {
  core::types::PresenceType statusType = core::types::PresenceType::Unknown;
  std::string text;
};

// The events, each with the record its emits carry.
inline constexpr backend::Event<"currentUserStatusUpdated", UserPresenceArgs>
    currentUserStatusUpdated;
inline constexpr backend::Event<"currencyUpdated", SettingTextArgs> currencyUpdated;
inline constexpr backend::Event<"displayNameUpdated", SettingTextArgs> displayNameUpdated;
inline constexpr backend::Event<"bioUpdated", SettingTextArgs> bioUpdated;
// This event and the next four name no record.
inline constexpr backend::Event<"mnemonicRemoved"> mnemonicRemoved;
inline constexpr backend::Event<"messagesFromContactsOnlyUpdated"> messagesFromContactsOnlyUpdated;
inline constexpr backend::Event<"showCommunityAssetWhenSendingTokensUpdated">
    showCommunityAssetWhenSendingTokensUpdated;
inline constexpr backend::Event<"displayAssetsBelowBalanceUpdated">
    displayAssetsBelowBalanceUpdated;
inline constexpr backend::Event<"displayAssetsBelowBalanceThresholdUpdated">
    displayAssetsBelowBalanceThresholdUpdated;
inline constexpr backend::Event<"urlUnfurlingModeUpdated", UnfurlingModeSettingArgs>
    urlUnfurlingModeUpdated;
inline constexpr backend::Event<"profileMigrationNeededUpdated", SettingFlagArgs>
    profileMigrationNeededUpdated;
inline constexpr backend::Event<"autoRefreshTokensUpdated", SettingFlagArgs>
    autoRefreshTokensUpdated;
// The wallet switched between main and test networks; the new "test-networks-enabled?".
inline constexpr backend::Event<"networkModeUpdated", SettingFlagArgs> networkModeUpdated;

}  // namespace services::settings
