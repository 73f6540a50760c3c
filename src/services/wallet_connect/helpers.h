#pragma once

// The two text helpers of the WalletConnect service: a number read from a fees record, and the
// record's two fees (in gwei) as hexadecimal wei texts.

#include <string>
#include <string_view>

#include "core/error.h"
#include "core/json/json_node.h"

namespace services::wallet_connect {

MIRVOK_DECLARE_ERROR(CatchableError, core::Error);

// The member `key` of an object as a double: 0 when absent, an integer or a float as it is, a
// text read as a decimal number. Raises CatchableError "cannot resolve value for key: <key>"
// for any other kind, and ValueError for a text that is not a number.
double getFloatFromJson(const core::json::JsonNode& json, std::string_view key);

// {"maxFeePerGas":"0x...","maxPriorityFeePerGas":"0x..."} of a fees record: each fee's decimal
// text (a JSON number's own text, or a string's) times 10^9, truncated, worked out exactly on
// its digits, in upper-case hexadecimal; "0x0" for zero and for an absent fee. The empty text,
// logged, when the record is empty, not a JSON object, or a fee is unusable (not a number,
// negative, or 2^256 wei and more).
std::string convertFeesInfoToHex(std::string_view feesInfoJson);

}  // namespace services::wallet_connect
