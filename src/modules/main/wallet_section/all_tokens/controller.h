#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/uuid.h"
#include "dispatch/release_queue.h"
#include "modules/main/services.h"
#include "modules/main/wallet_section/all_tokens/io_interface.h"

namespace services::community_tokens {
struct CommunityTokenReceivedArgs;
}
namespace services::token {
struct TokenHistoricalDataArgs;
}

namespace modules::main::wallet_section::all_tokens {

// The services the all-tokens screen reads (tokens, wallet accounts for their currency
// service, settings, community tokens), the data sources its models read through, and its six
// handlers of history answers, received community tokens, synced settings and the currency,
// kept by id and dropped on release. A service not built yet is absent and its answers are empty.
// UI thread.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const Services& services);
  ~Controller();

  void init();
  void release();

  TokenListsModelDataSource tokenListsDataSource() const;
  // Of the groups of interest, or of the chain last built.
  TokenGroupsModelDataSource tokenGroupsDataSource(bool forChain) const;
  TokenMarketValuesDataSource marketValuesDataSource() const;

  // The one amount QML reads for the threshold: the same object while the threshold and the
  // currency stay, a new one once either changed; the one it replaces goes on the next turn of
  // the event loop, so a reader still inside its call keeps a live object.
  std::shared_ptr<services::currency::CurrencyAmount> getDisplayAssetsBelowBalanceThreshold();

  void onTokenHistoricalDataLoaded(const services::token::TokenHistoricalDataArgs& args);
  // Refreshes the tokens unless the token is among the groups of interest already.
  void onCommunityTokenReceived(const services::community_tokens::CommunityTokenReceivedArgs& args);
  void onDisplayAssetsBelowBalanceUpdated() { delegate_.displayAssetsBelowBalanceChanged(); }
  void onDisplayAssetsBelowBalanceThresholdUpdated() {
    delegate_.displayAssetsBelowBalanceThresholdChanged();
  }
  void onShowCommunityAssetWhenSendingTokensUpdated() {
    delegate_.showCommunityAssetWhenSendingTokensChanged();
  }
  // The threshold amount shows the currency's symbol: QML reads it anew.
  void onCurrencyUpdated() { delegate_.displayAssetsBelowBalanceThresholdChanged(); }

  services::token::Service* tokenService() const { return tokenService_.get(); }
  services::settings::Service* settingsService() const { return settingsService_.get(); }
  const std::shared_ptr<services::currency::CurrencyAmount>& displayAssetsBelowBalanceThreshold()
      const {
    return displayAssetsBelowBalanceThreshold_;
  }

 private:
  bool marketValuesLoading() const;

  ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::token::Service> tokenService_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::shared_ptr<services::settings::Service> settingsService_;
  std::shared_ptr<services::community_tokens::Service> communityTokensService_;
  std::shared_ptr<services::currency::CurrencyAmount> displayAssetsBelowBalanceThreshold_;
  std::shared_ptr<dispatch::ReleaseQueue> retiredThresholds_;
  bool released_ = false;
  std::vector<backend::Uuid> connectionIds_;
  backend::Lifetime lifetime_;
};

}  // namespace modules::main::wallet_section::all_tokens
