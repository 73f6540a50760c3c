/*
 * Turns the table of feature switches into read-only properties, each picking one field of the
 * values the object copied when it was made. The class description is built once and shared, and
 * the accessor makes the single object on first use.
 */
#include "global/feature_flags.h"

#include <string>

#include "dispatch/class_builder.h"
#include "global/immortal.h"

namespace global {

using core::config::featureFlagValues;
using core::config::kFeatureFlagEntries;

const dispatch::ClassInfo& FeatureFlags::staticClassInfo() {
  static const dispatch::ClassInfo info = [] {
    dispatch::ClassBuilder<FeatureFlags> builder("FeatureFlags");
    for (const auto& entry : kFeatureFlagEntries) {
      // Captured by value: the getter outlives this pass of the loop, so a reference would dangle.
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
  static Immortal<std::shared_ptr<FeatureFlags>> instance;
  if (!instance.get()) instance.get() = newFeatureFlags();
  return instance.get();
}

}  // namespace global
