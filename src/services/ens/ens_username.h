#pragma once

// One ENS username of the profile, confirmed (as the backend lists it) or pending (sent in a
// register, set-key or release transaction), and the key of the service's pending table.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "backend/transactions.h"

namespace services::ens {

using backend::PendingTransactionTypeDto;

struct EnsUsernameDto {
  std::int64_t chainId = 0;
  // As the backend or the sending transaction gave it.
  std::string username;
  PendingTransactionTypeDto txType = PendingTransactionTypeDto::Unknown;
  std::string txHash;
  // The status given when it was sent, then "Success" or "Failed".
  std::string txStatus;
};

// Shared between the pending table and the lists handed out.
using EnsUsernamePtr = std::shared_ptr<EnsUsernameDto>;

// The username, "-" and the decimal chain id.
inline std::string makeEnsUsernameKey(std::string_view username, std::int64_t chainId) {
  return std::string(username) + "-" + std::to_string(chainId);
}

}  // namespace services::ens
