#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace core::config {

// The twelve feature switches QML reads, in their published order.
struct FeatureFlagValues {
  bool dappsEnabled = true;
  bool browserEnabled = true;
  bool swapEnabled = true;
  bool connectorEnabled = true;
  bool sendViaPersonalChatEnabled = true;
  bool paymentRequestEnabled = true;
  bool quenletEnabled = true;
  bool marketEnabled = true;
  bool homePageEnabled = true;
  bool localBackupEnabled = true;
  bool privacyModeFeatureEnabled = true;
  bool buyEnabled = true;
};

// One switch as QML sees it: the property, its read slot and the field behind both.
struct FeatureFlagEntry {
  std::string_view property;
  std::string_view slot;
  bool FeatureFlagValues::*field;
};

inline constexpr std::array<FeatureFlagEntry, 12> kFeatureFlagEntries{{
    {"dappsEnabled", "getDappsEnabled", &FeatureFlagValues::dappsEnabled},
    {"browserEnabled", "getBrowserEnabled", &FeatureFlagValues::browserEnabled},
    {"swapEnabled", "getSwapEnabled", &FeatureFlagValues::swapEnabled},
    {"connectorEnabled", "getConnectorEnabled", &FeatureFlagValues::connectorEnabled},
    {"sendViaPersonalChatEnabled", "getSendViaPersonalChatEnabled",
     &FeatureFlagValues::sendViaPersonalChatEnabled},
    {"paymentRequestEnabled", "getPaymentRequestEnabled",
     &FeatureFlagValues::paymentRequestEnabled},
    {"quenletEnabled", "getQuenletEnabled", &FeatureFlagValues::quenletEnabled},
    {"marketEnabled", "getMarketEnabled", &FeatureFlagValues::marketEnabled},
    {"homePageEnabled", "getHomePageEnabled", &FeatureFlagValues::homePageEnabled},
    {"localBackupEnabled", "getLocalBackupEnabled", &FeatureFlagValues::localBackupEnabled},
    {"privacyModeFeatureEnabled", "getPrivacyModeFeatureEnabled",
     &FeatureFlagValues::privacyModeFeatureEnabled},
    {"buyEnabled", "getBuyEnabled", &FeatureFlagValues::buyEnabled},
}};

// Looks a variable up: nullopt when it is not defined (an empty value is defined).
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The process environment.
std::optional<std::string> processEnvironment(std::string_view name);

// A switch read from FLAG_<name>: off exactly when the value is "0"; an undefined variable
// counts as "1".
bool readFlag(const EnvironmentLookup& lookup, std::string_view variable);

// The six environment switches read into their fields, the six fixed ones on.
FeatureFlagValues readFeatureFlags(const EnvironmentLookup& lookup);

// The values read once at start-up (initFeatureFlags); all on before that.
const FeatureFlagValues& featureFlagValues();

// Reads the process environment once; later calls change nothing. Start-up thread only.
void initFeatureFlags();

// The answer of a read slot, matched exactly by name; nullopt for any other name.
std::optional<bool> featureFlagSlotValue(const FeatureFlagValues& values, std::string_view slot);

}  // namespace core::config
