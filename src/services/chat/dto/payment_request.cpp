#include "services/chat/dto/payment_request.h"

namespace services::chat {

using core::json::JsonNode;

JsonNode paymentRequestToJson(const std::vector<PaymentRequest>& requests) {
  JsonNode out = JsonNode::array();
  for (const auto& request : requests) {
    JsonNode entry = JsonNode::object();
    entry["receiver"] = request.receiver;
    entry["amount"] = request.amount;
    entry["tokenKey"] = request.tokenKey;
    entry["symbol"] = request.symbol;
    entry["logoUri"] = request.logoUri;
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace services::chat
