#pragma once

#include <string>

#include "backend/args.h"
#include "backend/event.h"

namespace services::network {

// The argument of "networkEndPointUpdated": the chain as it was before the reload.
struct NetworkEndpointUpdatedArgs : backend::Args {
  bool isTest = false;
  std::string networkName;
};

inline constexpr backend::Event<"networkEndPointUpdated", NetworkEndpointUpdatedArgs>
    networkEndPointUpdated;
inline constexpr backend::Event<"walletAccount/networkEnabledUpdated"> networkEnabledUpdated;

}  // namespace services::network
