#pragma once

#include <string>

#include "text.h"

// The wallet's activity history of each profile (activity_methods.cpp).
namespace standin {

// Adds an entry, in the form the activity pages carry, to the profile's activity (beyond the
// bound it is dropped); the open sessions it matches hear of it in their place
// ("wallet-activity-session-updated"), from the library's thread.
void addActivityEntry(const std::string& keyUid, Json entry);

}  // namespace standin
