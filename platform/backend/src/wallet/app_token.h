#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The app token on the chains where the stand-in lists it: the contracts of the client's own
// table, copied so that the library builds without the client's code (a test compares the
// two tables, so neither drifts).
namespace standin {

struct AppTokenContract {
  std::int64_t chainId;
  std::string_view address;
  bool testNetwork;
};

inline constexpr std::array<AppTokenContract, 2> kAppTokenContracts{{
    {1, "0xA77E000000000000000000000000000000000001", false},
    {11155111, "0xA77E000000000000000000000000000000AA36A7", true},
}};

}  // namespace standin
