/*
 * Defines the inputs of the token service's background tasks, one record type per task, each
 * extending QObjectTaskArg. The service gets a record from taskArgFor, which takes the task
 * function and the name of the slot for the result, then sets the added members and hands the
 * record to core::tasks::start. A describeRecord overload beside each type lists the added members
 * by name for the JSON layer, and the codec macro follows it. A new member therefore needs a field
 * entry as well as its declaration.
 */
#pragma once

// Task arguments of the token service.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/field_table.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_codec.h"

namespace services::token {

struct FetchTokensDetailsTaskArg : core::tasks::QObjectTaskArg {
  // fetchTokensDetails posts the record just as taskArgFor returns it and does not set this list.
  std::vector<std::string> tokensKeys;
};

// The overload stands in the record's own namespace, where argument-dependent lookup finds it
// through the template argument of RecordTag.
constexpr auto describeRecord(core::json::RecordTag<FetchTokensDetailsTaskArg>) {
  using core::json::field;
  using R = FetchTokensDetailsTaskArg;
  // The base is given as a template argument, so the field list holds only what this type adds.
  return core::json::record<R, core::tasks::QObjectTaskArg>("FetchTokensDetailsTaskArg:ObjectType",
                                                            field("tokensKeys", &R::tokensKeys));
}
MIRVOK_TASK_ARG_CODEC(FetchTokensDetailsTaskArg)

// `requestId` comes back with the result, so an overtaken refresh can be dropped.
struct AsyncRefreshTokensTaskArg : core::tasks::QObjectTaskArg {
  std::int64_t requestId = 0;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncRefreshTokensTaskArg>) {
  using core::json::field;
  using R = AsyncRefreshTokensTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>("AsyncRefreshTokensTaskArg:ObjectType",
                                                            field("requestId", &R::requestId));
}
MIRVOK_TASK_ARG_CODEC(AsyncRefreshTokensTaskArg)

struct GetTokenHistoricalDataTaskArg : core::tasks::QObjectTaskArg {
  // Owned strings, because getHistoricalDataForToken receives views that may no longer be valid
  // when the task runs.
  std::string tokenKey;
  std::string currency;
  // Passed on exactly as the caller gave it, with no check on the way.
  std::int64_t range = 0;
};

constexpr auto describeRecord(core::json::RecordTag<GetTokenHistoricalDataTaskArg>) {
  using core::json::field;
  using R = GetTokenHistoricalDataTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "GetTokenHistoricalDataTaskArg:ObjectType", field("tokenKey", &R::tokenKey),
      field("currency", &R::currency), field("range", &R::range));
}
MIRVOK_TASK_ARG_CODEC(GetTokenHistoricalDataTaskArg)

struct AsyncBuildGroupsForChainTaskArg : core::tasks::QObjectTaskArg {
  // buildGroupsForChain refuses ids of 0 and below, so the default 0 is not posted from there.
  std::int64_t chainId = 0;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncBuildGroupsForChainTaskArg>) {
  using core::json::field;
  using R = AsyncBuildGroupsForChainTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncBuildGroupsForChainTaskArg:ObjectType", field("chainId", &R::chainId));
}
MIRVOK_TASK_ARG_CODEC(AsyncBuildGroupsForChainTaskArg)

struct AsyncFetchAllTokenListsTaskArg : core::tasks::QObjectTaskArg {};

// The task needs no input of its own, so the description has a name and no fields. The separate
// type still gives the task its own description and codec.
constexpr auto describeRecord(core::json::RecordTag<AsyncFetchAllTokenListsTaskArg>) {
  using core::json::field;
  using R = AsyncFetchAllTokenListsTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncFetchAllTokenListsTaskArg:ObjectType");
}
MIRVOK_TASK_ARG_CODEC(AsyncFetchAllTokenListsTaskArg)

struct AsyncFetchAllTokenGroupsTaskArg : core::tasks::QObjectTaskArg {};

constexpr auto describeRecord(core::json::RecordTag<AsyncFetchAllTokenGroupsTaskArg>) {
  using core::json::field;
  using R = AsyncFetchAllTokenGroupsTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncFetchAllTokenGroupsTaskArg:ObjectType");
}
MIRVOK_TASK_ARG_CODEC(AsyncFetchAllTokenGroupsTaskArg)

struct FetchTokensMarketValuesTaskArg : core::tasks::QObjectTaskArg {
  std::vector<std::string> tokensKeys;
  // Read from the settings when the task is posted, so a later change of currency needs a new
  // fetch; init arms one on currencyUpdated.
  std::string currency;
};

constexpr auto describeRecord(core::json::RecordTag<FetchTokensMarketValuesTaskArg>) {
  using core::json::field;
  using R = FetchTokensMarketValuesTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "FetchTokensMarketValuesTaskArg:ObjectType", field("tokensKeys", &R::tokensKeys),
      field("currency", &R::currency));
}
MIRVOK_TASK_ARG_CODEC(FetchTokensMarketValuesTaskArg)

struct FetchTokensPricesTaskArg : core::tasks::QObjectTaskArg {
  std::vector<std::string> tokensKeys;
  // A list, although fetchTokensPrices puts just the current currency in it. The slot reads the
  // setting again and keeps only prices whose code matches it, ignoring ASCII case.
  std::vector<std::string> currencies;
};

constexpr auto describeRecord(core::json::RecordTag<FetchTokensPricesTaskArg>) {
  using core::json::field;
  using R = FetchTokensPricesTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>("FetchTokensPricesTaskArg:ObjectType",
                                                            field("tokensKeys", &R::tokensKeys),
                                                            field("currencies", &R::currencies));
}
MIRVOK_TASK_ARG_CODEC(FetchTokensPricesTaskArg)

struct PrefetchParaswapSupportTaskArg : core::tasks::QObjectTaskArg {
  // One chain per record: the prefetch loop makes a new one for each enabled chain and skips ids
  // of 0 and below.
  std::int64_t chainId = 0;
};

constexpr auto describeRecord(core::json::RecordTag<PrefetchParaswapSupportTaskArg>) {
  using core::json::field;
  using R = PrefetchParaswapSupportTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "PrefetchParaswapSupportTaskArg:ObjectType", field("chainId", &R::chainId));
}
MIRVOK_TASK_ARG_CODEC(PrefetchParaswapSupportTaskArg)

}  // namespace services::token
