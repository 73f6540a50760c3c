#include "core/config/feature_flags.h"

#include <cstdlib>

namespace core::config {
namespace {

FeatureFlagValues& storedValues() {
  static FeatureFlagValues values;
  return values;
}

bool& initialised() {
  static bool done = false;
  return done;
}

}  // namespace

std::optional<std::string> processEnvironment(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

bool readFlag(const EnvironmentLookup& lookup, std::string_view variable) {
  return lookup(variable).value_or("1") != "0";
}

FeatureFlagValues readFeatureFlags(const EnvironmentLookup& lookup) {
  FeatureFlagValues values;
  values.sendViaPersonalChatEnabled = readFlag(lookup, "FLAG_SEND_VIA_PERSONAL_CHAT_ENABLED");
  values.paymentRequestEnabled = readFlag(lookup, "FLAG_PAYMENT_REQUEST_ENABLED");
  values.marketEnabled = readFlag(lookup, "FLAG_MARKET_ENABLED");
  values.homePageEnabled = readFlag(lookup, "FLAG_HOMEPAGE_ENABLED");
  values.localBackupEnabled = readFlag(lookup, "FLAG_LOCAL_BACKUP_ENABLED");
  values.privacyModeFeatureEnabled = readFlag(lookup, "FLAG_PRIVACY_MODE_FEATURE_ENABLED");
  return values;
}

const FeatureFlagValues& featureFlagValues() {
  return storedValues();
}

void initFeatureFlags() {
  if (initialised()) return;
  initialised() = true;
  storedValues() = readFeatureFlags(processEnvironment);
}

std::optional<bool> featureFlagSlotValue(const FeatureFlagValues& values, std::string_view slot) {
  for (const auto& entry : kFeatureFlagEntries)
    if (entry.slot == slot) return values.*entry.field;
  return std::nullopt;
}

}  // namespace core::config
