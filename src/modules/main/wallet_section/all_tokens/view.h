#pragma once

// The all-tokens screen ("View", published as "walletSectionAllTokens"): the token lists, the
// wallet's token groups with market details, the groups of one chain and a search over them
// (both shown in growing windows), a token's market history, and the token settings the wallet
// screens share. It does no backend work: its slots answer from its fields and models or ask
// the module, and the module's handlers move its flags and emit its signals. It owns its four
// models; every read of a model property wraps the model in a new variant. UI thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dispatch/qvariant.h"
#include "modules/main/wallet_section/all_tokens/io_interface.h"
#include "modules/main/wallet_section/all_tokens/token_groups_model.h"
#include "modules/main/wallet_section/all_tokens/tokens_model.h"
#include "modules/shared/screen.h"

namespace modules::main::wallet_section::all_tokens {

// "a$$b" gives a and b; every piece as it stands, empty ones included.
std::vector<std::string> splitGroupKeys(std::string_view text);
// A whole signed 64-bit decimal integer; none for anything else.
std::optional<std::int64_t> parseThreshold(std::string_view text);
// The token's members in their fixed order as compact JSON.
std::string tokenJson(const services::token::TokenItem& token);

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate) : ScreenView(delegate) {}
  // The view's own object first, then its four models in order.
  void setup() override;
  void release() override;

  dispatch::QVariant getMarketHistoryIsLoading() const {
    return dispatch::QVariant(marketHistoryIsLoading_);
  }
  dispatch::QVariant getTokenListUpdatedAt() const;
  void getHistoricalDataForToken(const std::string& tokenKey, const std::string& currency);
  void getHistoricalDataForTokenByRange(const std::string& tokenKey, const std::string& currency,
                                        std::int64_t range);
  dispatch::QVariant getTokenListsModel() const { return dispatch::QVariant(*tokenListsModel_); }
  dispatch::QVariant getTokenGroupsForChainModel() const {
    return dispatch::QVariant(*tokenGroupsForChainModel_);
  }
  dispatch::QVariant getSearchResultModel() const {
    return dispatch::QVariant(*searchResultModel_);
  }
  dispatch::QVariant getTokenGroupsModel() const { return dispatch::QVariant(*tokenGroupsModel_); }
  bool getGroupsForChainLoading() const { return groupsForChainLoading_; }
  void buildGroupsForChain(std::int64_t chainId, const std::string& mandatoryGroupKeysString);
  std::string getTokenByKeyOrGroupKeyFromAllTokens(const std::string& key) const;
  // Whether the save went through; the change itself shows through the notify signal.
  bool toggleTokenGroupByCommunity();
  void toggleShowCommunityAssetWhenSendingTokens();
  void toggleDisplayAssetsBelowBalance();
  dispatch::QVariant getDisplayAssetsBelowBalanceThreshold() const;
  void setDisplayAssetsBelowBalanceThreshold(const std::string& threshold);
  void toggleAutoRefreshTokensLists();
  bool getTokenListsLoading() const { return tokenListsLoading_; }

  // What the module's handlers do to the view.
  void tokenHistoricalDataReceived(const std::string& tokenDetails);
  void tokenListsReceived();
  void groupsForChainReceived();
  void raiseTokenListsLoading();
  void emitTokenListUpdatedAtChanged() { emitSignal("tokenListUpdatedAtChanged"); }
  void emitTokenGroupByCommunityChanged() { emitSignal("tokenGroupByCommunityChanged"); }
  void emitShowCommunityAssetWhenSendingTokensChanged() {
    emitSignal("showCommunityAssetWhenSendingTokensChanged");
  }
  void emitDisplayAssetsBelowBalanceChanged() { emitSignal("displayAssetsBelowBalanceChanged"); }
  void emitDisplayAssetsBelowBalanceThresholdChanged() {
    emitSignal("displayAssetsBelowBalanceThresholdChanged");
  }
  void emitAutoRefreshTokensListsChanged() { emitSignal("autoRefreshTokensListsChanged"); }

  bool marketHistoryIsLoading() const { return marketHistoryIsLoading_; }
  const std::vector<std::string>& pendingMandatoryGroupKeys() const {
    return pendingMandatoryGroupKeys_;
  }
  TokenListsModel& tokenListsModel() const { return *tokenListsModel_; }
  TokenGroupsModel& tokenGroupsModel() const { return *tokenGroupsModel_; }
  TokenGroupsModel& tokenGroupsForChainModel() const { return *tokenGroupsForChainModel_; }
  TokenGroupsModel& searchResultModel() const { return *searchResultModel_; }

 private:
  void raiseMarketHistoryIsLoading();

  bool marketHistoryIsLoading_ = false;
  bool tokenListsLoading_ = false;
  bool groupsForChainLoading_ = false;
  std::vector<std::string> pendingMandatoryGroupKeys_;
  std::shared_ptr<TokenListsModel> tokenListsModel_;
  std::shared_ptr<TokenGroupsModel> tokenGroupsModel_;
  std::shared_ptr<TokenGroupsModel> tokenGroupsForChainModel_;
  std::shared_ptr<TokenGroupsModel> searchResultModel_;
};

}  // namespace modules::main::wallet_section::all_tokens
