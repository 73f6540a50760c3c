#pragma once

// Task arguments of the profile service.

#include <memory>
#include <string>
#include <string_view>

#include "core/json/field_table.h"
#include "core/json/records/profile_showcase.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_codec.h"

namespace services::profile {

using core::json::records::ProfileShowcasePreferencesDto;

// The showcase preferences to save, or none (written as null). Every nested
// record is written with its own "$type"; none entries of its lists as null.
struct SaveProfileShowcasePreferencesTaskArg : core::tasks::QObjectTaskArg {
  std::shared_ptr<ProfileShowcasePreferencesDto> preferences;
};

constexpr auto describeRecord(core::json::RecordTag<SaveProfileShowcasePreferencesTaskArg>) {
  using core::json::field;
  using R = SaveProfileShowcasePreferencesTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "SaveProfileShowcasePreferencesTaskArg:ObjectType", field("preferences", &R::preferences));
}
MIRVOK_TASK_ARG_CODEC(SaveProfileShowcasePreferencesTaskArg)

}  // namespace services::profile
