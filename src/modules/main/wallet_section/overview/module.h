#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modules/main/services.h"
#include "modules/main/wallet_section/io_interface.h"
#include "modules/main/wallet_section/overview/io_interface.h"
#include "modules/main/wallet_section/overview/view.h"
#include "modules/shared/screen.h"

namespace modules::main::wallet_section::overview {

// The wallet's overview header: the filter's accounts (one, or all of them) with their balance.
// It reads the services' caches only. Its loading and publishing join it with the wallet screens.
class Module : public ModuleInterface {
 public:
  Module(wallet_section::ModuleInterface& delegate, const Services& services);

  bool getIsAllAccounts() override { return isAllAccounts_; }
  void setIsAllAccounts(bool value) override { isAllAccounts_ = value; }
  void filterChanged(const std::vector<std::string>& addresses,
                     const std::vector<std::int64_t>& chainIds) override;
  void viewDidLoad() override {}
  void release() override { view_.release(); }

  View& view() const { return view_.view(); }

 private:
  [[maybe_unused]] wallet_section::ModuleInterface& delegate_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::shared_ptr<services::currency::Service> currencyService_;
  bool isAllAccounts_ = false;
  shared::OwnedView<View> view_;
};

}  // namespace modules::main::wallet_section::overview
