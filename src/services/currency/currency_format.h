#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace services::currency {

// How an amount of one currency or token is shown.
struct CurrencyFormatDto {
  std::string key;
  std::string symbol;
  std::uint64_t displayDecimals = 0;
  bool stripTrailingZeroes = false;

  bool operator==(const CurrencyFormatDto&) const = default;
};

// The format of a key without one from the backend: 8 decimals (0 for an empty key), stripping.
inline CurrencyFormatDto newCurrencyFormatDto(std::string_view key, std::string_view symbol) {
  return {std::string(key), std::string(symbol), key.empty() ? 0u : 8u, true};
}

}  // namespace services::currency
