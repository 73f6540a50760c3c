/*
 * Ties each showcase event name to the record its listeners receive, so emitter and subscriber
 * share one declaration. Only the loaded event names a record; the two save events carry no data.
 */
#pragma once

// The profile service's events and their argument records.

#include <memory>

#include "backend/args.h"
#include "backend/event.h"
#include "core/json/records/profile_showcase.h"

namespace services::profile {

using core::json::records::ProfileShowcasePreferencesDto;

// Copying the args shares one preferences object among the holders.
struct ProfileShowcasePreferencesArgs : backend::Args {
  std::shared_ptr<ProfileShowcasePreferencesDto> preferences;
};

inline constexpr backend::Event<"profileShowcasePreferencesLoaded", ProfileShowcasePreferencesArgs>
    profileShowcasePreferencesLoaded;
inline constexpr backend::Event<"profileShowcasePreferencesSaveSucceeded">
    profileShowcasePreferencesSaveSucceeded;
inline constexpr backend::Event<"profileShowcasePreferencesSaveFailed">
    profileShowcasePreferencesSaveFailed;

}  // namespace services::profile
