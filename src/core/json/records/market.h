/*
 * Defines two page shapes, a full leaderboard page and a smaller price update, as plain structs.
 * Each struct has a describeRecord table that binds its fields to JSON keys, and the decode
 * functions at the end start from the page types and reach the entries through their data lists.
 * Several keys differ from the field names, so renaming a field leaves the format alone while
 * editing a key string changes it.
 */
#pragma once

// Market leaderboard pages and their price updates, from the wallet signal's message.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/field_table.h"

namespace core::json::records {

struct MarketItem {
  std::string key;
  std::string symbol;
  std::string name;
  std::string image;
  double currentPrice = 0;
  double marketCap = 0;
  double totalVolume = 0;
  double priceChangePercentage24h = 0;
};

constexpr auto describeRecord(RecordTag<MarketItem>) {
  using R = MarketItem;
  // The JSON "id" lands in `key` here, whereas PriceData keeps the same member in `id`.
  return record<R>("MarketItem:ObjectType", field("id", &R::key), field("symbol", &R::symbol),
                   field("name", &R::name), field("image", &R::image),
                   field("current_price", &R::currentPrice), field("market_cap", &R::marketCap),
                   field("total_volume", &R::totalVolume),
                   field("price_change_percentage_24h", &R::priceChangePercentage24h));
}

struct LeaderboardPage {
  std::int64_t totalCount = 0;
  std::int64_t page = 0;
  std::int64_t pageSize = 0;
  // Read from "sorting" as a plain integer; no range is imposed here.
  std::int64_t sortOrder = 0;
  std::string currency;
  std::vector<std::shared_ptr<MarketItem>> data;  // entries may be none
};

constexpr auto describeRecord(RecordTag<LeaderboardPage>) {
  using R = LeaderboardPage;
  return record<R>("LeaderboardPage:ObjectType", field("all_cryptocurrency_count", &R::totalCount),
                   field("page", &R::page), field("page_size", &R::pageSize),
                   field("sorting", &R::sortOrder), field("currency", &R::currency),
                   field("cryptocurrencies", &R::data));
}

// Holds just the identifier and two figures, so the descriptive fields have to come from a
// MarketItem.
struct PriceData {
  std::string id;
  double price = 0;
  double percentChange24h = 0;
};

constexpr auto describeRecord(RecordTag<PriceData>) {
  using R = PriceData;
  return record<R>("PriceData:ObjectType", field("id", &R::id), field("current_price", &R::price),
                   field("price_change_percentage_24h", &R::percentChange24h));
}

// Repeats the page fields of LeaderboardPage without the total count.
struct LeaderboardPagePrices {
  std::int64_t page = 0;
  std::int64_t pageSize = 0;
  std::int64_t sortOrder = 0;
  std::string currency;
  std::vector<std::shared_ptr<PriceData>> data;  // entries may be none
};

constexpr auto describeRecord(RecordTag<LeaderboardPagePrices>) {
  using R = LeaderboardPagePrices;
  // The list comes from "prices", not "cryptocurrencies" as in the full page.
  return record<R>("LeaderboardPagePrices:ObjectType", field("page", &R::page),
                   field("page_size", &R::pageSize), field("sorting", &R::sortOrder),
                   field("currency", &R::currency), field("prices", &R::data));
}

// Lenient; the text null gives none.
std::shared_ptr<LeaderboardPage> decodeLeaderboardPage(std::string_view text);
// Has the same mode and pointer target as the full page, so test the result before reading it.
std::shared_ptr<LeaderboardPagePrices> decodeLeaderboardPagePrices(std::string_view text);

}  // namespace core::json::records
