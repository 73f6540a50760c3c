#pragma once

// Task arguments of the following-address service.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/json/field_table.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_codec.h"

namespace services::following_address {

struct FetchFollowingAddressesTaskArg : core::tasks::QObjectTaskArg {
  std::string userAddress;
  std::string search;
  std::int64_t limit = 0;
  std::int64_t offset = 0;
};

constexpr auto describeRecord(core::json::RecordTag<FetchFollowingAddressesTaskArg>) {
  using core::json::field;
  using R = FetchFollowingAddressesTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "FetchFollowingAddressesTaskArg:ObjectType", field("userAddress", &R::userAddress),
      field("search", &R::search), field("limit", &R::limit), field("offset", &R::offset));
}
MIRVOK_TASK_ARG_CODEC(FetchFollowingAddressesTaskArg)

}  // namespace services::following_address
