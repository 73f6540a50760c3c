// Settings changed on the user's other devices, or restored from a backup:
// applied to the cache, then told to the rest of the client.
#include <memory>

#include "backend/signals/message_signal.h"
#include "backend/signals/node_signals.h"
#include "core/json/reading.h"
#include "services/settings/service.h"

namespace services::settings {

// Only the first status entry counts, and an empty list sends no presence event. The settings
// follow in the order received, so when a key occurs twice the later value is the one that stays.
void Service::onMessagesNewSignal(const backend::signals::MessageSignal& signal) {
  if (!signal.currentStatus.empty()) {
    const auto& status = signal.currentStatus.front();
    auto presence = std::make_shared<UserPresenceArgs>();
    presence->statusType = status.statusType;
    presence->text = status.text;
    backend::emit(*events_, currentUserStatusUpdated, presence);
  }
  for (const auto& setting : signal.settings) onSettingsFieldChanged(setting);
}

// A backup delivers one setting per signal and takes the same path as a synced one, so both are
// cached and announced alike.
void Service::onBackedUpSettingsSignal(const backend::signals::BackedUpSettingsSignal& signal) {
  onSettingsFieldChanged(signal.backedUpSettingField);
}

// Picks the field by the exact key. Nothing is saved back, since the value comes from the backend
// already; a key with no branch is ignored without an event.
void Service::onSettingsFieldChanged(const SettingsFieldDto& setting) {
  // Stands in for a setting that came without a value, so the readers below can work on a node
  // without testing for one.
  static const JsonNode absent;
  const JsonNode& value = setting.value ? *setting.value : absent;
  const std::string& key = setting.name;
  // The readers are lambdas so that the value is converted only in the matching branch, and to the
  // kind that branch needs.
  auto text = [&] { return core::json::textOf(value); };
  auto flag = [&] { return core::json::boolOf(value); };
  auto integer = [&] { return core::json::intOf(value); };

  auto emitText = [&](backend::EventOf<SettingTextArgs> event, const std::string& newValue) {
    auto out = std::make_shared<SettingTextArgs>();
    out->value = newValue;
    backend::emit(*events_, event, out);
  };
  auto emitFlag = [&](backend::EventOf<SettingFlagArgs> event, bool newValue) {
    auto out = std::make_shared<SettingFlagArgs>();
    out->value = newValue;
    backend::emit(*events_, event, out);
  };
  // Rows that only act when the value differs from the cached one.
  auto onChange = [&](auto& field, auto newValue, backend::EventOf<backend::Args> event) {
    // With true cached and true arriving, nothing is assigned and no event goes out.
    if (field == newValue) return;
    field = newValue;
    // This event carries no value, so listeners have to look in the cache; the field must be
    // assigned before the emit.
    backend::emit(*events_, event);
  };

  // The branches using emitText or emitFlag announce each arrival, even when the value equals the
  // cached one.
  if (key == "currency") {
    settings.currency = text();
    emitText(currencyUpdated, settings.currency);
  } else if (key == "display-name") {
    settings.displayName = text();
    emitText(displayNameUpdated, settings.displayName);
  } else if (key == "bio") {
    settings.bio = text();
    emitText(bioUpdated, settings.bio);
  } else if (key == "preferred-name") {
    settings.preferredName = text();
    // Calling an empty std::function would throw, hence the test. No event is sent for this key;
    // the sink is the only one told.
    if (preferredNameSink) preferredNameSink(settings.preferredName);
  } else if (key == "mnemonic") {
    // The arriving value is not looked at: the mere presence of this key clears the cached
    // mnemonic.
    settings.mnemonic.clear();
    backend::emit(*events_, mnemonicRemoved);
  } else if (key == "messages-from-contacts-only") {
    onChange(settings.messagesFromContactsOnly, flag(), messagesFromContactsOnlyUpdated);
  } else if (key == "show-community-asset-when-sending-tokens?") {
    onChange(settings.showCommunityAssetWhenSendingTokens, flag(),
             showCommunityAssetWhenSendingTokensUpdated);
  } else if (key == "display-assets-below-balance?") {
    onChange(settings.displayAssetsBelowBalance, flag(), displayAssetsBelowBalanceUpdated);
  } else if (key == "display-assets-below-balance-threshold") {
    onChange(settings.displayAssetsBelowBalanceThreshold, integer(),
             displayAssetsBelowBalanceThresholdUpdated);
  } else if (key == "url-unfurling-mode") {
    // The number is turned into the enum before caching, so the cache and the event hold the same
    // mode.
    settings.urlUnfurlingMode = toUrlUnfurlingMode(integer());
    auto out = std::make_shared<UnfurlingModeSettingArgs>();
    out->value = settings.urlUnfurlingMode;
    backend::emit(*events_, urlUnfurlingModeUpdated, out);
  } else if (key == "profile-migration-needed") {
    settings.profileMigrationNeeded = flag();
    emitFlag(profileMigrationNeededUpdated, settings.profileMigrationNeeded);
  } else if (key == "auto-refresh-tokens-enabled") {
    settings.autoRefreshTokens = flag();
    emitFlag(autoRefreshTokensUpdated, settings.autoRefreshTokens);
  }
}

}  // namespace services::settings
