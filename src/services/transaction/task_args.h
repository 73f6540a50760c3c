/*
 * Carries the arguments of two background calls, path re-evaluation and transaction decoding, from
 * the service to a worker. Each struct extends QObjectTaskArg, a describeRecord overload pairs its
 * members with their JSON names, and the codec macro that follows is applied to the same struct.
 */
#pragma once

// Task arguments of the transaction service.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/json/field_table.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_codec.h"

namespace services::transaction {

struct ReevaluateRouterPathTaskArg : core::tasks::QObjectTaskArg {
  std::string uuid;
  std::string pathName;
  std::int64_t chainId = 0;
  bool isApprovalTx = false;
};

constexpr auto describeRecord(core::json::RecordTag<ReevaluateRouterPathTaskArg>) {
  using core::json::field;
  using R = ReevaluateRouterPathTaskArg;
  // The list is written by hand, so a member added to the struct needs its entry here too. The
  // base type is named so that its own part belongs to the record.
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "ReevaluateRouterPathTaskArg:ObjectType", field("uuid", &R::uuid),
      field("pathName", &R::pathName), field("chainId", &R::chainId),
      field("isApprovalTx", &R::isApprovalTx));
}
MIRVOK_TASK_ARG_CODEC(ReevaluateRouterPathTaskArg)

struct FetchDecodedTxDataTaskArg : core::tasks::QObjectTaskArg {
  std::string txHash;
  std::string data;
};

constexpr auto describeRecord(core::json::RecordTag<FetchDecodedTxDataTaskArg>) {
  using core::json::field;
  using R = FetchDecodedTxDataTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "FetchDecodedTxDataTaskArg:ObjectType", field("txHash", &R::txHash), field("data", &R::data));
}
MIRVOK_TASK_ARG_CODEC(FetchDecodedTxDataTaskArg)

}  // namespace services::transaction
