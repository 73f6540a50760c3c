#pragma once

// The permissions one dApp holds for one wallet address.

#include <set>
#include <string>

#include "services/dapp_permissions/dto/permission.h"

namespace services::dapp_permissions {

struct DappDto {
  std::string name;  // the backend's "dapp"
  std::string address;
  std::set<DappPermission> permissions;
};

}  // namespace services::dapp_permissions
