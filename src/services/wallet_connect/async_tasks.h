#pragma once

// The WalletConnect service's estimate tasks; each runs on a pool worker with its argument's
// text and answers its slot exactly once, with the default of its result member on failure.

#include <cstdint>
#include <optional>
#include <string_view>

namespace services::wallet_connect {

void asyncGetEstimatedTime(std::string_view argEncoded);
void asyncSuggestedFees(std::string_view argEncoded);
void asyncGasLimit(std::string_view argEncoded);

// A fee as hexadecimal text ("0x", "0X" or "#" first; underscores allowed) into a signed
// 64-bit integer; none when it does not read.
std::optional<std::int64_t> parseHexFee(std::string_view text);

}  // namespace services::wallet_connect
