#include "core/config/feature_flags.h"

#include <cstdlib>

#include "dispatch/class_builder.h"
#include "global/immortal.h"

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
  FeatureFlags::staticClassInfo();
}

std::optional<bool> featureFlagSlotValue(const FeatureFlagValues& values, std::string_view slot) {
  for (const auto& entry : kFeatureFlagEntries)
    if (entry.slot == slot) return values.*entry.field;
  return std::nullopt;
}

const dispatch::ClassInfo& FeatureFlags::staticClassInfo() {
  static const dispatch::ClassInfo info = [] {
    dispatch::ClassBuilder<FeatureFlags> builder("FeatureFlags");
    for (const auto& entry : kFeatureFlagEntries) {
      auto field = entry.field;
      // No notify signal: QML treats them as constants.
      builder.property(
          std::string(entry.property),
          [field](const FeatureFlags& flags) { return flags.values_.*field; }, "");
    }
    return builder.build();
  }();
  return info;
}

std::shared_ptr<FeatureFlags> newFeatureFlags() {
  return dispatch::make<FeatureFlags>(featureFlagValues());
}

const std::shared_ptr<FeatureFlags>& featureFlags() {
  // Never destroyed: at exit the bridge may already be gone.
  static global::Immortal<std::shared_ptr<FeatureFlags>> instance;
  if (!instance.get()) instance.get() = newFeatureFlags();
  return instance.get();
}

}  // namespace core::config
