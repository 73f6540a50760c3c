#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dispatch/qobject_base.h"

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

// Reads the process environment once and builds the class's meta-object; later calls change
// nothing. Start-up thread only.
void initFeatureFlags();

// The answer of a read slot, matched exactly by name; nullopt for any other name.
std::optional<bool> featureFlagSlotValue(const FeatureFlagValues& values, std::string_view slot);

// The switches as QML reads them: twelve constant Bool properties, each read by its slot.
class FeatureFlags : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  explicit FeatureFlags(const FeatureFlagValues& values) : values_(values) {}

  const FeatureFlagValues& values() const { return values_; }
  bool marketEnabled() const { return values_.marketEnabled; }
  bool homePageEnabled() const { return values_.homePageEnabled; }

 private:
  FeatureFlagValues values_;
};

// Creates the QObject with the values read at start-up.
std::shared_ptr<FeatureFlags> newFeatureFlags();

// The one process-wide instance, created on first request. UI thread only.
const std::shared_ptr<FeatureFlags>& featureFlags();

}  // namespace core::config
