#pragma once

// The network and RPC provider items as QML sees them: read-only snapshots, no signals. The
// objects and their QML faces are the network service's (services/network/network_item.h);
// the screens name them here, beside the other shared items.

#include "services/network/network_item.h"

namespace modules::shared {

using services::network::NetworkItem;
using services::network::NetworkItemPtr;
using services::network::newNetworkItem;
using services::network::newRpcProviderItem;
using services::network::RpcProviderItem;
using services::network::RpcProviderItemPtr;

}  // namespace modules::shared
