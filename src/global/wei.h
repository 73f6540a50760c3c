#pragma once

// Amounts the user types and wei amounts the backend speaks.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/types/uint256.h"

namespace global {

using core::types::floatToUInt256;

// amount × 10^decimals, worked out on the amount's shortest decimal text with
// integer arithmetic (so 1.1 with 18 decimals is exactly 11 followed by 17
// zeros); digits beyond the decimals are rounded half to even. Negative
// amounts and NaN give zero; raises core::ValueError for an infinite amount or
// negative decimals.
core::types::UInt256 amountToWei(double amount, std::int64_t decimals);

// The amount in whole units with exactly `decimals` fraction digits
// (10^18 with 18 gives 1.000000000000000000); with 0 decimals the whole
// number alone. Raises core::ValueError for negative decimals.
std::string weiToEth(const core::types::UInt256& wei, std::int64_t decimals);

// Reads decimal wei text, or a decimal mantissa with a positive power of ten
// ("15e+17"), and gives weiToEth of it; "0" and one ERROR log line when the
// text cannot be read.
std::string parseWeiToEth(std::string_view wei, std::int64_t decimals);

}  // namespace global
