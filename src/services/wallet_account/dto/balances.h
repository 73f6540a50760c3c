#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/types/uint256.h"

// Token balances of the wallet's accounts, grouped by token group; held by reference.
namespace services::wallet_account {

// One account's balance of one token on one chain. It belongs to the account whose address
// equals `account` byte for byte.
struct AccountTokenBalance {
  std::string account;
  std::string groupKey;
  std::string tokenKey;
  std::int64_t chainId = 0;
  std::string tokenAddress;
  core::types::UInt256 balance;  // in the token's smallest unit
  bool loading = false;
};

struct BalanceGroup {
  std::string key;  // the token group key
  std::vector<std::shared_ptr<AccountTokenBalance>> balancesPerAccount;
};

using BalanceGroupPtr = std::shared_ptr<BalanceGroup>;

}  // namespace services::wallet_account
