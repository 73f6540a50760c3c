#pragma once

// The application's own token by chain, and the chains that are test networks. Plain constants
// without dependencies; the stand-in backend keeps a copy of the entries it lists, and a test
// compares the two.

#include <array>
#include <cstdint>
#include <string_view>

namespace services::token {

struct AppTokenContract {
  std::int64_t chainId;
  std::string_view address;
};

inline constexpr std::array<AppTokenContract, 7> kAppTokenContracts{{
    {1, "0xA77E000000000000000000000000000000000001"},
    {10, "0xA77E00000000000000000000000000000000000A"},
    {8453, "0xA77E000000000000000000000000000000002105"},
    {42161, "0xA77E00000000000000000000000000000000A4B1"},
    {84532, "0xA77E000000000000000000000000000000014A34"},
    {560048, "0xA77E000000000000000000000000000000088BB0"},
    {11155111, "0xA77E000000000000000000000000000000AA36A7"},
}};

inline constexpr std::array<std::int64_t, 15> kTestNetworkChainIds{
    97,     300,    1301,   1946,   11124,    59141,    84532,    421614,
    534351, 560048, 737373, 763373, 11155111, 11155420, 168587773};

// The contract address of the app token on the chain; empty when the chain has none.
constexpr std::string_view appTokenAddress(std::int64_t chainId) {
  for (const auto& contract : kAppTokenContracts)
    if (contract.chainId == chainId) return contract.address;
  return {};
}

constexpr bool isTestNetwork(std::int64_t chainId) {
  for (std::int64_t id : kTestNetworkChainIds)
    if (id == chainId) return true;
  return false;
}

}  // namespace services::token
