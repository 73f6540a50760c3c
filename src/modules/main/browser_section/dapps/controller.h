#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "modules/main/browser_section/dapps/io_interface.h"
#include "modules/main/services.h"
#include "services/dapp_permissions/service.h"
#include "services/wallet_account/dto/wallet_account.h"

namespace services::wallet_account {
class Service;
}

namespace modules::main::browser_section::dapps {

// The dApps screen's way to the dApp permissions and wallet account services. Without the
// permissions service there are no records and no change is made; without the wallet accounts
// no record names an account.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const Services& services);

  std::vector<services::dapp_permissions::DappDto> getDapps();
  bool hasPermission(std::string_view hostname, std::string_view address,
                     services::dapp_permissions::DappPermission permission) const;
  void addPermission(std::string_view hostname, std::string_view address,
                     services::dapp_permissions::DappPermission permission);
  void revokePermission(std::string_view dapp, std::string_view address,
                        services::dapp_permissions::DappPermission permission);
  void disconnectAddress(std::string_view dapp, std::string_view address);
  void disconnect(std::string_view dapp);
  std::shared_ptr<services::wallet_account::WalletAccountDto> getAccountByAddress(
      std::string_view address) const;

 private:
  [[maybe_unused]] ModuleInterface& delegate_;
  std::shared_ptr<services::dapp_permissions::Service> dappPermissionsService_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
};

}  // namespace modules::main::browser_section::dapps
