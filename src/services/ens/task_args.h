/*
 * Each record here carries one request to a procedure on the pool, and holds its texts and lists
 * by value, so it doesn't depend on the caller's string views staying alive. A describeRecord
 * overload pairs each JSON key with a member, and the codec macro below it builds on that
 * description. A new member therefore needs its own field entry as well as its declaration.
 */
#pragma once

// Task arguments of the ENS usernames service.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/field_table.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_codec.h"

namespace services::ens {

struct GetEnsRegisteredAddressTaskArg : core::tasks::QObjectTaskArg {
  std::int64_t chainId = 0;
};

constexpr auto describeRecord(core::json::RecordTag<GetEnsRegisteredAddressTaskArg>) {
  using core::json::field;
  using R = GetEnsRegisteredAddressTaskArg;
  // The key is spelled out apart from the member, so renaming the member alone leaves the JSON
  // unchanged.
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "GetEnsRegisteredAddressTaskArg:ObjectType", field("chainId", &R::chainId));
}
MIRVOK_TASK_ARG_CODEC(GetEnsRegisteredAddressTaskArg)

struct EnsUsernamDetailsTaskArg : core::tasks::QObjectTaskArg {
  std::string ensUsername;
  bool isMirvok = false;
  std::int64_t chainId = 0;
};

constexpr auto describeRecord(core::json::RecordTag<EnsUsernamDetailsTaskArg>) {
  using core::json::field;
  using R = EnsUsernamDetailsTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "EnsUsernamDetailsTaskArg:ObjectType", field("ensUsername", &R::ensUsername),
      field("isMirvok", &R::isMirvok), field("chainId", &R::chainId));
}
MIRVOK_TASK_ARG_CODEC(EnsUsernamDetailsTaskArg)

struct CheckEnsAvailabilityTaskArg : core::tasks::QObjectTaskArg {
  std::string ensUsername;
  std::int64_t chainId = 0;
  bool isMirvok = false;
  // The profile's side of the comparison, taken along so that the task needn't ask the services
  // for it.
  std::string myPublicKey;
  std::vector<std::string> myAddresses;
};

constexpr auto describeRecord(core::json::RecordTag<CheckEnsAvailabilityTaskArg>) {
  using core::json::field;
  using R = CheckEnsAvailabilityTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "CheckEnsAvailabilityTaskArg:ObjectType", field("ensUsername", &R::ensUsername),
      field("chainId", &R::chainId), field("isMirvok", &R::isMirvok),
      field("myPublicKey", &R::myPublicKey), field("myAddresses", &R::myAddresses));
}
MIRVOK_TASK_ARG_CODEC(CheckEnsAvailabilityTaskArg)

}  // namespace services::ens
