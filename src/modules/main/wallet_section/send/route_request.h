#pragma once

// What both send modules read from QML's route requests: the extra parameters (a JSON object
// of texts) and a swap's slippage.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/transactions.h"

namespace modules::main::wallet_section::send {

using ExtraParams = std::vector<std::pair<std::string, std::string>>;

// Every member of the object in document order, as text (a value that is not a text gives "");
// "packID" becomes "0x" and its decimal number in hexadecimal ("0x0" for no number). Text that
// is not a JSON object is logged "Error parsing extraParamsJson: " and gives no members.
ExtraParams extraParamsTable(std::string_view extraParamsJson);

// The slippage percentage of a swap; 0 for every other kind. A swap's text that is no number is
// logged "parsing slippage failed" and gives 0.
double slippagePercentage(backend::SendType sendType, std::string_view slippagePercentageString);

// Splits at every ":", empty parts kept (chain lists and prefixed addresses).
std::vector<std::string> colonSplit(std::string_view text);

// The send type of a QML ordinal; none outside 0 to 16, logged "invalid send type".
std::optional<backend::SendType> sendTypeOf(int ordinal);

}  // namespace modules::main::wallet_section::send
