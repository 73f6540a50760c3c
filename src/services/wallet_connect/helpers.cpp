#include "services/wallet_connect/helpers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "backend/rpc.h"
#include "core/json/writer.h"
#include "core/logging/log.h"

namespace services::wallet_connect {

using core::json::JsonNode;

namespace {

double decimalOf(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw core::ValueError("invalid float: " + std::string(text));
  return value;
}

// Gwei to wei, truncated, as hexadecimal without leading zeros ("0x" for zero).
std::string weiHex(double gwei) {
  const double wei = gwei * 1e9;
  if (!(wei >= 0) || wei >= 18446744073709551616.0) throw CatchableError("fee out of range");
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llX",
                static_cast<unsigned long long>(static_cast<std::uint64_t>(wei)));
  std::string_view text(digits);
  text.remove_prefix(std::min(text.find_first_not_of('0'), text.size()));
  return "0x" + std::string(text);
}

}  // namespace

double getFloatFromJson(const JsonNode& json, std::string_view key) {
  if (!json.is_object()) throw CatchableError("the fees record is not an object");
  const auto found = json.find(key);
  if (found == json.end()) return 0;
  if (found->is_number_integer() || found->is_number_float()) return found->get<double>();
  if (found->is_string()) return decimalOf(found->get_ref<const std::string&>());
  throw CatchableError("cannot resolve value for key: " + std::string(key));
}

std::string convertFeesInfoToHex(std::string_view feesInfoJson) {
  try {
    if (feesInfoJson.empty()) throw CatchableError("feesInfoJson is empty");
    const JsonNode json = backend::readJsonValue(feesInfoJson);
    const double maxFee = getFloatFromJson(json, "maxFeePerGas");
    const double priorityFee = getFloatFromJson(json, "maxPriorityFeePerGas");
    JsonNode out = JsonNode::object();
    out["maxFeePerGas"] = weiHex(maxFee);
    out["maxPriorityFeePerGas"] = weiHex(priorityFee);
    return core::json::compactText(out);
  } catch (const std::exception& error) {
    if (core::isProgramFault(error)) throw;
    LOG_ERROR(core::logging::noTopic, "cannot convert fees info to hex: ", "msg",
              core::failureText(error));
    return {};
  }
}

}  // namespace services::wallet_connect
