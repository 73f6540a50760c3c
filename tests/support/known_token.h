#pragma once

// A token the wallet did not know becomes known: the stand-in's next answer to the tokens of
// interest lists it beside those it lists now, so the next token refresh brings it in.

#include <cstdint>
#include <string>

#include "backend/rpc.h"
#include "core/json/json_node.h"
#include "libmirvok.h"

namespace test_support {

inline void listTokenAtNextRefresh(std::int64_t chainId, const std::string& address,
                                   const std::string& symbol, int decimals) {
  constexpr const char* kMethod = "wallet_getTokensOfInterestForActiveNetworksMode";
  core::json::JsonNode tokens = backend::callPrivateRPC(kMethod).result;
  tokens.push_back({{"crossChainId", symbol},
                    {"address", address},
                    {"name", symbol},
                    {"symbol", symbol},
                    {"decimals", decimals},
                    {"chainId", chainId},
                    {"logoUri", ""},
                    {"custom", false}});
  standin_script_reply(
      kMethod,
      core::json::JsonNode{{"jsonrpc", "2.0"}, {"id", 0}, {"result", tokens}}.dump().c_str());
}

}  // namespace test_support
