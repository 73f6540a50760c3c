/*
 * Turns the texts and numbers of QML's route requests into typed values for the send modules. Bad
 * input is not thrown to the caller: it is logged and replaced by an empty table, 0 or no value.
 */
#include "modules/main/wallet_section/send/route_request.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "core/json/json_node.h"
#include "core/logging/log.h"
#include "core/types/uint256.h"
#include "services/contacts/dto/profile_showcase.h"

namespace modules::main::wallet_section::send {

namespace {

constexpr int kLastSendType = static_cast<int>(backend::SendType::Approve);

// The whole text must be one finite decimal number.
std::optional<double> parsedFloat(std::string_view text) {
  const std::string copy(text);
  // strtod would skip leading white space, so it is refused here, along with empty text.
  if (copy.empty() || std::isspace(static_cast<unsigned char>(copy.front()))) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  // Stopping before the end means trailing characters, as in "0.5%". ERANGE catches overflow and
  // underflow, and isfinite turns away "inf" and "nan", which strtod accepts.
  if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(value))
    return std::nullopt;
  return value;
}

}  // namespace

ExtraParams extraParamsTable(std::string_view extraParamsJson) {
  ExtraParams table;
  if (extraParamsJson.empty()) return table;
  try {
    const auto json = core::json::JsonNode::parse(extraParamsJson);
    // Throwing sends valid JSON of another kind, such as an array, to the same log line as a parse
    // error.
    if (!json.is_object()) throw std::runtime_error("not a JSON object");
    for (const auto& [key, value] : json.items()) {
      std::string text = value.is_string() ? value.get<std::string>() : std::string();
      // A packID of "16" becomes "0x10". A value that is not a string has already become "", which
      // counts as zero.
      if (key == "packID")
        text = "0x" + services::contacts::stripLeadingZeros(
                          core::types::toHex(core::types::toUInt256OrZero(text)));
      table.emplace_back(key, std::move(text));
    }
  } catch (const std::exception& e) {
    LOG_ERROR(core::logging::noTopic, "Error parsing extraParamsJson: ", "msg", e.what());
  }
  return table;
}

double slippagePercentage(backend::SendType sendType, std::string_view slippagePercentageString) {
  if (sendType != backend::SendType::Swap) return 0.0;
  const auto value = parsedFloat(slippagePercentageString);
  if (value) return *value;
  LOG_ERROR(core::logging::noTopic, "parsing slippage failed", "slippage",
            std::string(slippagePercentageString));
  return 0.0;
}

// "a::b" gives "a", "" and "b", and a trailing colon gives a last empty part. The result always
// has at least one part, even for empty text.
std::vector<std::string> colonSplit(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto end = text.find(':', start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::optional<backend::SendType> sendTypeOf(int ordinal) {
  // The range check has to come before the cast, as the enum cast itself would accept a number
  // that names no send type.
  if (ordinal < 0 || ordinal > kLastSendType) {
    LOG_ERROR(core::logging::topics::walletSendModule, "invalid send type", "sendType", ordinal);
    return std::nullopt;
  }
  return static_cast<backend::SendType>(ordinal);
}

}  // namespace modules::main::wallet_section::send
