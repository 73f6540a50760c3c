/*
 * Hands each request to the permissions or the wallet account service and tests for that service
 * first, so callers need no test of their own. It keeps no records and caches nothing, so an
 * answer reflects the service at the time of the call. Permissions are DappPermission values here,
 * whereas the module interface carries them as text, so a caller converts before calling.
 */
#include "modules/main/browser_section/dapps/controller.h"

#include "services/wallet_account/service.h"

namespace modules::main::browser_section::dapps {

namespace sd = services::dapp_permissions;

Controller::Controller(ModuleInterface& delegate, const Services& services)
    : delegate_(delegate),
      dappPermissionsService_(services.dappPermissionsService),
      walletAccountService_(services.walletAccountService) {}

std::vector<sd::DappDto> Controller::getDapps() {
  return dappPermissionsService_ ? dappPermissionsService_->getDapps() : std::vector<sd::DappDto>{};
}

bool Controller::hasPermission(std::string_view hostname, std::string_view address,
                               sd::DappPermission permission) const {
  // An absent service reads as a refusal, and the && keeps the pointer from being used.
  return dappPermissionsService_ &&
         dappPermissionsService_->hasPermission(hostname, address, permission);
}

void Controller::addPermission(std::string_view hostname, std::string_view address,
                               sd::DappPermission permission) {
  if (dappPermissionsService_)
    dappPermissionsService_->addPermission(hostname, address, permission);
}

// Takes away one permission of one address; the two methods below pass on no permission, and
// disconnect() no address either.
void Controller::revokePermission(std::string_view dapp, std::string_view address,
                                  sd::DappPermission permission) {
  if (dappPermissionsService_) dappPermissionsService_->revokePermission(dapp, address, permission);
}

void Controller::disconnectAddress(std::string_view dapp, std::string_view address) {
  if (dappPermissionsService_) dappPermissionsService_->disconnectAddress(dapp, address);
}

void Controller::disconnect(std::string_view dapp) {
  if (dappPermissionsService_) dappPermissionsService_->disconnect(dapp);
}

std::shared_ptr<services::wallet_account::WalletAccountDto> Controller::getAccountByAddress(
    std::string_view address) const {
  // Null also stands for an absent service, so callers must test the result before use.
  return walletAccountService_ ? walletAccountService_->getAccountByAddress(address) : nullptr;
}

}  // namespace modules::main::browser_section::dapps
