/*
 * Carries a database password change to a pool worker as text: the struct holds the values, and
 * the field table below it tells the codec how to write and read them.
 */
#pragma once

// Task arguments of the privacy service.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/json/field_table.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_codec.h"

namespace services::privacy {

// Both passwords travel hashed.
struct ChangeDatabasePasswordTaskArg : core::tasks::QObjectTaskArg {
  std::string accountId;
  std::string currentPassword;
  std::string newPassword;
};

// Ties each JSON key to its member, after the fields of the base record; a member added to the
// struct needs an entry here to travel.
constexpr auto describeRecord(core::json::RecordTag<ChangeDatabasePasswordTaskArg>) {
  using core::json::field;
  using R = ChangeDatabasePasswordTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "ChangeDatabasePasswordTaskArg:ObjectType", field("accountId", &R::accountId),
      field("currentPassword", &R::currentPassword), field("newPassword", &R::newPassword));
}
MIRVOK_TASK_ARG_CODEC(ChangeDatabasePasswordTaskArg)

}  // namespace services::privacy
