/*
 * Builds payment requests from their text parts and writes a list of them as a JSON array.
 */
#include "services/chat/dto/payment_request.h"

namespace services::chat {

PaymentRequest initPaymentRequest(std::string_view receiver, std::string_view amount,
                                  std::string_view tokenKey, std::string_view symbol,
                                  std::string_view logoUri) {
  // The values are matched to the members by position. Five of them are strings, so the compiler
  // would not notice two being swapped; the final 0 is chainId.
  return PaymentRequest{std::string(receiver), std::string(amount),  std::string(tokenKey),
                        std::string(symbol),   std::string(logoUri), 0};
}

core::json::JsonNode paymentRequestToJson(const std::vector<PaymentRequest>& requests) {
  core::json::JsonNode out = core::json::JsonNode::array();
  for (const auto& request : requests) {
    core::json::JsonNode entry = core::json::JsonNode::object();
    entry["receiver"] = request.receiver;
    entry["amount"] = request.amount;
    entry["tokenKey"] = request.tokenKey;
    entry["symbol"] = request.symbol;
    entry["logoUri"] = request.logoUri;
    // The entry is created afresh on each pass, so moving it out is harmless.
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace services::chat
