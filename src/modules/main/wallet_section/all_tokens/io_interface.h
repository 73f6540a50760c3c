#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dispatch/module_interface.h"
#include "modules/main/wallet_section/all_tokens/data_sources.h"

namespace services::currency {
class CurrencyAmount;
}

namespace modules::main::wallet_section::all_tokens {

// What the wallet section and the all-tokens view ask of the all-tokens screen, in the order of
// its declaration. An operation a module does not override fails with "No implementation
// available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // Five requests, ranges 0 to 4; or one range. Each answer is "tokenHistoricalDataLoaded".
  virtual void getHistoricalDataForToken(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual void getHistoricalDataForTokenByRange(const std::string&, const std::string&,
                                                std::int64_t) {
    dispatch::noImplementation();
  }
  virtual void tokenHistoricalDataResolved(const std::string&) { dispatch::noImplementation(); }
  // Each call gives a new record bound to the module.
  virtual TokenListsModelDataSource getTokenListsModelDataSource() { dispatch::noImplementation(); }
  virtual TokenGroupsModelDataSource getTokenGroupsModelDataSource() {
    dispatch::noImplementation();
  }
  virtual TokenGroupsModelDataSource getTokenGroupsForChainModelDataSource() {
    dispatch::noImplementation();
  }
  virtual TokenMarketValuesDataSource getTokenMarketValuesDataSource() {
    dispatch::noImplementation();
  }
  virtual void updateTokenPreferences(const std::string&) { dispatch::noImplementation(); }
  // Fetched first while none is held.
  virtual std::string getTokenPreferencesJson() { dispatch::noImplementation(); }
  virtual void buildGroupsForChain(std::int64_t) { dispatch::noImplementation(); }
  virtual TokenItemPtr getTokenByKeyOrGroupKeyFromAllTokens(const std::string&) {
    dispatch::noImplementation();
  }
  // The section's filter addresses; kept only when they differ.
  virtual void filterChanged(const std::vector<std::string>&) { dispatch::noImplementation(); }
  // The settings the wallet's token screens share. A toggle saves the negated value and, only
  // once saved, keeps it; true when the save went through.
  virtual bool getTokenGroupByCommunity() { dispatch::noImplementation(); }
  virtual bool toggleTokenGroupByCommunity() { dispatch::noImplementation(); }
  virtual bool getShowCommunityAssetWhenSendingTokens() { dispatch::noImplementation(); }
  virtual bool toggleShowCommunityAssetWhenSendingTokens() { dispatch::noImplementation(); }
  virtual bool getDisplayAssetsBelowBalance() { dispatch::noImplementation(); }
  virtual bool toggleDisplayAssetsBelowBalance() { dispatch::noImplementation(); }
  // One amount object while the threshold and the currency stay; a new one once either changed.
  virtual std::shared_ptr<services::currency::CurrencyAmount>
  getDisplayAssetsBelowBalanceThreshold() {
    dispatch::noImplementation();
  }
  virtual bool setDisplayAssetsBelowBalanceThreshold(std::int64_t) { dispatch::noImplementation(); }
  virtual std::int64_t getLastTokensUpdate() { dispatch::noImplementation(); }
  virtual bool getAutoRefreshTokensLists() { dispatch::noImplementation(); }
  // Announces the change itself once saved, and logs a failed save.
  virtual void toggleAutoRefreshTokensLists() { dispatch::noImplementation(); }
  virtual void displayAssetsBelowBalanceChanged() { dispatch::noImplementation(); }
  virtual void displayAssetsBelowBalanceThresholdChanged() { dispatch::noImplementation(); }
  virtual void showCommunityAssetWhenSendingTokensChanged() { dispatch::noImplementation(); }
  // The group keys of the tokens that may not be hidden, each once.
  virtual std::vector<std::string> getMandatoryTokenGroupKeys() { dispatch::noImplementation(); }
  virtual bool isChainSupportedForSwapViaParaswap(std::int64_t) { dispatch::noImplementation(); }
  virtual void loadTokenLists() { dispatch::noImplementation(); }
};

}  // namespace modules::main::wallet_section::all_tokens
