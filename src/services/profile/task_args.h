#pragma once

// Task arguments of the profile service. The save task's argument is declared
// with the showcase preference records it carries; every nested record is
// written with its own "$type", none entries of its lists and absent
// preferences as null.

#include <memory>
#include <string>
#include <string_view>

#include "core/json/records/profile_showcase.h"
#include "core/tasks/task_codec.h"

namespace services::profile {

using core::json::records::ProfileShowcasePreferencesDto;
using core::json::records::SaveProfileShowcasePreferencesTaskArg;

MIRVOK_TASK_ARG_CODEC(SaveProfileShowcasePreferencesTaskArg)

}  // namespace services::profile
