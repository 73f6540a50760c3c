#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backend/event.h"
#include "backend/event_emitter.h"
#include "backend/uuid.h"
#include "core/json/json_node.h"
#include "core/json/records/tokens.h"
#include "core/types/string_map.h"
#include "dispatch/qobject_base.h"
#include "global/debouncer.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/token/token.h"
#include "services/token/token_group.h"

namespace core::tasks {
class ThreadPool;
}

namespace services::token {

using core::json::JsonNode;
using core::json::records::TokenDetailsDto;
using core::json::records::TokenMarketValuesDto;
using core::json::records::TokenPreferencesDto;

// The argument of "tokenHistoricalDataLoaded": the task's result text as it arrived.
struct TokenHistoricalDataArgs : backend::Args {
  std::string result;
};

template <class Value>
using TableByText = core::types::StringMap<Value>;

// The wallet's token metadata: the tokens of interest of the active networks mode and their
// groups, every known token by group, token lists, groups of one chain or of all networks, the
// user's token preferences, market values, details, prices and swap support per chain. Filled
// by tasks on the pool whose results come back to the slots; the wallet's screens and services
// read the tables in place. UI thread only.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool,
          std::shared_ptr<network::Service> networkService,
          std::shared_ptr<settings::Service> settingsService);
  ~Service() override;

  // After login: the market-data debouncer, the four subscriptions, a refresh and the swap
  // support prefetch.
  void init();
  // Releases the debouncer's bridge object with the service's own.
  void release() override;

  // Refresh, token lists and groups (their results arrive at the slots below).
  void refreshTokens();
  void fetchAllTokenLists();
  void buildGroupsForChain(std::int64_t chainId);
  void fetchAllTokenGroups();
  void addToGroupsOfInterest(const std::vector<TokenItemPtr>& tokens);
  // The tables are rebuilt beside the old ones and replace them at the end; both events follow.
  void applyTokensRefresh(std::vector<TokenDto> tokensOfInterest, std::vector<TokenDto> allTokens,
                          const JsonNode& rawPreferences);

  // Lookups. The first four ask the backend each time and give an empty list on any failure.
  std::vector<TokenItemPtr> getAllTokens();
  std::vector<TokenItemPtr> getTokensByKeys(const std::vector<std::string>& keys);
  std::vector<TokenItemPtr> getTokensByChain(std::int64_t chainId);
  std::vector<std::string> getMandatoryTokenKeys();
  // From the caches first; a token key not cached yet is fetched and kept.
  TokenItemPtr getTokenByKey(std::string_view key);
  // Many keys at once, for a list of balances: one backend call asks for the token keys not
  // cached yet, and each token found is kept under its key as getTokenByKey keeps it. Gives the
  // keys the backend knows no token for, none when the call failed.
  std::optional<std::vector<std::string>> fetchTokensByKeys(const std::vector<std::string>& keys);
  // The cached token of a key; none without asking the backend.
  TokenItemPtr cachedTokenByKey(std::string_view key) const;
  std::vector<TokenItemPtr> getTokensByGroupKey(std::string_view groupKey);
  TokenItemPtr getTokenByKeyOrGroupKeyFromAllTokens(std::string_view key);
  TokenItemPtr getTokenByGroupKeyAndChainId(std::string_view groupKey, std::int64_t chainId);

  // Market values, details and prices.
  void fetchTokensMarketValues();
  void fetchTokensPrices();
  void fetchTokensDetails();
  void setMarketValuesLoading(bool pricesLoading, bool marketDetailsLoading);
  // Stores a price another answer brought (a route's); whether the table changed (a NaN always
  // changes it). The caller tells the listeners.
  bool storeTokenPrice(std::string_view key, double price);

  // Range 0 to 4: a week hourly, a month, half a year, a year, everything.
  void getHistoricalDataForToken(std::string_view tokenKey, std::string_view currency,
                                 std::int64_t range);

  // Preferences, synchronous.
  void fetchTokenPreferences();
  void updateTokenPreferences(std::string_view preferences);
  std::string getTokenPreferencesJson();

  // Swap support.
  bool isChainSupportedForSwapViaParaswap(std::int64_t chainId);
  bool isChainSupportedForSwapViaParaswapCached(std::int64_t chainId);
  void prefetchParaswapSupport();

  // Slots receiving task results.
  void tokensMarketValuesRetrieved(const std::string& response);
  void tokensDetailsRetrieved(const std::string& response);
  void tokensPricesRetrieved(const std::string& response);
  void tokenHistoricalDataResolved(const std::string& response);
  void onAsyncRefreshTokensDone(const std::string& response);
  void onAsyncFetchAllTokenListsDone(const std::string& response);
  void onAsyncBuildGroupsForChainDone(const std::string& response);
  void onAsyncFetchAllTokenGroupsDone(const std::string& response);
  void prefetchParaswapSupportRetrieved(const std::string& response);

  // What the screens read in place.
  const std::shared_ptr<global::Debouncer>& rebuildMarketDataDebouncer() const {
    return rebuildMarketDataDebouncer_;
  }
  const std::unordered_map<std::int64_t, bool>& chainsSupportedForSwapViaParaswap() const {
    return chainsSupportedForSwapViaParaswap_;
  }
  const TableByText<TokenItemPtr>& tokensOfInterestByKey() const { return tokensOfInterestByKey_; }
  const TokenGroupTable& groupsOfInterestByKey() const { return groupsOfInterestByKey_; }
  const std::vector<TokenGroupItemPtr>& groupsOfInterest() const { return groupsOfInterest_; }
  const TableByText<std::vector<TokenItemPtr>>& allTokensByGroupKey() const {
    return allTokensByGroupKey_;
  }
  const std::vector<TokenGroupItemPtr>& groupsForChain() const { return groupsForChain_; }
  const std::vector<TokenGroupItemPtr>& allTokenGroupsForActiveNetworks() const {
    return allTokenGroupsForActiveNetworks_;
  }
  bool allTokenGroupsLoading() const { return allTokenGroupsLoading_; }
  const std::vector<WalletTokenListItemPtr>& allTokenLists() const { return allTokenLists_; }
  bool tokenListsLoading() const { return tokenListsLoading_; }
  bool groupsForChainLoading() const { return groupsForChainLoading_; }
  const TableByText<TokenDetailsDto>& tokenDetailsTable() const { return tokenDetailsTable_; }
  const TableByText<TokenMarketValuesDto>& tokenMarketValuesTable() const {
    return tokenMarketValuesTable_;
  }
  const TableByText<double>& tokenPriceTable() const { return tokenPriceTable_; }
  const TableByText<TokenPreferencesDto>& tokenPreferencesTable() const {
    return tokenPreferencesTable_;
  }
  const std::string& tokenPreferencesJson() const { return tokenPreferencesJson_; }
  bool tokensDetailsLoading() const { return tokensDetailsLoading_; }
  bool tokensPricesLoading() const { return tokensPricesLoading_; }
  bool tokensMarketDetailsLoading() const { return tokensMarketDetailsLoading_; }
  bool hasMarketDetailsCache() const { return hasMarketDetailsCache_; }
  bool hasPriceValuesCache() const { return hasPriceValuesCache_; }
  std::int64_t tokenListUpdatedAt() const { return tokenListUpdatedAt_; }
  std::int64_t refreshTokensRequestId() const { return refreshTokensRequestId_; }

 private:
  // Registers the handler of the event's record under an id kept for the service's lifetime.
  template <backend::EventTag E, class F>
  requires backend::HandlerOf<E, F>
  void subscribe(const E& event, F handler) {
    handlerIds_.push_back(backend::newUuid());
    backend::on(*events_, event, handlerIds_.back(), lifetime_, std::move(handler));
  }
  void armMarketDataRebuild();
  // The groups of a chain or of every network from a task's tokens; the flag is cleared first.
  template <class Response>
  void applyGroupsResult(const std::string& response, bool& loading,
                         std::vector<TokenGroupItemPtr>& target, std::string_view event,
                         std::string_view failedMessage, std::string_view processingMessage,
                         std::int64_t expectedChainId);
  // Stores the records of a preference array in the table; raises on an element that is not one.
  void storePreferences(const JsonNode& list);

  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::shared_ptr<network::Service> networkService_;
  std::shared_ptr<settings::Service> settingsService_;
  std::shared_ptr<global::Debouncer> rebuildMarketDataDebouncer_;
  std::unordered_map<std::int64_t, bool> chainsSupportedForSwapViaParaswap_;
  TableByText<TokenItemPtr> tokensOfInterestByKey_;
  TokenGroupTable groupsOfInterestByKey_;
  std::vector<TokenGroupItemPtr> groupsOfInterest_;
  TableByText<std::vector<TokenItemPtr>> allTokensByGroupKey_;
  std::vector<TokenGroupItemPtr> groupsForChain_;
  std::vector<TokenGroupItemPtr> allTokenGroupsForActiveNetworks_;
  bool allTokenGroupsLoading_ = false;
  std::vector<WalletTokenListItemPtr> allTokenLists_;
  bool tokenListsLoading_ = false;
  bool groupsForChainLoading_ = false;
  TableByText<TokenDetailsDto> tokenDetailsTable_;
  TableByText<TokenMarketValuesDto> tokenMarketValuesTable_;
  TableByText<double> tokenPriceTable_;
  TableByText<TokenPreferencesDto> tokenPreferencesTable_;
  std::string tokenPreferencesJson_;
  bool tokensDetailsLoading_ = true;
  bool tokensPricesLoading_ = true;
  bool tokensMarketDetailsLoading_ = true;
  bool hasMarketDetailsCache_ = false;
  bool hasPriceValuesCache_ = false;
  std::int64_t tokenListUpdatedAt_ = 0;
  std::int64_t refreshTokensRequestId_ = 0;
  // The chain of the latest build of groups for a chain: a result of another one is dropped.
  std::int64_t groupsForChainRequested_ = 0;
  std::vector<backend::Uuid> handlerIds_;
  backend::Lifetime lifetime_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<network::Service> networkService,
                                    std::shared_ptr<settings::Service> settingsService);

// The events, each with the record its emits carry.
inline constexpr backend::Event<"tokensListUpdated"> tokensListUpdated;
// Emitted by the wallet section when the user switches between main and test networks.
using settings::networkModeUpdated;
inline constexpr backend::Event<"tokenPreferencesUpdated"> tokenPreferencesUpdated;
inline constexpr backend::Event<"tokenListsLoaded"> tokenListsLoaded;
inline constexpr backend::Event<"groupsForChainLoaded"> groupsForChainLoaded;
inline constexpr backend::Event<"allTokenGroupsLoaded"> allTokenGroupsLoaded;
inline constexpr backend::Event<"tokensMarketValuesAboutToBeUpdated">
    tokensMarketValuesAboutToBeUpdated;
inline constexpr backend::Event<"tokensMarketValuesUpdated"> tokensMarketValuesUpdated;
inline constexpr backend::Event<"tokensDetailsUpdated"> tokensDetailsUpdated;
inline constexpr backend::Event<"tokenHistoricalDataLoaded", TokenHistoricalDataArgs>
    tokenHistoricalDataLoaded;

}  // namespace services::token
