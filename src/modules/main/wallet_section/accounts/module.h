#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/uuid.h"
#include "modules/main/services.h"
#include "modules/main/wallet_section/accounts/controller.h"
#include "modules/main/wallet_section/accounts/io_interface.h"
#include "modules/main/wallet_section/accounts/view.h"
#include "modules/main/wallet_section/io_interface.h"
#include "modules/shared/screen.h"

namespace services::wallet_account {
struct AccountArgs;
}

namespace modules::main::wallet_section::accounts {

// The wallet's accounts screen: one item per account with its balance on the section's chains,
// kept current by account, token, currency and network events, and the account edits QML asks
// for. Its handlers are kept by id and dropped on release. UI thread only.
class Module : public ModuleInterface {
 public:
  Module(wallet_section::ModuleInterface& delegate, const Services& services);
  ~Module() override;

  void load() override;
  bool isLoaded() override { return moduleLoaded_; }
  void viewDidLoad() override;
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }
  void release() override;

  void deleteAccount(const std::string& address, const std::string& password) override;
  void loadAllWalletAccounts() override;
  void filterChanged(const std::vector<std::string>& addresses,
                     const std::vector<std::int64_t>& chainIds) override;
  void updateAccount(const std::string& address, const std::string& accountName,
                     const std::string& colorId, const std::string& emoji) override;
  std::string getWalletAccountAsJson(const std::string& address) override;
  void updateWatchAccountHiddenFromTotalBalance(const std::string& address, bool hidden) override;

  // Every balance anew, rows untouched.
  void setBalance();
  // The items of the known accounts among the addresses; of every account for none.
  std::vector<ItemPtr> getWalletAccountItems(const std::vector<std::string>& addresses);

  // The event handlers.
  void onAccountUpdated(const services::wallet_account::AccountArgs& args);
  void onAccountDeleted(const services::wallet_account::AccountArgs& args);
  void onPositionUpdated();
  void onAccountHiddenChanged(const services::wallet_account::AccountArgs& args);

  View& view() const { return view_.view(); }
  const std::vector<std::int64_t>& filterChainIds() const { return filterChainIds_; }

 private:
  bool marketValuesLoading() const;

  wallet_section::ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  shared::OwnedView<View> view_;
  Controller controller_;
  bool moduleLoaded_ = false;
  // The first full load gives every row its balance; a refresh before it has no rows to update.
  bool accountsLoaded_ = false;
  std::vector<std::int64_t> filterChainIds_;
  std::vector<backend::Uuid> connectionIds_;
  backend::Lifetime lifetime_;
};

}  // namespace modules::main::wallet_section::accounts
