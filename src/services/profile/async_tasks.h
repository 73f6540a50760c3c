#pragma once

#include <string_view>

// The profile service's two showcase tasks; each runs on a pool worker with its argument's text
// and finishes with {"response": the backend's answer, "error": ""}, or {"error": the failure}.
namespace services::profile {

// "tevuext_getProfileShowcasePreferences" with [].
void getProfileShowcasePreferencesTask(std::string_view argEncoded);
// "tevuext_setProfileShowcasePreferences" with [the preferences in the backend's form].
void saveProfileShowcasePreferencesTask(std::string_view argEncoded);

}  // namespace services::profile
