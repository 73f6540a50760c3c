/*
 * Builds one chain's row from the caller's values and leaves the other fields at the struct's
 * defaults.
 */
#include "modules/main/wallet_section/send/network_route_item.h"

#include <utility>

namespace modules::main::wallet_section::send {

NetworkRouteItem initNetworkRouteItem(
    std::int64_t chainId, std::int64_t layer, bool isRoutePreferred,
    std::shared_ptr<services::currency::CurrencyAmount> tokenBalance, std::string amountOut) {
  // The default member initialisers cover what isn't assigned below, such as an empty amountIn.
  NetworkRouteItem item;
  item.chainId = chainId;
  item.layer = layer;
  item.isRoutePreferred = isRoutePreferred;
  item.tokenBalance = std::move(tokenBalance);
  item.amountOut = std::move(amountOut);
  return item;
}

}  // namespace modules::main::wallet_section::send
