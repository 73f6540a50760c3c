#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/currency/currency_amount.h"

namespace modules::main::wallet_section::send {

// One chain of a send screen's chain picker: whether routes may use it, whether it is one of
// the account's preferred chains, whether the sender has gas there, the sender's balance on it
// and, once routes were suggested, what leaves from it, what arrives on it and where it sends.
// Amounts are decimal texts in the token's smallest unit.
struct NetworkRouteItem {
  std::int64_t chainId = 0;
  std::int64_t layer = 0;
  bool isRouteEnabled = true;
  bool isRoutePreferred = false;
  bool hasGas = true;
  std::shared_ptr<services::currency::CurrencyAmount> tokenBalance;
  std::string amountIn;
  std::string amountOut;
  std::vector<std::int64_t> toNetworks;
};

// A row with routes enabled, gas assumed, nothing leaving and no target chains.
NetworkRouteItem initNetworkRouteItem(
    std::int64_t chainId, std::int64_t layer, bool isRoutePreferred,
    std::shared_ptr<services::currency::CurrencyAmount> tokenBalance, std::string amountOut);

}  // namespace modules::main::wallet_section::send
