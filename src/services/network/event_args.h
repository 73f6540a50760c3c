#pragma once

#include <string>

#include "backend/args.h"

namespace services::network {

// The argument of "networkEndPointUpdated": the chain as it was before the reload.
struct NetworkEndpointUpdatedArgs : backend::Args {
  bool isTest = false;
  std::string networkName;
};

}  // namespace services::network
