#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/subscriptions.h"
#include "modules/main/profile_section/wallet/accounts/io_interface.h"
#include "modules/main/profile_section/wallet/accounts/view.h"
#include "modules/main/wallet_section/collectibles/controller.h"
#include "modules/shared/screen.h"
#include "modules/shared/services.h"
#include "services/wallet_account/event_args.h"

namespace modules::main::profile_section::wallet::accounts {

// The request id and fetch criteria of the accounts screen's collectibles: it never fetches,
// it shows what the wallet has cached.
inline constexpr std::int32_t kCollectiblesRequestId = 1;

// The wallet settings' accounts screen: the user's key pairs with their accounts and balances,
// the watch-only accounts as one group, the flat list of accounts and one selection. Account
// and key-pair changes go to the wallet account service; the screen changes only when the
// service's event comes back. Its subscriptions are kept and dropped with it; it owns the
// collectibles controller whose filter holds the user's own (not watch-only) accounts. UI thread
// only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(DelegateInterface& delegate, const shared::Services& services);
  ~Module() override;

  void load() override;
  // Fills the screen, then counts as loaded and reports.
  void viewDidLoad() override;
  void release() override;

  void deleteAccount(const std::string& address, const std::string& password) override;
  void deleteKeypair(const std::string& keyUid, const std::string& password) override;
  void refreshWalletAccounts() override;
  void updateAccount(const std::string& address, const std::string& accountName,
                     const std::string& colorId, const std::string& emoji) override;
  void moveAccountFinally(int fromRow, int toRow) override;
  void renameKeypair(const std::string& keyUid, const std::string& name) override;
  dispatch::QVariant getCollectiblesModel() override;
  void updateWatchAccountHiddenFromTotalBalance(const std::string& address,
                                                bool hideFromTotalBalance) override;

  const wallet_section::collectibles::Controller& collectiblesController() const {
    return *collectiblesController_;
  }
  std::size_t subscriptionCount() const { return subscriptions_.size(); }

 private:
  bool testNetworks() const;
  std::vector<std::int64_t> enabledChainIds() const;
  std::shared_ptr<services::currency::CurrencyAmount> balanceOf(
      const std::string& address, const std::vector<std::int64_t>& chainIds,
      const services::currency::CurrencyFormatDto& format) const;
  services::currency::CurrencyFormatDto currencyFormat() const;
  std::shared_ptr<shared::KeyPairItem> watchOnlyGroup(
      const std::vector<services::wallet_account::WalletAccountPtr>& accounts) const;

  void onTokensRebuilt(const services::wallet_account::TokensRebuiltArgs& args);
  void onWalletAccountUpdated(const services::wallet_account::AccountArgs& args);
  void onImportedKeypairs(const services::wallet_account::KeypairsArgs& args);
  void onQuenletMove(const services::wallet_account::QuenletArgs& args);
  void onKeypairNameChanged(const services::wallet_account::KeypairArgs& args);
  void onDisplayNameUpdated(const std::string& name);
  void onAccountHiddenChanged(const services::wallet_account::AccountArgs& args);

  DelegateInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::shared_ptr<services::network::Service> networkService_;
  std::shared_ptr<services::settings::Service> settingsService_;
  wallet_section::collectibles::ControllerPtr collectiblesController_;
  backend::Subscriptions subscriptions_;
};

}  // namespace modules::main::profile_section::wallet::accounts
