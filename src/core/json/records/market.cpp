/*
 * Runs the shared decode template over leaderboard texts in lenient mode, with shared pointers as
 * targets so that null has a representation.
 */
#include "core/json/records/market.h"

namespace core::json::records {

std::shared_ptr<LeaderboardPage> decodeLeaderboardPage(std::string_view text) {
  return decode<std::shared_ptr<LeaderboardPage>>(text, DecodeSetting::lenient);
}

std::shared_ptr<LeaderboardPagePrices> decodeLeaderboardPagePrices(std::string_view text) {
  return decode<std::shared_ptr<LeaderboardPagePrices>>(text, DecodeSetting::lenient);
}

}  // namespace core::json::records
