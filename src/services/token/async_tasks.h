#pragma once

// The token service's task procedures: each runs on a pool worker with its argument's text,
// calls the backend, and hands a JSON result to the slot the argument names. None touches the
// service.

#include <cstdint>
#include <string_view>

namespace services::token {

void asyncRefreshTokensTask(std::string_view argEncoded);
void asyncFetchAllTokenListsTask(std::string_view argEncoded);
void asyncBuildGroupsForChainTask(std::string_view argEncoded);
void asyncFetchAllTokenGroupsTask(std::string_view argEncoded);
void fetchTokensMarketValuesTask(std::string_view argEncoded);
void fetchTokensDetailsTask(std::string_view argEncoded);
void fetchTokensPricesTask(std::string_view argEncoded);
void getTokenHistoricalDataTask(std::string_view argEncoded);
void prefetchParaswapSupportTask(std::string_view argEncoded);

// What the price history takes for "now" (seconds since 1970, read as local time); the system
// clock unless a test sets another. Any thread.
using HistoryClock = std::int64_t (*)();
void setHistoryClock(HistoryClock clock);

// The days a history range asks for, from the local date of `now`: range 1 the previous
// calendar month's length, 2 half the year (182 or 183), 3 the year's length.
std::int64_t historyDays(std::int64_t range, std::int64_t now);

}  // namespace services::token
