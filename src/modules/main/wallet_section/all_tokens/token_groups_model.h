#pragma once

// The token groups of the all-tokens screen ("TokenGroupsModel"): one row per group (one token
// across its chains) with its tokens, community, details, the user's preferences, two loading
// flags and, unless told otherwise, a market details item per row. Three uses, chosen at
// creation: the full list with market details; a long list shown in a growing window
// (`UseLazyLoading`), whose first rows can be given as mandatory group keys; and the ranked
// result of its own text search (`IsSearchResult`). Without the window the rows are read through
// the data source at every request and the owner announces their changes; with it the model
// keeps the groups loaded so far. UI thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "modules/main/wallet_section/all_tokens/data_sources.h"
#include "modules/main/wallet_section/all_tokens/market_details_item.h"
#include "modules/main/wallet_section/all_tokens/tokens_model.h"

namespace modules::main::wallet_section::all_tokens {

enum class TokenGroupsModelMode {
  NoMarketDetails = 0,
  UseLazyLoading = 1,
  IsSearchResult = 2,
};

class TokenGroupsModel : public shared::LiveListModel {
  MIRVOK_QOBJECT

 public:
  TokenGroupsModel(TokenGroupsModelDataSource delegate,
                   TokenMarketValuesDataSource marketValuesDelegate,
                   std::vector<TokenGroupsModelMode> modelModes, int lazyLoadingBatchSize,
                   int lazyLoadingInitialCount);
  void release() override;

  bool getHasMoreItems() const { return getItems().size() < getSourceItems().size(); }
  bool getIsLoadingMore() const { return isLoadingMore_; }
  // The next batch of the source into the window; only the rows it adds are announced.
  using QAbstractListModelBase::fetchMore;
  void fetchMore();
  // Ranks the groups against the trimmed keyword and resets the window over the result.
  void search(const std::string& keyword);

  std::size_t rowCount() const override { return getItems().size(); }
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;

  // The rows shown, and what the window draws from.
  const std::vector<TokenGroupItemPtr>& getItems() const;
  const std::vector<TokenGroupItemPtr>& getSourceItems() const;
  // One reset; with `resetLazyLoading` the window starts anew with the mandatory groups first.
  // Ends with hasMoreItemsChanged, also when a step fails.
  void refreshItems(bool resetLazyLoading, const std::vector<std::string>& mandatoryGroupKeys = {});
  // dataChanged over every row for the roles concerned; nothing without rows.
  void refreshDetailsRoles();
  void refreshMarketDetailsLoadingRole();
  void refreshPreferenceRoles();
  // The market details items in place: prices and values (not while they load), or the format.
  void updateMarketValues();
  void updateCurrencyFormat();

  bool hasMode(TokenGroupsModelMode mode) const;
  const std::vector<std::shared_ptr<MarketDetailsItem>>& tokenMarketDetails() const {
    return tokenMarketDetails_;
  }
  const std::unordered_set<std::string>& loadedKeys() const { return loadedKeys_; }
  const std::string& searchKeyword() const { return searchKeyword_; }
  const std::vector<TokenGroupItemPtr>& fullSearchResults() const { return fullSearchResults_; }
  // The tokens model handed out for the group of a row, none before its first read.
  std::shared_ptr<TokensModel> tokensModelOf(std::size_t row) const;
  // The key and the tokens of row `row` now; none when the row is gone.
  const std::string* keyOf(std::size_t row) const;
  const std::vector<TokenItemPtr>& itemsOf(std::size_t row) const;

 private:
  void rebuildWindow(const std::vector<std::string>& mandatoryGroupKeys);
  // The items of rows first..last, in row order, taken from `rows` with one format. An item of
  // `previous` at the same row that shows the same figures is moved over in place of a new one.
  void appendMarketDetails(std::size_t first, std::size_t last,
                           const std::vector<TokenGroupItemPtr>& rows,
                           std::vector<std::shared_ptr<MarketDetailsItem>>* previous = nullptr);
  std::string descriptionOf(const services::token::TokenGroupItem& group) const;
  void emitRolesChanged(std::initializer_list<int> roles);

  TokenGroupsModelDataSource delegate_;
  mutable HandedOutTokensModels tokensModels_;
  TokenMarketValuesDataSource marketValuesDelegate_;
  std::vector<std::shared_ptr<MarketDetailsItem>> tokenMarketDetails_;
  std::vector<std::shared_ptr<MarketDetailsItem>> spareMarketDetails_;
  std::vector<TokenGroupsModelMode> modelModes_;
  std::size_t lazyLoadingBatchSize_;
  std::size_t lazyLoadingInitialCount_;
  bool isLoadingMore_ = false;
  std::string searchKeyword_;
  std::vector<TokenGroupItemPtr> fullSearchResults_;
  std::vector<TokenGroupItemPtr> loadedItems_;
  std::unordered_set<std::string> loadedKeys_;
  // Where the next batch continues in the source: every group before it is loaded.
  std::size_t sourceCursor_ = 0;
};

std::shared_ptr<TokenGroupsModel> newTokenGroupsModel(
    TokenGroupsModelDataSource dataSource, TokenMarketValuesDataSource marketValuesDataSource,
    std::vector<TokenGroupsModelMode> modelModes, int lazyLoadingBatchSize,
    int lazyLoadingInitialCount);

}  // namespace modules::main::wallet_section::all_tokens
