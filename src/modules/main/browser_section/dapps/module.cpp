/*
 * Keeps the dApps model in step with the permission records behind the controller. Each operation
 * that changes permissions first hands the change to the controller, then rebuilds the model from
 * the records, so rows are not patched one by one. Permission names arrive as text and become enum
 * values through toPermission before the controller sees them.
 */
#include "modules/main/browser_section/dapps/module.h"

#include <unordered_map>
#include <vector>

namespace modules::main::browser_section::dapps {

using services::dapp_permissions::permissionText;
using services::dapp_permissions::toPermission;

void Module::loadDapps() {
  if (dappsLoaded_) return;
  fetchDapps();
  // Set only after the fetch returns, so an exception there leaves the next activation free to try
  // again.
  dappsLoaded_ = true;
}

bool Module::hasPermission(const std::string& hostname, const std::string& address,
                           const std::string& permission) {
  return controller_.hasPermission(hostname, address, toPermission(permission));
}

void Module::addPermission(const std::string& hostname, const std::string& address,
                           const std::string& permission) {
  controller_.addPermission(hostname, address, toPermission(permission));
  fetchDapps();
}

void Module::removePermission(const std::string& dapp, const std::string& address,
                              const std::string& permission) {
  controller_.revokePermission(dapp, address, toPermission(permission));
  fetchDapps();
}

void Module::disconnectAddress(const std::string& dapp, const std::string& address) {
  controller_.disconnectAddress(dapp, address);
  fetchDapps();
}

void Module::disconnect(const std::string& dapp) {
  controller_.disconnect(dapp);
  fetchDapps();
}

void Module::fetchDapps() {
  DappsModel& model = view().dappsModel();
  model.clear();
  std::vector<DappItem> items;
  // Holds indexes, not pointers, because items may reallocate while it grows.
  std::unordered_map<std::string, std::size_t> itemOfName;
  for (const auto& record : controller_.getDapps()) {
    // For records named A, B, A the indexes are 0, 1, 0: the third opens no row and adds its
    // account to row 0.
    const auto [at, isNew] = itemOfName.try_emplace(record.name, items.size());
    if (isNew) {
      auto permissions = dispatch::make<PermissionsModel>();
      for (auto kind : record.permissions) permissions->addItem(std::string(permissionText(kind)));
      items.push_back({record.name, dispatch::make<AccountsModel>(), std::move(permissions)});
    }
    // An address without an account adds nothing, but the row stays.
    if (auto account = controller_.getAccountByAddress(record.address))
      items[at->second].accounts->addItem(std::move(account));
  }
  for (auto& item : items) model.addItem(std::move(item));
}

}  // namespace modules::main::browser_section::dapps
