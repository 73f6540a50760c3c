#pragma once

// The feature switches as one QObject that QML reads ("featureFlagsRootContextProperty"):
// the values read at start-up, constant afterwards. UI thread only.

#include <memory>

#include "core/config/feature_flags.h"
#include "dispatch/qobject_base.h"

namespace global {

// The switches as QML reads them: twelve constant Bool properties, each read by its slot.
class FeatureFlags : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  explicit FeatureFlags(const core::config::FeatureFlagValues& values) : values_(values) {}

  const core::config::FeatureFlagValues& values() const { return values_; }
  bool marketEnabled() const { return values_.marketEnabled; }
  bool homePageEnabled() const { return values_.homePageEnabled; }

 private:
  core::config::FeatureFlagValues values_;
};

// Creates the QObject with the values read at start-up.
std::shared_ptr<FeatureFlags> newFeatureFlags();

// The one process-wide instance, created on first request. UI thread only.
const std::shared_ptr<FeatureFlags>& featureFlags();

}  // namespace global
