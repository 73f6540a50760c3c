#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/uuid.h"
#include "modules/main/services.h"
#include "modules/main/wallet_section/all_tokens/controller.h"
#include "modules/main/wallet_section/all_tokens/io_interface.h"
#include "modules/main/wallet_section/all_tokens/view.h"
#include "modules/main/wallet_section/io_interface.h"
#include "modules/shared/screen.h"
#include "services/settings/dto/settings.h"

namespace modules::main::wallet_section::all_tokens {

// The wallet's all-tokens screen: answers its view from the token, settings, currency and
// community tokens services, saves the token settings, hands the models their data sources and
// turns the services' events into model refreshes and view signals. Its handlers are kept by id
// and dropped on release, so none reaches a released view. UI thread only.
class Module : public ModuleInterface {
 public:
  Module(wallet_section::ModuleInterface& delegate, const Services& services);
  ~Module() override;

  void release() override;
  void load() override;
  bool isLoaded() override { return moduleLoaded_; }
  void viewDidLoad() override;
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }

  void getHistoricalDataForToken(const std::string& tokenKey, const std::string& currency) override;
  void getHistoricalDataForTokenByRange(const std::string& tokenKey, const std::string& currency,
                                        std::int64_t range) override;
  void tokenHistoricalDataResolved(const std::string& tokenDetails) override {
    view_->tokenHistoricalDataReceived(tokenDetails);
  }
  TokenListsModelDataSource getTokenListsModelDataSource() override {
    return controller_.tokenListsDataSource();
  }
  TokenGroupsModelDataSource getTokenGroupsModelDataSource() override {
    return controller_.tokenGroupsDataSource(false);
  }
  TokenGroupsModelDataSource getTokenGroupsForChainModelDataSource() override {
    return controller_.tokenGroupsDataSource(true);
  }
  TokenMarketValuesDataSource getTokenMarketValuesDataSource() override {
    return controller_.marketValuesDataSource();
  }
  void updateTokenPreferences(const std::string& tokenPreferencesJson) override;
  std::string getTokenPreferencesJson() override;
  void buildGroupsForChain(std::int64_t chainId) override;
  TokenItemPtr getTokenByKeyOrGroupKeyFromAllTokens(const std::string& key) override;
  void filterChanged(const std::vector<std::string>& addresses) override;
  bool getTokenGroupByCommunity() override;
  bool toggleTokenGroupByCommunity() override;
  bool getShowCommunityAssetWhenSendingTokens() override;
  bool toggleShowCommunityAssetWhenSendingTokens() override;
  bool getDisplayAssetsBelowBalance() override;
  bool toggleDisplayAssetsBelowBalance() override;
  std::shared_ptr<services::currency::CurrencyAmount> getDisplayAssetsBelowBalanceThreshold()
      override {
    return controller_.getDisplayAssetsBelowBalanceThreshold();
  }
  bool setDisplayAssetsBelowBalanceThreshold(std::int64_t value) override;
  std::int64_t getLastTokensUpdate() override;
  bool getAutoRefreshTokensLists() override;
  void toggleAutoRefreshTokensLists() override;
  void displayAssetsBelowBalanceChanged() override {
    view_->emitDisplayAssetsBelowBalanceChanged();
  }
  void displayAssetsBelowBalanceThresholdChanged() override {
    view_->emitDisplayAssetsBelowBalanceThresholdChanged();
  }
  void showCommunityAssetWhenSendingTokensChanged() override {
    view_->emitShowCommunityAssetWhenSendingTokensChanged();
  }
  std::vector<std::string> getMandatoryTokenGroupKeys() override;
  bool isChainSupportedForSwapViaParaswap(std::int64_t chainId) override;
  void loadTokenLists() override;

  // The bus handlers, in the order `load` registers them.
  void onTokensListUpdated();
  void onTokensRebuilt() { view_->tokenGroupsModel().refreshItems(false); }
  // Details, loading flags and preferences reach every groups model, the two windows included,
  // since each shows them; market values only the full list, the one that shows them.
  void onTokensDetailsUpdated() { eachGroupsModel(&TokenGroupsModel::refreshDetailsRoles); }
  void onTokensMarketValuesAboutToBeUpdated() {
    eachGroupsModel(&TokenGroupsModel::refreshMarketDetailsLoadingRole);
  }
  void onTokensMarketValuesUpdated();
  void onTokenPreferencesUpdated() { eachGroupsModel(&TokenGroupsModel::refreshPreferenceRoles); }
  void onCommunityTokenDetailsLoaded() { eachGroupsModel(&TokenGroupsModel::refreshDetailsRoles); }
  void onCurrencyFormatsUpdated() { view_->tokenGroupsModel().updateCurrencyFormat(); }
  void onAutoRefreshTokensUpdated() { view_->emitAutoRefreshTokensListsChanged(); }
  void onTokenListsLoaded() { view_->tokenListsReceived(); }
  void onGroupsForChainLoaded() { view_->groupsForChainReceived(); }

  View& view() const { return view_.view(); }
  Controller& controller() { return controller_; }
  const std::vector<std::string>& addresses() const { return addresses_; }

 private:
  void eachGroupsModel(void (TokenGroupsModel::*operation)());
  // The switch saved the other way; true when the save went through.
  bool toggle(std::string_view key, bool ::services::settings::SettingsDto::*field);

  wallet_section::ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  // Made before the view, whose models read through it from their first request.
  Controller controller_;
  shared::OwnedView<View> view_;
  bool moduleLoaded_ = false;
  std::vector<std::string> addresses_;
  std::vector<backend::Uuid> connectionIds_;
  backend::Lifetime lifetime_;
};

std::unique_ptr<Module> newModule(wallet_section::ModuleInterface& delegate,
                                  const Services& services);

}  // namespace modules::main::wallet_section::all_tokens
