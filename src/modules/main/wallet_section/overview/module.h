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
// It reads the services' caches only; it is published as "walletSectionOverview".
class Module : public ModuleInterface {
 public:
  Module(wallet_section::ModuleInterface& delegate, const Services& services);

  bool getIsAllAccounts() override { return isAllAccounts_; }
  void setIsAllAccounts(bool value) override { isAllAccounts_ = value; }
  void filterChanged(const std::vector<std::string>& addresses,
                     const std::vector<std::int64_t>& chainIds) override;
  void load() override;
  bool isLoaded() override { return moduleLoaded_; }
  // An empty balance, then the report to the section.
  void viewDidLoad() override;
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }
  void release() override { view_.release(); }

  View& view() const { return view_.view(); }

 private:
  wallet_section::ModuleInterface& delegate_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::shared_ptr<services::currency::Service> currencyService_;
  bool moduleLoaded_ = false;
  bool isAllAccounts_ = false;
  shared::OwnedView<View> view_;
};

}  // namespace modules::main::wallet_section::overview
