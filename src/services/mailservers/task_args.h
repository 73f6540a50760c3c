#pragma once

// Task arguments of the mailservers service.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/field_table.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_codec.h"

namespace services::mailservers {

struct FillGapsTaskArg : core::tasks::QObjectTaskArg {
  std::string chatId;
  std::vector<std::string> messageIds;
};

constexpr auto describeRecord(core::json::RecordTag<FillGapsTaskArg>) {
  using core::json::field;
  using R = FillGapsTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>("FillGapsTaskArg:ObjectType",
                                                            field("chatId", &R::chatId),
                                                            field("messageIds", &R::messageIds));
}
MIRVOK_TASK_ARG_CODEC(FillGapsTaskArg)

}  // namespace services::mailservers
